#include "core/platform/win32_text.h"

#include <windows.h>

#include "core/platform/platform.h"

namespace launcher::platform {
namespace {

constexpr UINT US_ASCII = 20127;

}  // namespace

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

std::optional<std::string> system_code_page_text(std::string_view text, char stand_in) {
  DWORD code_page = 0;
  if (!::GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                        reinterpret_cast<LPWSTR>(&code_page), sizeof code_page / sizeof(WCHAR)) ||
      code_page == 0) {
    code_page = US_ASCII;  // a locale with Unicode only
  }
  const std::wstring wide = wide_from_utf8(text);
  if (code_page == CP_UTF8) return utf8_from_wide(wide);
  if (wide.empty()) return std::string();
  // No best fit: a "z" for a "ż" would name another file.
  const char stand_ins[2] = {stand_in, '\0'};
  const int length = static_cast<int>(wide.size());
  const int needed = ::WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, wide.data(), length,
                                           nullptr, 0, stand_ins, nullptr);
  std::string out(static_cast<std::size_t>(needed), '\0');
  ::WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, wide.data(), length, out.data(), needed,
                        stand_ins, nullptr);
  return out;
}

std::string path_text(const std::filesystem::path& path) {
  return utf8_from_wide(path.native());
}

}  // namespace launcher::platform
