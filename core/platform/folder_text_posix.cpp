/*
 * Builds the default games folder from the user's home, and tells absolute folder texts by their
 * leading "/". With no usable home the default is "/Games".
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "core/platform/platform.h"

namespace launcher::platform {
namespace {

namespace fs = std::filesystem;

// HOME when it names an absolute path, else the home of the user's password entry.
std::optional<fs::path> home_folder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    return fs::path(home);
  }
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system names no limit, hence the fallback size.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry also returns 0, with found left null.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/') {
    // pw_dir points into buffer, so the path must copy it before returning.
    return fs::path(found->pw_dir);
  }
  return std::nullopt;
}

}  // namespace

std::string default_games_folder() {
  return path_text(home_folder().value_or(fs::path("/")) / "Games");
}

bool is_absolute_folder_text(std::string_view text) {
  return text.starts_with('/');
}

}  // namespace launcher::platform
