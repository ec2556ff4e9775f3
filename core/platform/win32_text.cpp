#include "core/platform/win32_text.h"

#include <windows.h>

#include "core/platform/platform.h"

namespace launcher::platform {

std::string utf8_from_wide(std::wstring_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int needed =
      ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(needed), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, out.data(), needed, nullptr, nullptr);
  return out;
}

std::wstring wide_from_utf8(std::string_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int needed = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(needed), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, out.data(), needed);
  return out;
}

std::u16string utf16_from_utf8(std::string_view text) {
  // wchar_t is a UTF-16 unit on Windows.
  const std::wstring wide = wide_from_utf8(text);
  return std::u16string(wide.begin(), wide.end());
}

std::string utf8_from_utf16(std::u16string_view text) {
  return utf8_from_wide(std::wstring(text.begin(), text.end()));
}

std::string path_text(const std::filesystem::path& path) {
  return utf8_from_wide(path.native());
}

}  // namespace launcher::platform
