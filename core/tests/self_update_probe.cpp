// A stand-in launcher for the self-update tests: it runs the self-update step with the
// configuration of its environment and says on standard output what the step posted.
#include <chrono>
#include <iostream>
#include <memory>
#include <stop_token>

#include "core/platform/platform.h"
#include "core/selfupdate/self_update_step.h"

int main(int argc, char** argv) {
  launcher::platform::startup_hook(argc, argv);
  launcher::RunInputs inputs;
  inputs.self_update_progress =
      std::make_shared<const launcher::UpdateEventSink>([](launcher::UpdateEvent) {});
  inputs.post_self_update_status = [] { std::cout << "updating the launcher" << std::endl; };
  inputs.post_quit = [] { std::cout << "quit" << std::endl; };
  inputs.http.retry_wait = std::chrono::milliseconds{5};
  const auto end = launcher::self_update_step(inputs, std::stop_token{});
  std::cout << (end == launcher::SelfUpdateEnd::Restarted ? "restarted" : "go on") << std::endl;
  return 0;
}
