#include <windows.h>
// After windows.h:
#include <shellapi.h>

#include <cwchar>
#include <string>

#include "core/platform/platform.h"
#include "core/platform/win32_error.h"
#include "core/platform/win32_text.h"

namespace launcher::platform {
namespace {

namespace fs = std::filesystem;

bool is_valid_utf16(std::wstring_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c >= 0xDC00 && c <= 0xDFFF) return false;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
      ++i;
    }
  }
  return true;
}

}  // namespace

SysResult<fs::path> running_executable_path() {
  // The buffer grows until the whole path fits; long paths are longer than MAX_PATH.
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size = static_cast<DWORD>(buffer.size());
    const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), size);
    if (length == 0) return Err{last_win32_error()};
    if (length < size) {
      buffer.resize(length);
      return fs::path(buffer);
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::vector<fs::path> command_line_arguments(int, char**) {
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (arguments == nullptr) return {};
  std::vector<fs::path> out(arguments, arguments + count);
  ::LocalFree(arguments);
  return out;
}

std::optional<fs::path::string_type> environment_native(std::string_view name) {
  const std::wstring wide_name = wide_from_utf8(name);
  // A value that is set but empty also gives 0; only the error tells them apart.
  ::SetLastError(ERROR_SUCCESS);
  const DWORD needed = ::GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
  if (needed == 0) {
    if (::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return std::wstring();
  }
  std::wstring value(needed, L'\0');
  const DWORD length = ::GetEnvironmentVariableW(wide_name.c_str(), value.data(), needed);
  if (length >= needed) return std::nullopt;  // changed meanwhile by another thread
  value.resize(length);
  return value;
}

std::optional<std::string> environment_text(std::string_view name) {
  auto value = environment_native(name);
  if (!value || !is_valid_utf16(*value)) return std::nullopt;
  return utf8_from_wide(*value);
}

std::vector<std::string> preferred_ui_languages() {
  ULONG count = 0;
  ULONG size = 0;
  if (!::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0)
    return {};
  std::wstring names(size, L'\0');
  if (!::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) return {};
  // One name after the other, each ended by a NUL; an empty name ends the list.
  std::vector<std::string> out;
  for (const wchar_t* name = names.c_str(); *name != L'\0'; name += std::wcslen(name) + 1)
    out.push_back(utf8_from_wide(name));
  return out;
}

}  // namespace launcher::platform
