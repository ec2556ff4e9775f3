#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "core/platform/platform.h"

// The XDG base and user folders stand in for the Windows known folders.

namespace launcher::platform {
namespace {

namespace fs = std::filesystem;

// An environment variable that names an absolute path; relative values are invalid by the XDG
// rules and ignored.
std::optional<fs::path> absolute_env(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  fs::path path(value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

SysResult<fs::path> home() {
  if (auto path = absolute_env("HOME")) return *path;
  return Err{std::make_error_code(std::errc::no_such_file_or_directory)};
}

// The XDG_DESKTOP_DIR line of user-dirs.dirs: `XDG_DESKTOP_DIR="$HOME/Desktop"` or an absolute
// path in the quotes.
std::optional<fs::path> desktop_from_user_dirs(const fs::path& home_dir) {
  const fs::path config = absolute_env("XDG_CONFIG_HOME").value_or(home_dir / ".config");
  std::ifstream in(config / "user-dirs.dirs");
  constexpr std::string_view key = "XDG_DESKTOP_DIR=\"";
  constexpr std::string_view home_prefix = "$HOME";
  for (std::string line; std::getline(in, line);) {
    std::string_view view(line);
    if (!view.starts_with(key)) continue;
    view.remove_prefix(key.size());
    const auto end = view.find('"');
    if (end == std::string_view::npos) return std::nullopt;
    view = view.substr(0, end);
    if (view.starts_with(home_prefix)) {
      view.remove_prefix(home_prefix.size());
      return fs::path(home_dir.native() + std::string(view));
    }
    if (fs::path path(view); path.is_absolute()) return path;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

SysResult<fs::path> known_folder(KnownFolder folder) {
  switch (folder) {
    case KnownFolder::RoamingAppData: {
      if (auto path = absolute_env("XDG_DATA_HOME")) return *path;
      auto home_dir = home();
      if (!home_dir) return Err{home_dir.error()};
      return *home_dir / ".local" / "share";
    }
    case KnownFolder::Desktop: {
      if (auto path = absolute_env("XDG_DESKTOP_DIR")) return *path;
      auto home_dir = home();
      if (!home_dir) return Err{home_dir.error()};
      if (auto path = desktop_from_user_dirs(*home_dir)) return *path;
      return *home_dir / "Desktop";
    }
  }
  return Err{std::make_error_code(std::errc::invalid_argument)};
}

}  // namespace launcher::platform
