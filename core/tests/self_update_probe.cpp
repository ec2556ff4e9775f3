// A stand-in launcher for the self-update tests: it runs the self-update step with the
// configuration of its environment and says on standard output what the step posted. With
// "--whole-run" it runs a whole update run as the first of its process instead, and says
// whether the run posted a result and left the busy flag set.
#include <atomic>
#include <chrono>
#include <iostream>
#include <memory>
#include <stop_token>
#include <string_view>

#include "core/platform/platform.h"
#include "core/update/run_update.h"

int main(int argc, char** argv) {
  launcher::platform::startup_hook(argc, argv);
  launcher::RunInputs inputs;
  inputs.self_update_progress =
      std::make_shared<const launcher::UpdateEventSink>([](launcher::UpdateEvent) {});
  inputs.post_self_update_status = [] { std::cout << "updating the launcher" << std::endl; };
  inputs.post_quit = [] { std::cout << "quit" << std::endl; };
  inputs.http.retry_wait = std::chrono::milliseconds{5};
  if (argc > 1 && std::string_view(argv[1]) == "--whole-run") {
    inputs.busy = std::make_shared<std::atomic<bool>>(true);
    inputs.self_update_checked = std::make_shared<std::atomic<bool>>(false);
    inputs.control = std::make_shared<launcher::TaskControl>();
    inputs.events = std::make_shared<const launcher::UpdateEventSink>([](launcher::UpdateEvent) {});
    inputs.post_result = [](launcher::Result<launcher::RunOutcome>) {
      std::cout << "result" << std::endl;
    };
    launcher::run_update(inputs, std::stop_token{});
    std::cout << (inputs.busy->load() ? "busy" : "not busy") << std::endl;
    return 0;
  }
  const auto end =
      launcher::self_update_step(launcher::self_update_inputs(inputs), std::stop_token{});
  std::cout << (end == launcher::SelfUpdateEnd::Restarted ? "restarted" : "go on") << std::endl;
  return 0;
}
