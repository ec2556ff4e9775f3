#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace launcher {

// Where the manifest is published unless LAUNCHER_MANIFEST_URL says otherwise.
inline constexpr std::string_view DEFAULT_MANIFEST_URL =
    "https://updates.example.com/patches/version.json";

// LAUNCHER_MANIFEST_URL when it is set and valid Unicode (even empty), else the default. Read
// anew at every call; the update run parses it.
std::string manifest_url();

// LAUNCHER_GAME_DIR as the system holds it when it is set (even empty); else the folder of the
// running executable; "." when that is unknown. Read anew at every call.
std::filesystem::path game_dir();

}  // namespace launcher
