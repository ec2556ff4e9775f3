// The content-range test of a resumed download. Input: the offset in decimal on the first line,
// the header value after it. Beyond crashes it checks that a value resumes at one offset at most
// and that the plain form of a value for the offset is taken.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/net/content_range.h"
#include "fuzz/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using launcher::content_range_starts_at;
  using launcher::fuzz::require;
  std::string_view rest = launcher::fuzz::as_text(data, size);
  const auto offset_text = launcher::fuzz::take_line(rest);
  std::uint64_t offset = 0;
  std::from_chars(offset_text.data(), offset_text.data() + offset_text.size(), offset);
  const std::string_view value = rest;

  if (content_range_starts_at(value, offset)) {
    require(value.starts_with("bytes "));
    require(offset == UINT64_MAX || !content_range_starts_at(value, offset + 1));
    require(offset == 0 || !content_range_starts_at(value, offset - 1));
  }
  // "bytes <offset>-" and the value's visible ASCII as the rest of the range.
  std::string plain = "bytes " + std::to_string(offset) + "-";
  for (const char c : value) {
    if (c >= 0x21 && c <= 0x7E) plain += c;
  }
  require(content_range_starts_at(plain, offset));
  return 0;
}
