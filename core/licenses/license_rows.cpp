/*
 * Cuts two texts into lines and groups these into heading and paragraph rows. add_text passes each
 * line to add_line, which gathers paragraph lines until an empty line, a heading or finish flushes
 * them into a row.
 */
#include "core/licenses/license_rows.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace launcher {
namespace {

// The Unicode White_Space property, read from ICU so that the set matches the standard's.
bool is_white_space(UChar32 c) {
  return c >= 0 && u_isUWhiteSpace(c);
}

// Steps back a whole code point at a time, so a multi-byte space is removed entire. Malformed
// UTF-8 gives a negative code point, which is_white_space refuses, so trimming stops there.
std::string_view trim_end(std::string_view line) {
  auto end = static_cast<std::int32_t>(line.size());
  while (end > 0) {
    std::int32_t before = end;
    UChar32 c = 0;
    U8_PREV(line.data(), 0, before, c);
    if (!is_white_space(c)) break;
    end = before;
  }
  return line.substr(0, static_cast<std::size_t>(end));
}

std::string_view trim_start(std::string_view line) {
  const auto length = static_cast<std::int32_t>(line.size());
  std::int32_t start = 0;
  while (start < length) {
    std::int32_t after = start;
    UChar32 c = 0;
    U8_NEXT(line.data(), after, length, c);
    if (!is_white_space(c)) break;
    start = after;
  }
  return line.substr(static_cast<std::size_t>(start));
}

class RowBuilder {
 public:
  void add_text(std::string_view text) {
    while (!text.empty()) {
      const auto end = text.find('\n');
      // A last line without a newline still counts, while a newline at the very end adds no empty
      // line.
      if (end == std::string_view::npos) {
        add_line(text);
        return;
      }
      std::string_view line = text.substr(0, end);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      add_line(line);
      text.remove_prefix(end + 1);
    }
  }

  void add_line(std::string_view raw) {
    const std::string_view line = trim_end(raw);
    // A fence line such as "```text" is dropped without ending the paragraph, so the lines around
    // it join.
    if (line.size() > 2 && line.starts_with("```")) return;
    if (line.empty()) {
      flush_paragraph(paragraph_, rows_);
    } else if (line.front() == '#') {
      flush_paragraph(paragraph_, rows_);
      // "## MIT" becomes the heading "MIT"; a line of nothing but "#" becomes a heading with empty
      // text.
      const auto hashes = line.find_first_not_of('#');
      const std::string_view title =
          hashes == std::string_view::npos ? std::string_view{} : line.substr(hashes);
      rows_.push_back({std::string(trim_start(title)), true});
    } else {
      if (!paragraph_.empty()) paragraph_ += '\n';
      paragraph_ += line;
    }
  }

  std::vector<LicenseRow> finish() {
    flush_paragraph(paragraph_, rows_);
    return std::move(rows_);
  }

 private:
  std::string paragraph_;
  std::vector<LicenseRow> rows_;
};

}  // namespace

std::vector<LicenseRow> parse_license_text(std::string_view own_notice, std::string_view notices) {
  RowBuilder builder;
  builder.add_text(own_notice);
  builder.add_line("");
  builder.add_text(notices);
  return builder.finish();
}

void flush_paragraph(std::string& paragraph, std::vector<LicenseRow>& rows) {
  if (paragraph.empty()) return;
  rows.push_back({paragraph, false});
  paragraph.clear();
}

}  // namespace launcher
