#include <unicode/ustring.h>

#include <vector>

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

std::string path_text(const std::filesystem::path& path) {
  const std::string& bytes = path.native();
  UErrorCode status = U_ZERO_ERROR;
  int32_t needed = 0;
  const auto length = static_cast<int32_t>(bytes.size());
  u_strFromUTF8WithSub(nullptr, 0, &needed, bytes.data(), length, 0xFFFD, nullptr, &status);
  std::vector<UChar> wide(static_cast<size_t>(needed));
  status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(wide.data(), needed, nullptr, bytes.data(), length, 0xFFFD, nullptr,
                       &status);
  if (U_FAILURE(status)) return std::string();
  return utf16_to_utf8_lossy(wide.data(), needed);
}

}  // namespace launcher::platform
