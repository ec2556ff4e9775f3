#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "core/result.h"
#include "core/shortcuts/shell_link_format.h"

namespace launcher {

// The shell-link writer: a link to one target file, filled in from the target itself.
class ShellLink {
 public:
  // Reads the target's attribute data and canonical path; either failing is the error.
  static Result<ShellLink, std::error_code> for_target(const std::filesystem::path& target);

  // The folder that the link starts its target in (UTF-8); empty: none.
  void set_working_dir(std::string working_dir) { working_dir_ = std::move(working_dir); }

  // Creates `link_path` or replaces it.
  Result<void, std::error_code> write(const std::filesystem::path& link_path) const;

 private:
  explicit ShellLink(LinkTarget target) : target_(std::move(target)) {}
  LinkTarget target_;
  std::string working_dir_;
};

}  // namespace launcher
