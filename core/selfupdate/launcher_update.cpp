#include "core/selfupdate/launcher_update.h"

#include "core/errors/update_error.h"
#include "core/paths/escaped_text.h"
#include "core/paths/manifest_path.h"
#include "core/selfupdate/version.h"

namespace launcher {

Result<std::optional<LauncherUpdate>> check_launcher_update(LauncherInfo info,
                                                            const Url& record_url,
                                                            std::string_view platform_key,
                                                            std::string_view own_version) {
  const auto remote = parse_version(info.version);
  const auto local = parse_version(own_version);
  if (!remote || !local || !(*remote > *local)) return std::optional<LauncherUpdate>{};

  auto entry = info.files.extract(std::string(platform_key));
  if (entry.empty()) return std::optional<LauncherUpdate>{};
  ManifestFile file = std::move(entry.mapped());

  if (auto checked = check_manifest_path(file.path); !checked) return Err{checked.error()};
  // Resolved as a URL reference, unlike the game files' percent-encoded segments.
  auto url = record_url.resolve(file.path);
  if (!url) {
    return Err{UpdateError{UpdateError::Manifest{"launcher path \"" + escaped_text(file.path) +
                                                 "\": " + url.error()}}};
  }
  return std::optional<LauncherUpdate>{
      LauncherUpdate{std::move(info.version), std::move(*url), std::move(file)}};
}

}  // namespace launcher
