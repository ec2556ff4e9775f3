#include "core/runtime/notify.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/runtime/linked_stop.h"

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

// A wait on the linked token ends at the outer stop or at the signal, whichever comes first,
// also when it came before the link; the signal's permit stays for its owner.
TEST(LinkedStop, IsRequestedByTheOuterStopOrTheSignal) {
  const struct {
    const char* name;
    bool stop_before, signal_before, stop_after, signal_after, with_signal;
    bool requested;
  } cases[] = {
      {"nothing", false, false, false, false, true, false},
      {"outer stop", false, false, true, false, true, true},
      {"outer stop before the link", true, false, false, false, true, true},
      {"signal", false, false, false, true, true, true},
      // A permit stored before the link is for its owner to take: it cuts nothing.
      {"signal before the link", false, true, false, false, true, false},
      {"no signal linked", false, false, false, true, false, false},
  };
  for (const auto& c : cases) {
    Notify signal;
    std::stop_source outer;
    if (c.stop_before) outer.request_stop();
    if (c.signal_before) signal.notify_one();
    const LinkedStop linked(outer.get_token(), c.with_signal ? &signal : nullptr);
    std::thread other([&] {
      if (c.stop_after) outer.request_stop();
      if (c.signal_after) signal.notify_one();
    });
    other.join();
    EXPECT_EQ(linked.token().stop_requested(), c.requested) << c.name;
    EXPECT_EQ(signal.try_take(), c.signal_before || c.signal_after) << c.name;
  }
}

TEST(LinkedStop, OutlivedLinksRequestNothing) {
  Notify signal;
  std::stop_source outer;
  std::stop_token token;
  {
    const LinkedStop linked(outer.get_token(), &signal);
    token = linked.token();
  }
  signal.notify_one();
  outer.request_stop();
  EXPECT_FALSE(token.stop_requested());
}

}  // namespace
}  // namespace launcher
