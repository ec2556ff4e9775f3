#include "core/runtime/notify.h"

#include <gtest/gtest.h>

#include <thread>

namespace launcher {
namespace {

TEST(Notify, KeepsOnePermitWhenNobodyWaits) {
  Notify notify;
  EXPECT_FALSE(notify.try_take());
  notify.notify_one();
  notify.notify_one();  // still one permit
  EXPECT_TRUE(notify.try_take());
  EXPECT_FALSE(notify.try_take());

  notify.notify_one();
  std::stop_source never;
  EXPECT_TRUE(notify.wait(never.get_token()));  // stored permit is taken without blocking
}

TEST(Notify, WaitIsWokenBySignalOrStop) {
  Notify notify;
  std::thread signaller([&] { notify.notify_one(); });
  std::stop_source never;
  EXPECT_TRUE(notify.wait(never.get_token()));
  signaller.join();

  std::stop_source stop;
  std::thread stopper([&] { stop.request_stop(); });
  EXPECT_FALSE(notify.wait(stop.get_token()));
  stopper.join();
}

TEST(Notify, ListenerSeesSignalsOnlyWhileItLives) {
  Notify notify;
  int seen = 0;
  {
    Notify::Listener listener(notify, [&] { ++seen; });
    notify.notify_one();
  }
  notify.notify_one();
  EXPECT_EQ(seen, 1);
  EXPECT_TRUE(notify.try_take());  // listening takes nothing
}

}  // namespace
}  // namespace launcher
