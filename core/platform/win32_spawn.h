#pragma once

// Starting a process with CreateProcessW, inside the Win32 side of the platform layer only.

#include <windows.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/platform/platform.h"
#include "core/platform/win32_handle.h"

namespace launcher::platform {

// The command line of `program` with `arguments`, quoted so that the C runtime's and
// CommandLineToArgvW's parsers give back each argument as it was.
std::wstring command_line(const std::filesystem::path& program,
                          const std::vector<std::filesystem::path>& arguments);

struct Spawn {
  std::filesystem::path program;  // absolute
  std::wstring command_line;
  std::filesystem::path working_dir{};   // empty: the launcher's own
  std::array<HANDLE, 3> std_handles{};   // inheritable or null
  std::vector<HANDLE> also_inherited{};  // inheritable handles the child gets besides those
};

// Starts the process; the child inherits exactly the given handles and nothing else the
// launcher holds. The process handle, the thread's already closed.
SysResult<Win32Handle> spawn(const Spawn& spawn);

}  // namespace launcher::platform
