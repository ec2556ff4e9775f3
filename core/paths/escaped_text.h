#pragma once

#include <string>
#include <string_view>

namespace launcher {

// UTF-8 text with backslash escapes for what would not show plainly: \\ \" \t \r \n \0, and
// \u{hex} for other control, unprintable and format characters and for combining marks.
// Bytes that are not valid UTF-8 become \u{fffd}.
std::string escaped_text(std::string_view text);

}  // namespace launcher
