#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "core/errors/launch_error.h"
#include "core/platform/platform.h"
#include "core/result.h"

namespace launcher {

// How long a started game must keep running to count as started.
inline constexpr std::chrono::milliseconds GAME_WATCH_TIME{3000};
// The sleep between two looks at the game.
inline constexpr std::chrono::milliseconds GAME_WATCH_POLL{100};

// The watch's result for the UI thread. `Window` is the controller's weak window reference,
// which the core only carries.
template <class Window>
struct GameWatchMessage {
  std::optional<LaunchError> error;  // none: the game still ran at the end of its watch
  Window window;
};

template <class Window>
using PostGameWatch = std::function<void(GameWatchMessage<Window>)>;

// The monotonic clock and the sleep of the watch; tests put in their own.
struct WatchClock {
  std::function<std::chrono::steady_clock::time_point()> now = [] {
    return std::chrono::steady_clock::now();
  };
  std::function<void(std::chrono::milliseconds)> sleep = [](std::chrono::milliseconds d) {
    std::this_thread::sleep_for(d);
  };
};

// Looks at `process` every GAME_WATCH_POLL until GAME_WATCH_TIME has passed. Each round looks
// at the process before the clock, so an exit just before the deadline is still seen. None when
// the game still runs; QuitEarly when it ended, whatever its code; Spawn when looking failed.
std::optional<LaunchError> watch_process(platform::Process& process, const WatchClock& clock);

// The body of the watch thread: watches, posts the result with `window`, then lets go of the
// process without ending it.
template <class Window>
void watch_game(platform::Process process, Window window, const PostGameWatch<Window>& post,
                const WatchClock& clock = {}) {
  auto error = watch_process(process, clock);
  post(GameWatchMessage<Window>{std::move(error), std::move(window)});
}

// Runs watch_game on a detached thread of its own. The error is the system's when no thread can
// be made; the game then runs unwatched.
template <class Window>
Result<void, std::error_code> start_game_watch(platform::Process process, Window window,
                                               PostGameWatch<Window> post, WatchClock clock = {}) {
  try {
    std::thread([](platform::Process p, Window w, PostGameWatch<Window> post_result,
                   WatchClock c) { watch_game(std::move(p), std::move(w), post_result, c); },
                std::move(process), std::move(window), std::move(post), std::move(clock))
        .detach();
  } catch (const std::system_error& e) {
    return Err{e.code()};
  }
  return {};
}

}  // namespace launcher
