/*
 * Starts processes and polls them for their end. A start first fixes the program's full path, then
 * prepares the standard handles, and only then fills the order that spawn carries out; a failure
 * at any step returns before a process exists. The resulting process handle moves into the
 * Process, which poll_exit queries without blocking.
 */
#include <windows.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/platform/platform.h"
#include "core/platform/win32_error.h"
#include "core/platform/win32_handle.h"
#include "core/platform/win32_spawn.h"

namespace launcher::platform {
namespace {

namespace fs = std::filesystem;

// A bare name is looked up in the folders of PATH only (as posix_spawnp does), never in the
// current folder; like CreateProcessW, ".exe" is added to a name without an extension.
SysResult<fs::path> find_program(const fs::path& program) {
  // A path with a folder part is only made absolute, against the launcher's current folder.
  // Whether the file exists shows when it is started.
  if (program.has_parent_path()) {
    std::error_code error;
    auto absolute = fs::absolute(program, error);
    if (error) return Err{error};
    return absolute;
  }
  // "tool" becomes "tool.exe", while "tool.com" stays as it is.
  const fs::path name = program.has_extension() ? program : fs::path(program).concat(L".exe");
  // The size asked for here counts the terminating null, the length returned by the second call
  // does not. An unset PATH gives 0 and an empty text.
  const DWORD needed = ::GetEnvironmentVariableW(L"PATH", nullptr, 0);
  std::wstring search(needed, L'\0');
  search.resize(::GetEnvironmentVariableW(L"PATH", search.data(), needed));
  // For "C:\a;C:\b" (9 characters) the parts are 0 to 4 and 5 to 9; start then becomes 10 and the
  // loop ends. An empty text still makes one pass, with an empty folder that is skipped.
  for (std::size_t start = 0; start <= search.size();) {
    const std::size_t end = std::min(search.find(L';', start), search.size());
    const fs::path folder = search.substr(start, end - start);
    start = end + 1;
    // An empty or relative entry such as "." would bring the current folder back into the search.
    if (!folder.is_absolute()) continue;
    const fs::path candidate = folder / name;
    const DWORD attributes = ::GetFileAttributesW(candidate.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
      return candidate;
  }
  return Err{win32_error(ERROR_FILE_NOT_FOUND)};
}

// The three standard handles for the child, made inheritable; null where there is none.
SysResult<std::array<Win32Handle, 3>> child_streams(StdStreams streams) {
  std::array<Win32Handle, 3> handles;
  if (streams == StdStreams::Null) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    Win32Handle null(::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                                   nullptr));
    if (!null) return Err{last_win32_error()};
    // Only the first slot is filled, so the one handle has one owner and is closed once; start
    // reads slot 0 for all three streams.
    handles[0] = std::move(null);
    return handles;
  }
  const DWORD ids[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  for (int i = 0; i < 3; ++i) {
    const HANDLE own = ::GetStdHandle(ids[i]);
    if (own == nullptr || own == INVALID_HANDLE_VALUE) continue;
    HANDLE copy = nullptr;
    // An inheritable duplicate is made, so the launcher's own handle keeps its inheritance
    // setting.
    if (!::DuplicateHandle(::GetCurrentProcess(), own, ::GetCurrentProcess(), &copy, 0, TRUE,
                           DUPLICATE_SAME_ACCESS))
      continue;  // a stream that cannot be passed on stays closed in the child
    handles[i] = Win32Handle(copy);
  }
  return handles;
}

}  // namespace

SysResult<Process> Process::start(const ProcessLaunch& launch) {
  auto program = find_program(launch.program);
  if (!program) return Err{program.error()};
  auto streams = child_streams(launch.streams);
  if (!streams) return Err{streams.error()};
  Spawn order{.program = *program, .command_line = command_line(*program, launch.arguments)};
  for (int i = 0; i < 3; ++i) {
    // The null device is one handle for all three streams.
    const auto& handle = launch.streams == StdStreams::Null ? (*streams)[0] : (*streams)[i];
    // The order gets bare handle values; `streams` still owns them and has to outlive the call to
    // spawn.
    order.std_handles[i] = handle.get();
  }
  if (!launch.working_dir.empty()) {
    std::error_code error;
    order.working_dir = fs::absolute(launch.working_dir, error);
    if (error) return Err{error};
  }
  auto process = spawn(order);
  if (!process) return Err{process.error()};
  // release gives up ownership, so that the handle is not closed here while the Process still uses
  // it.
  return Process(ProcessHandle(reinterpret_cast<std::intptr_t>(process->release())));
}

bool ProcessHandleTraits::close(Value handle) {
  return Win32HandleTraits::close(reinterpret_cast<HANDLE>(handle));
}

SysResult<std::optional<std::uint32_t>> Process::poll_exit() {
  const HANDLE process = reinterpret_cast<HANDLE>(handle_.get());
  switch (::WaitForSingleObject(process, 0)) {
    case WAIT_TIMEOUT:
      return std::optional<std::uint32_t>{};
    case WAIT_OBJECT_0: {
      DWORD code = 0;
      // Asked only after the wait has reported the end: a running process gives 259
      // (STILL_ACTIVE), which is also a possible real exit code.
      if (!::GetExitCodeProcess(process, &code)) return Err{last_win32_error()};
      return std::optional<std::uint32_t>{code};
    }
    default:
      return Err{last_win32_error()};
  }
}

}  // namespace launcher::platform
