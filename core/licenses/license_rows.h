#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace launcher {

// One row of the licences page: a heading, or one paragraph whose lines are joined with "\n".
struct LicenseRow {
  std::string text;
  bool heading = false;

  bool operator==(const LicenseRow&) const = default;
};

// Turns the launcher's own notice and the Markdown document of further notices into rows. The
// two texts are read as one sequence of lines with one empty line between them, so the own
// notice's last paragraph always ends there.
std::vector<LicenseRow> parse_license_text(std::string_view own_notice, std::string_view notices);

// Appends `paragraph` as a paragraph row unless it is empty, then empties it (keeping its
// storage for the next paragraph).
void flush_paragraph(std::string& paragraph, std::vector<LicenseRow>& rows);

}  // namespace launcher
