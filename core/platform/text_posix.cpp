#include <unicode/ustring.h>

#include "core/platform/platform.h"

namespace launcher::platform {
namespace {

// Both conversions substitute U+FFFD for what is not valid text, so they cannot fail on input.
std::string utf16_to_utf8_lossy(const UChar* text, int32_t length) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t needed = 0;
  u_strToUTF8WithSub(nullptr, 0, &needed, text, length, 0xFFFD, nullptr, &status);
  std::string out(static_cast<size_t>(needed), '\0');
  status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), needed, nullptr, text, length, 0xFFFD, nullptr, &status);
  return U_SUCCESS(status) ? out : std::string();
}

}  // namespace

std::u16string utf16_from_utf8(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t needed = 0;
  const auto length = static_cast<int32_t>(text.size());
  u_strFromUTF8WithSub(nullptr, 0, &needed, text.data(), length, 0xFFFD, nullptr, &status);
  std::u16string out(static_cast<size_t>(needed), u'\0');
  status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(out.data(), needed, nullptr, text.data(), length, 0xFFFD, nullptr, &status);
  return U_SUCCESS(status) ? out : std::u16string();
}

std::string utf8_from_utf16(std::u16string_view text) {
  return utf16_to_utf8_lossy(text.data(), static_cast<int32_t>(text.size()));
}

std::optional<std::string> system_code_page_text(std::string_view, char) {
  return std::nullopt;
}

std::string path_text(const std::filesystem::path& path) {
  return utf8_from_utf16(utf16_from_utf8(path.native()));
}

}  // namespace launcher::platform
