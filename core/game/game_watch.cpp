/*
 * Polls a started process until it exits, polling fails or a deadline fixed on entry passes,
 * looking at it at least once.
 */
#include "core/game/game_watch.h"

namespace launcher {

std::optional<LaunchError> watch_process(platform::Process& process, const WatchClock& clock) {
  const auto deadline = clock.now() + GAME_WATCH_TIME;
  for (;;) {
    auto exit = process.poll_exit();
    if (!exit) return LaunchError::Spawn{exit.error()};
    if (*exit) return LaunchError::QuitEarly{**exit};
    if (clock.now() >= deadline) return std::nullopt;
    clock.sleep(GAME_WATCH_POLL);
  }
}

}  // namespace launcher
