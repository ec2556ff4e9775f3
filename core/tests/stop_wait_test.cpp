#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stop_token>
#include <thread>

#include "core/runtime/linked_stop.h"
#include "core/runtime/notify.h"
#include "core/runtime/stop_sleep.h"

namespace launcher {
namespace {

// Each wait on a stop token is woken by a stop requested on another thread, over and over: the
// waiter removes its stop callback while the requesting thread may still be finishing it. A
// library whose wait for that end can miss its wake-up hangs here within a few hundred rounds.
TEST(StopWaits, EndAtAStopFromAnotherThreadEveryTime) {
  const struct {
    const char* name;
    std::function<bool(std::stop_token)> wait;  // true when it ended other than by the stop
  } cases[] = {
      {"notification", [](std::stop_token stop) { return Notify().wait(stop); }},
      {"sleep",
       [](std::stop_token stop) { return sleep_unless_stopped(stop, std::chrono::hours{1}); }},
      {"linked stop",
       [](std::stop_token stop) {
         const LinkedStop linked(stop, nullptr);
         return Notify().wait(linked.token());
       }},
  };
  constexpr int rounds = 2000;
  for (const auto& c : cases) {
    int woken_otherwise = 0;
    for (int i = 0; i < rounds; ++i) {
      std::stop_source source;
      std::thread stopper([&] { source.request_stop(); });
      if (c.wait(source.get_token())) ++woken_otherwise;
      stopper.join();
    }
    EXPECT_EQ(woken_otherwise, 0) << c.name;
  }
}

}  // namespace
}  // namespace launcher
