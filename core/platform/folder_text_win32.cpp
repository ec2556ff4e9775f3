/*
 * Builds the default games folder on the system drive and judges by its first characters whether a
 * folder text is absolute.
 */
#include "core/platform/platform.h"

namespace launcher::platform {
namespace {

bool is_separator(char c) {
  return c == '\\' || c == '/';
}

bool is_ascii_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::string default_games_folder() {
  return environment_text("SystemDrive").value_or("C:") + "\\Games";
}

bool is_absolute_folder_text(std::string_view text) {
  // "C:\Games" passes; "C:Games" does not, being relative to the drive's current folder.
  const bool drive_rooted =
      text.size() >= 3 && is_ascii_letter(text[0]) && text[1] == ':' && is_separator(text[2]);
  const bool unc_or_device = text.size() >= 2 && is_separator(text[0]) && is_separator(text[1]);
  return drive_rooted || unc_or_device;
}

}  // namespace launcher::platform
