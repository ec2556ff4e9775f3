#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/errors/update_error.h"
#include "core/result.h"

namespace launcher {

struct ShortcutRequest {
  std::string display_name;      // UTF-8, before sanitize_shortcut_name
  std::filesystem::path target;  // the executable the links start
};

// Writes a link to `request.target` into the start menu's programs folder and, when there is
// one, onto the desktop; gives the link paths in the order written. The first failure ends the
// call; links already written stay.
Result<std::vector<std::filesystem::path>> create_shortcuts(const ShortcutRequest& request);

// A failure of the link writer at `path`: an Io error whose text is "io:" and the system's.
UpdateError link_write_error(const std::filesystem::path& path, std::error_code writer_error);

}  // namespace launcher
