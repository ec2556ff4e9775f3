#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/net/url.h"
#include "core/records/records.h"
#include "core/result.h"

namespace launcher {

// The key of LauncherInfo.files that this build looks up.
inline constexpr std::string_view PLATFORM_KEY = "windows-x64";
// The launcher record, next to the manifest.
inline constexpr std::string_view LAUNCHER_RECORD_NAME = "launcher.json";

// A newer launcher than the running one.
struct LauncherUpdate {
  std::string version;  // LauncherInfo.version
  Url url;              // the new executable
  ManifestFile file;    // its hash and size verify the download; its path gave `url`
};

// The update that `info` (published at `record_url`) offers over `own_version` for
// `platform_key`; none when its version does not parse, is not greater, or has no such entry.
// The entry's path must pass the path rule and resolve against `record_url`; otherwise
// UpdateError::Manifest.
[[nodiscard]] Result<std::optional<LauncherUpdate>> check_launcher_update(
    LauncherInfo info, const Url& record_url, std::string_view platform_key,
    std::string_view own_version);

}  // namespace launcher
