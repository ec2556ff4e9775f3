/*
 * for_target takes a snapshot of the target and write encodes that snapshot, so a target changed
 * in between is still recorded as it was.
 */
#include "core/shortcuts/shell_link.h"

#include "core/errors/update_error.h"

namespace launcher {

Result<ShellLink, std::error_code> ShellLink::for_target(const std::filesystem::path& target) {
  auto data = platform::file_attribute_data(target);
  if (!data) return Err{data.error()};
  std::error_code error;
  const auto canonical = std::filesystem::canonical(target, error);
  if (error) return Err{error};

  LinkTarget link_target{
      .path = path_display(canonical),
      .volume = path_display(canonical.root_name()) + path_display(canonical.root_directory()),
      .components = {},
      .data = *data,
  };
  // relative_path() leaves out the root, so "/a/b.exe" gives "a", "b.exe"; link_target_id_list
  // relies on the last one being the target, which gets `data`.
  for (const auto& component : canonical.relative_path()) {
    link_target.components.push_back(path_display(component));
  }
  return ShellLink(std::move(link_target));
}

Result<void, std::error_code> ShellLink::write(const std::filesystem::path& link_path) const {
  auto bytes = shell_link_bytes(target_, working_dir_);
  if (!bytes) return Err{bytes.error()};
  return platform::write_whole_file(link_path, *bytes);
}

}  // namespace launcher
