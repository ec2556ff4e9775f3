#pragma once

#include <chrono>
#include <thread>

namespace launcher {

// How long a thread that is about to sleep keeps looking for its wake-up first. Putting a
// thread to sleep and waking it costs several microseconds each time, more than a file check
// that needs only the file's metadata; a check phase that hands each file to the blocking pool
// and waits for it spends most of its time there unless both sides stay awake between files.
inline constexpr std::chrono::microseconds SPIN_TIME{50};

// True as soon as `ready()` is; false once SPIN_TIME has passed, when the caller should block.
// It yields between looks, so that the thread it waits for gets on when both share a processor.
template <class Ready>
[[nodiscard]] bool spin_until(Ready&& ready) {
  const auto deadline = std::chrono::steady_clock::now() + SPIN_TIME;
  do {
    if (ready()) return true;
    std::this_thread::yield();
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

}  // namespace launcher
