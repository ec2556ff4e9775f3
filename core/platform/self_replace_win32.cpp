#include "core/platform/self_replace_win32.h"

#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <optional>
#include <string>

#include "core/platform/platform.h"
#include "core/platform/win32_error.h"
#include "core/platform/win32_folder_entries.h"
#include "core/platform/win32_handle.h"
#include "core/platform/win32_long_path.h"
#include "core/platform/win32_spawn.h"

namespace launcher::platform {
namespace {

namespace fs = std::filesystem;

// The image of a process that has just ended may stay locked for a moment.
constexpr int REMOVE_ATTEMPTS = 50;
constexpr DWORD REMOVE_RETRY_MS = 100;

// Names compared as the file system compares them, without regard to letter case.
bool same_name(std::wstring_view a, std::wstring_view b) {
  return ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// The process id in `name` when it is `exe_name` + "." + the id in decimal + `suffix`: a name
// that the swap of that process gave a file beside the executable.
std::optional<DWORD> swap_file_process(std::wstring_view name, std::wstring_view exe_name,
                                       std::wstring_view suffix) {
  if (name.size() <= exe_name.size() + 1 + suffix.size()) return std::nullopt;
  if (!same_name(name.substr(0, exe_name.size()), exe_name) || name[exe_name.size()] != L'.' ||
      !same_name(name.substr(name.size() - suffix.size()), suffix))
    return std::nullopt;
  const std::wstring_view id =
      name.substr(exe_name.size() + 1, name.size() - exe_name.size() - 1 - suffix.size());
  if (id.size() > 10 || id.find_first_not_of(L"0123456789") != std::wstring_view::npos)
    return std::nullopt;
  const auto value = std::wcstoull(std::wstring(id).c_str(), nullptr, 10);
  if (value > MAXDWORD) return std::nullopt;
  return static_cast<DWORD>(value);
}

// Only a file that this facility moved aside, beside the clean-up process's own executable,
// is ever removed: the command line alone cannot name any other file.
bool is_replaced_file_of(const fs::path& old_file, const fs::path& own_exe) {
  return old_file.parent_path() == own_exe.parent_path() &&
         swap_file_process(old_file.filename().native(), own_exe.filename().native(),
                           REPLACED_SUFFIX);
}

// The clean-up process's whole work: wait for the launcher to end, then remove its old file.
void remove_replaced(const std::wstring& handle_text, const fs::path& old_file) {
  const auto own = running_executable_path();
  if (!own || !is_replaced_file_of(old_file, *own)) return;
  const Win32Handle launcher(reinterpret_cast<HANDLE>(
      static_cast<std::uintptr_t>(std::wcstoull(handle_text.c_str(), nullptr, 10))));
  if (::WaitForSingleObject(launcher.get(), INFINITE) != WAIT_OBJECT_0) return;
  for (int attempt = 0; attempt < REMOVE_ATTEMPTS; ++attempt) {
    if (::DeleteFileW(system_path(old_file).c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND)
      return;
    ::Sleep(REMOVE_RETRY_MS);
  }
}

bool process_runs(DWORD id) {
  const Win32Handle process(::OpenProcess(SYNCHRONIZE, FALSE, id));
  // One that this user may not look at runs all the same.
  if (!process) return ::GetLastError() == ERROR_ACCESS_DENIED;
  return ::WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}

// What a swap left beside the executable for good: the copy of a swap that was cut short, or
// an old executable whose clean-up process never ran. A process that still runs may still
// need its files; an old executable in use cannot be deleted anyway.
void remove_swap_leftovers(const fs::path& exe) {
  const std::wstring exe_name = exe.filename().native();
  FolderEntries entries(exe.parent_path(), exe_name + L".*");
  std::error_code error;
  while (const auto* entry = entries.next(error)) {
    for (const auto suffix : {REPLACED_SUFFIX, INCOMING_SUFFIX}) {
      const auto process = swap_file_process(entry->cFileName, exe_name, suffix);
      if (process && !process_runs(*process))
        ::DeleteFileW(system_path(exe.parent_path() / entry->cFileName).c_str());
    }
  }
}

// Starts the clean-up process, the new executable itself, whose start-up hook does the work.
// It gets a handle of this process to wait on, so that no reused process id can mislead it.
SysResult<Win32Handle> start_clean_up(const fs::path& exe, const fs::path& aside) {
  HANDLE self = nullptr;
  if (!::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentProcess(), ::GetCurrentProcess(), &self,
                         SYNCHRONIZE, TRUE, 0))
    return Err{last_win32_error()};
  const Win32Handle own(self);
  const std::vector<fs::path> arguments = {
      fs::path(REMOVE_REPLACED_OPTION),
      fs::path(std::to_wstring(reinterpret_cast<std::uintptr_t>(self))), aside};
  return spawn(
      {.program = exe, .command_line = command_line(exe, arguments), .also_inherited = {self}});
}

}  // namespace

SysResult<void> replace_running_executable(const fs::path& new_executable) {
  auto exe = running_executable_path();
  if (!exe) return Err{exe.error()};
  const std::wstring process = L"." + std::to_wstring(::GetCurrentProcessId());
  const fs::path incoming = fs::path(*exe) += process + std::wstring(INCOMING_SUFFIX);
  const fs::path aside = fs::path(*exe) += process + std::wstring(REPLACED_SUFFIX);

  // The executable's path holds the whole old file until the new one, already whole beside it,
  // is renamed into place: a kill or a failure at any step leaves a launcher that starts. What
  // a cut-short swap leaves beside it, the next start removes.
  if (!::CopyFileW(system_path(new_executable).c_str(), system_path(incoming).c_str(), FALSE)) {
    const auto error = last_win32_error();
    ::DeleteFileW(system_path(incoming).c_str());
    return Err{error};
  }
  // A running executable can be renamed, though not overwritten or deleted.
  if (!::MoveFileExW(system_path(*exe).c_str(), system_path(aside).c_str(),
                     MOVEFILE_REPLACE_EXISTING)) {
    const auto error = last_win32_error();
    ::DeleteFileW(system_path(incoming).c_str());
    return Err{error};
  }
  if (!::MoveFileExW(system_path(incoming).c_str(), system_path(*exe).c_str(), 0)) {
    const auto error = last_win32_error();
    // Whatever took the path meanwhile gives way to the old executable. Should even that
    // fail, both files stay where they are, for nothing else has them.
    if (::MoveFileExW(system_path(aside).c_str(), system_path(*exe).c_str(),
                      MOVEFILE_REPLACE_EXISTING))
      ::DeleteFileW(system_path(incoming).c_str());
    return Err{error};
  }
  // The swap is done even when the clean-up process cannot start: the old file then waits for
  // the next start of the launcher.
  static_cast<void>(start_clean_up(*exe, aside));
  return {};
}

void startup_hook(int, char**) {
  // Read from the system in UTF-16, like every Windows command line here.
  const auto arguments = command_line_arguments(0, nullptr);
  if (arguments.size() == 4 && arguments[1].native() == REMOVE_REPLACED_OPTION) {
    remove_replaced(arguments[2].native(), arguments[3]);
    ::ExitProcess(0);
  }
  if (const auto exe = running_executable_path()) remove_swap_leftovers(*exe);
}

}  // namespace launcher::platform
