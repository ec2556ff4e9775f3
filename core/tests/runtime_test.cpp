#include "core/runtime/runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <latch>
#include <stdexcept>
#include <thread>

#include "core/runtime/stop_sleep.h"

namespace launcher {
namespace {

TEST(Runtime, TasksRunTogetherOnWorkersAndAwaitBlockingJobsOffThem) {
  Runtime runtime(2, 1);
  std::latch both_running(2);
  std::promise<std::thread::id> worker;
  std::promise<std::optional<std::thread::id>> blocking;
  runtime.spawn([&](std::stop_token) { both_running.arrive_and_wait(); });
  runtime.spawn([&](std::stop_token stop) {
    both_running.arrive_and_wait();  // both tasks at once: neither waits for the other's end
    worker.set_value(std::this_thread::get_id());
    blocking.set_value(runtime.run(stop, [] { return std::this_thread::get_id(); }));
  });
  const auto worker_id = worker.get_future().get();
  const auto blocking_id = blocking.get_future().get();
  EXPECT_NE(worker_id, std::this_thread::get_id());
  ASSERT_TRUE(blocking_id.has_value());
  EXPECT_NE(*blocking_id, worker_id);
}

// The blocking pool's one thread runs `first`, held until released; a second job queues
// behind it. Shutdown then lets `first` end, never starts the queued one, and returns only
// after `first` has ended.
TEST(Runtime, ShutdownFinishesTheRunningBlockingJobAndSkipsTheQueuedOne) {
  Runtime runtime(2, 1);
  std::promise<void> first_started, release_first;
  std::atomic<bool> first_finished{false}, second_ran{false};
  std::promise<bool> first_result, second_result;
  std::promise<void> second_queued;
  runtime.spawn([&](std::stop_token stop) {
    first_result.set_value(runtime.execute(stop, [&, release = release_first.get_future().share()] {
      first_started.set_value();
      release.wait();
      first_finished = true;
    }));
  });
  first_started.get_future().wait();
  runtime.spawn([&](std::stop_token stop) {
    second_queued.set_value();
    second_result.set_value(runtime.execute(stop, [&] { second_ran = true; }));
  });
  second_queued.get_future().wait();

  std::thread stopper([&] { runtime.shutdown(); });
  EXPECT_FALSE(second_result.get_future().get());  // left at once: its job had not started
  EXPECT_FALSE(first_finished);
  release_first.set_value();
  EXPECT_TRUE(first_result.get_future().get());  // a started job ends before execute returns
  stopper.join();
  EXPECT_TRUE(first_finished);
  EXPECT_FALSE(second_ran);
}

// A stop requested before the call: the job never starts, however quickly the pool would have
// taken it. Repeated, because the pool's thread wins that race only now and then.
TEST(Runtime, AStopRequestedBeforehandRunsNoBlockingJob) {
  Runtime runtime(1, 2);
  std::stop_source stopped;
  stopped.request_stop();
  std::atomic<int> runs{0};
  int accepted = 0;
  for (int i = 0; i < 20000; ++i) {
    if (runtime.execute(stopped.get_token(), [&] { ++runs; })) ++accepted;
  }
  runtime.shutdown();  // lets every queued job go before counting
  EXPECT_EQ(accepted, 0);
  EXPECT_EQ(runs, 0);
}

TEST(Runtime, QueuedAndLateWorkIsDroppedAtShutdown) {
  std::atomic<int> runs{0};
  {
    Runtime runtime(1, 1);
    std::promise<void> first_running;
    std::atomic<bool> slept_through{true};
    runtime.spawn([&](std::stop_token stop) {
      first_running.set_value();
      slept_through = sleep_unless_stopped(stop, std::chrono::hours{1});
    });
    runtime.spawn([&](std::stop_token) { ++runs; });  // queued behind the sleeping one
    first_running.get_future().wait();
    runtime.shutdown();
    EXPECT_FALSE(slept_through);
    runtime.spawn([&](std::stop_token) { ++runs; });
    std::stop_source never;
    EXPECT_FALSE(runtime.execute(never.get_token(), [&] { ++runs; }));
  }
  EXPECT_EQ(runs, 0);
}

TEST(Runtime, ThrowingWorkFailsOnlyItself) {
  Runtime runtime(1, 1);
  runtime.spawn([](std::stop_token) { throw std::runtime_error("task"); });
  std::promise<std::optional<int>> after;
  runtime.spawn([&](std::stop_token stop) {
    EXPECT_FALSE(runtime.execute(stop, [] { throw std::runtime_error("job"); }));
    after.set_value(runtime.run(stop, [] { return 7; }));
  });
  EXPECT_EQ(after.get_future().get(), 7);
}

}  // namespace
}  // namespace launcher
