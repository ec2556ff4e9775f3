// A launcher in miniature for the self-replacing executable's tests: the start-up hook first,
// then, started as "swap NEW FOLDER", the self-update's swap and restart; started with
// "--updated", it writes "updated.txt" (its arguments, one a line) into its working folder.
#include <fstream>

#include "core/platform/platform.h"
#include "core/selfupdate/replace_running_exe.h"

int main(int argc, char** argv) {
  namespace platform = launcher::platform;
  platform::startup_hook(argc, argv);
  const auto arguments = platform::command_line_arguments(argc, argv);
  if (arguments.size() == 4 && arguments[1] == "swap") {
    if (!launcher::replace_running_exe(arguments[2])) return 10;
    const auto self = platform::running_executable_path();
    if (!self) return 11;
    auto started = platform::Process::start(
        {.program = *self, .arguments = {"--updated"}, .working_dir = arguments[3]});
    return started ? 0 : 12;
  }
  if (arguments.size() == 2 && arguments[1] == "--updated") {
    std::ofstream out("updated.txt", std::ios::binary);
    for (const auto& argument : arguments) out << platform::path_text(argument) << '\n';
    return 0;
  }
  return 100;
}
