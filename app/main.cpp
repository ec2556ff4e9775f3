#include "app/launcher_main.h"
#include "core/platform/platform.h"

int main(int argc, char** argv) {
  // The self-replacing executable's helper process ends inside the hook.
  launcher::platform::startup_hook(argc, argv);
  return launcher::run_launcher(argc, argv);
}
