#include "core/platform/self_replace_win32.h"

#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <string>

#include "core/platform/platform.h"
#include "core/platform/win32_error.h"
#include "core/platform/win32_handle.h"
#include "core/platform/win32_spawn.h"

namespace launcher::platform {
namespace {

namespace fs = std::filesystem;

// The image of a process that has just ended may stay locked for a moment.
constexpr int REMOVE_ATTEMPTS = 50;
constexpr DWORD REMOVE_RETRY_MS = 100;

// Only a file that this facility moved aside, beside the clean-up process's own executable,
// is ever removed: the command line alone cannot name any other file.
bool is_replaced_file_of(const fs::path& old_file, const fs::path& own_exe) {
  if (old_file.parent_path() != own_exe.parent_path()) return false;
  const std::wstring name = old_file.filename().native();
  const std::wstring prefix = own_exe.filename().native() + L".";
  if (!name.starts_with(prefix) || !name.ends_with(REPLACED_SUFFIX)) return false;
  const std::wstring_view id = std::wstring_view(name).substr(
      prefix.size(), name.size() - prefix.size() - REPLACED_SUFFIX.size());
  return !id.empty() && id.find_first_not_of(L"0123456789") == std::wstring_view::npos;
}

// The clean-up process's whole work: wait for the launcher to end, then remove its old file.
void remove_replaced(const std::wstring& handle_text, const fs::path& old_file) {
  const auto own = running_executable_path();
  if (!own || !is_replaced_file_of(old_file, *own)) return;
  const Win32Handle launcher(reinterpret_cast<HANDLE>(
      static_cast<std::uintptr_t>(std::wcstoull(handle_text.c_str(), nullptr, 10))));
  if (::WaitForSingleObject(launcher.get(), INFINITE) != WAIT_OBJECT_0) return;
  for (int attempt = 0; attempt < REMOVE_ATTEMPTS; ++attempt) {
    if (::DeleteFileW(old_file.c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND) return;
    ::Sleep(REMOVE_RETRY_MS);
  }
}

}  // namespace

SysResult<void> replace_running_executable(const fs::path& new_executable) {
  auto exe = running_executable_path();
  if (!exe) return Err{exe.error()};
  fs::path aside = *exe;
  aside += L"." + std::to_wstring(::GetCurrentProcessId()) + std::wstring(REPLACED_SUFFIX);

  // A running executable can be renamed, though not overwritten or deleted.
  if (!::MoveFileExW(exe->c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING))
    return Err{last_win32_error()};
  if (!::CopyFileW(new_executable.c_str(), exe->c_str(), FALSE)) {
    const auto error = last_win32_error();
    ::MoveFileExW(aside.c_str(), exe->c_str(), 0);
    return Err{error};
  }

  // The clean-up process is the new executable itself, whose start-up hook does the work; it
  // gets a handle of this process to wait on, so that no reused process id can mislead it.
  HANDLE self = nullptr;
  if (!::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentProcess(), ::GetCurrentProcess(), &self,
                         SYNCHRONIZE, TRUE, 0))
    return Err{last_win32_error()};
  const Win32Handle own(self);
  const std::vector<fs::path> arguments = {
      fs::path(REMOVE_REPLACED_OPTION),
      fs::path(std::to_wstring(reinterpret_cast<std::uintptr_t>(self))), aside};
  auto helper = spawn(
      {.program = *exe, .command_line = command_line(*exe, arguments), .also_inherited = {self}});
  if (!helper) return Err{helper.error()};
  return {};
}

void startup_hook(int, char**) {
  // Read from the system in UTF-16, like every Windows command line here.
  const auto arguments = command_line_arguments(0, nullptr);
  if (arguments.size() != 4 || arguments[1].native() != REMOVE_REPLACED_OPTION) return;
  remove_replaced(arguments[2].native(), arguments[3]);
  ::ExitProcess(0);
}

}  // namespace launcher::platform
