// Writes the launcher's shortcuts under Wine for lnkinfo to read back (lnkinfo_under_wine.sh):
// started with a display name and a target, it calls create_shortcuts and prints, one a line,
// "target", the target's folder and canonical path, then "link" and each link written.
#include <cstdio>
#include <filesystem>

#include "core/errors/update_error.h"
#include "core/platform/platform.h"
#include "core/shortcuts/create_shortcuts.h"

int main(int argc, char** argv) {
  namespace platform = launcher::platform;
  const auto arguments = platform::command_line_arguments(argc, argv);
  if (arguments.size() != 3) return 2;
  const auto& target = arguments[2];
  auto links = launcher::create_shortcuts(
      {.display_name = platform::path_text(arguments[1]), .target = target});
  if (!links) {
    std::fprintf(stderr, "%s\n", launcher::display_update_error(links.error()).c_str());
    return 1;
  }
  std::printf("target\t%s\t%s\n", platform::path_text(target.parent_path()).c_str(),
              platform::path_text(std::filesystem::canonical(target)).c_str());
  for (const auto& link : *links) std::printf("link\t%s\n", platform::path_text(link).c_str());
  return 0;
}
