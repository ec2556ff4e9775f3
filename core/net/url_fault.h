#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace launcher {

// Why `text` cannot be read as a URL as it stands, in words, when the cause is a character that
// has to be percent-encoded there (a space, a non-ASCII character, a lone "%", ...); none when
// every character may stand where it is.
std::optional<std::string> url_text_fault(std::string_view text);

}  // namespace launcher
