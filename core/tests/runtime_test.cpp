#include "core/runtime/runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/runtime/stop_sleep.h"

namespace launcher {
namespace {

std::shared_ptr<Runtime> runtime_with(unsigned workers, unsigned blocking) {
  auto made = make_runtime(workers, blocking);
  EXPECT_TRUE(made) << made.error().message();
  return *made;
}

TEST(Runtime, TasksRunTogetherOnWorkersAndRunTheirBlockingJobsInPlace) {
  auto runtime = runtime_with(2, 1);
  // Each task waits for the other to start: neither waits for the other's end. (Promises, not a
  // std::latch: mingw's atomic wait under it can miss a wake-up.)
  std::promise<void> first_running, second_running;
  std::promise<std::thread::id> worker;
  std::promise<JobResult<std::thread::id>> blocking;
  runtime->spawn([&](std::stop_token) {
    first_running.set_value();
    second_running.get_future().wait();
  });
  runtime->spawn([&](std::stop_token stop) {
    second_running.set_value();
    first_running.get_future().wait();
    worker.set_value(std::this_thread::get_id());
    blocking.set_value(runtime->run(stop, [] { return std::this_thread::get_id(); }));
  });
  const auto worker_id = worker.get_future().get();
  auto blocking_id = blocking.get_future().get();
  EXPECT_NE(worker_id, std::this_thread::get_id());
  ASSERT_TRUE(blocking_id);
  EXPECT_EQ(*blocking_id, worker_id);  // no hand-off to another thread
}

// One worker, busy in a blocking job that lasts until a later task has run: that task must run
// meanwhile, on the thread that takes up the worker role.
TEST(Runtime, ATaskQueuedDuringABlockingJobRunsMeanwhile) {
  auto runtime = runtime_with(1, 1);
  std::promise<void> later_ran;
  std::future_status seen = std::future_status::deferred;
  std::promise<JobOutcome> first;
  runtime->spawn([&](std::stop_token stop) {
    first.set_value(runtime->execute(stop, [&] {
      runtime->spawn([&](std::stop_token) { later_ran.set_value(); });
      seen = later_ran.get_future().wait_for(std::chrono::seconds{10});
    }));
  });
  EXPECT_TRUE(first.get_future().get().has_run());
  EXPECT_EQ(seen, std::future_status::ready);
}

// Outside a blocking job the one worker place is taken: the second task waits for the first.
TEST(Runtime, NoMoreTasksRunAtOnceThanWorkers) {
  auto runtime = runtime_with(1, 2);
  std::atomic<int> running{0}, most{0};
  std::atomic<int> done{0};
  for (int i = 0; i < 6; ++i) {
    runtime->spawn([&](std::stop_token) {
      most = std::max(most.load(), ++running);
      std::this_thread::sleep_for(std::chrono::milliseconds{5});
      --running;
      ++done;
    });
  }
  while (done < 6) std::this_thread::sleep_for(std::chrono::milliseconds{1});
  EXPECT_EQ(most, 1);
}

// Shutdown lets a running blocking job end and waits for it; the task that ran it is dropped at
// its next wait, and a task queued behind it never starts.
TEST(Runtime, ShutdownFinishesTheRunningBlockingJobAndDropsTheRest) {
  auto runtime = runtime_with(1, 0);
  std::promise<void> job_started, release_job;
  std::atomic<bool> job_finished{false}, queued_ran{false}, next_job_ran{false};
  std::promise<JobOutcome> job_outcome, next_outcome;
  runtime->spawn([&](std::stop_token stop) {
    job_outcome.set_value(runtime->execute(stop, [&, release = release_job.get_future().share()] {
      job_started.set_value();
      release.wait();
      job_finished = true;
    }));
    next_outcome.set_value(runtime->execute(stop, [&] { next_job_ran = true; }));
  });
  job_started.get_future().wait();
  runtime->spawn([&](std::stop_token) { queued_ran = true; });

  std::thread stopper([&] { runtime->shutdown(); });
  auto outcome = job_outcome.get_future();
  EXPECT_EQ(outcome.wait_for(std::chrono::milliseconds{50}), std::future_status::timeout);
  release_job.set_value();
  EXPECT_TRUE(outcome.get().has_run());  // a started job ends before execute returns
  EXPECT_TRUE(next_outcome.get_future().get().is_stopped());
  stopper.join();
  EXPECT_TRUE(job_finished);
  EXPECT_FALSE(next_job_ran);
  EXPECT_FALSE(queued_ran);
}

TEST(Runtime, AStopRequestedBeforehandRunsNoBlockingJob) {
  auto runtime = runtime_with(1, 1);
  std::stop_source stopped;
  stopped.request_stop();
  std::atomic<int> runs{0};
  std::promise<JobOutcome> on_worker;
  runtime->spawn([&](std::stop_token) {
    on_worker.set_value(runtime->execute(stopped.get_token(), [&] { ++runs; }));
  });
  EXPECT_TRUE(on_worker.get_future().get().is_stopped());
  EXPECT_TRUE(runtime->execute(stopped.get_token(), [&] { ++runs; }).is_stopped());
  EXPECT_EQ(runs, 0);
}

TEST(Runtime, QueuedAndLateWorkIsDroppedAtShutdown) {
  std::atomic<int> runs{0};
  {
    auto runtime = runtime_with(1, 1);
    std::promise<void> first_running;
    std::atomic<bool> slept_through{true};
    runtime->spawn([&](std::stop_token stop) {
      first_running.set_value();
      slept_through = sleep_unless_stopped(stop, std::chrono::hours{1});
    });
    runtime->spawn([&](std::stop_token) { ++runs; });  // queued behind the sleeping one
    first_running.get_future().wait();
    runtime->shutdown();
    EXPECT_FALSE(slept_through);
    runtime->spawn([&](std::stop_token) { ++runs; });
    std::stop_source never;
    EXPECT_TRUE(runtime->execute(never.get_token(), [&] { ++runs; }).is_stopped());
  }
  EXPECT_EQ(runs, 0);
}

// A job that throws fails with a system error, told apart from a stop; the task and the worker
// go on.
TEST(Runtime, AThrowingJobFailsWithItsErrorAndOnlyItself) {
  const struct {
    const char* name;
    std::function<void()> job;
    std::error_code error;
  } cases[] = {
      {"system error",
       [] { throw std::system_error(std::make_error_code(std::errc::permission_denied)); },
       std::make_error_code(std::errc::permission_denied)},
      {"no memory", [] { throw std::bad_alloc(); },
       std::make_error_code(std::errc::not_enough_memory)},
      {"anything else", [] { throw 7; }, std::make_error_code(std::errc::io_error)},
  };
  auto runtime = runtime_with(1, 1);
  for (const auto& c : cases) {
    std::promise<JobOutcome> outcome;
    std::promise<JobResult<int>> after;
    runtime->spawn([&](std::stop_token stop) {
      outcome.set_value(runtime->execute(stop, c.job));
      after.set_value(runtime->run(stop, [] { return 7; }));
    });
    const JobOutcome failed = outcome.get_future().get();
    EXPECT_FALSE(failed.has_run()) << c.name;
    EXPECT_FALSE(failed.is_stopped()) << c.name;
    ASSERT_NE(failed.failure(), nullptr) << c.name;
    EXPECT_EQ(*failed.failure(), c.error) << c.name;
    auto later = after.get_future().get();
    ASSERT_TRUE(later) << c.name;
    EXPECT_EQ(*later, 7) << c.name;
  }
}

// A step whose own result carries a system error reports a throw as that error.
TEST(Runtime, AThrowingStepWithASystemResultGivesItsError) {
  InlineExecutor here;
  auto result = here.run(std::stop_token{}, []() -> Result<int, std::error_code> {
    throw std::system_error(std::make_error_code(std::errc::no_space_on_device));
  });
  ASSERT_TRUE(result);
  ASSERT_FALSE(*result);
  EXPECT_EQ(result->error(), std::make_error_code(std::errc::no_space_on_device));
}

TEST(Runtime, AThrowingTaskIsReportedAndTheWorkerGoesOn) {
  auto runtime = runtime_with(1, 0);
  testing::internal::CaptureStderr();
  runtime->spawn([](std::stop_token) { throw std::runtime_error("out of luck"); });
  std::promise<void> after;
  runtime->spawn([&](std::stop_token) { after.set_value(); });
  after.get_future().wait();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "background task failed: out of luck\n");
}

// The Nth thread start refused, for every N up to the runtime's thread count: the failure is a
// value, and the threads started before it are stopped and joined (a joinable one left behind
// would end the process).
TEST(Runtime, AThreadThatCannotStartIsAValueAndTheStartedOnesAreJoined) {
  for (int refused = 1; refused <= 4; ++refused) {
    int starts = 0;
    std::atomic<int> running{0};
    const ThreadStart failing_start =
        [&](std::function<void()> body) -> Result<std::thread, std::error_code> {
      if (++starts == refused) {
        return Err{std::make_error_code(std::errc::resource_unavailable_try_again)};
      }
      return start_thread([&running, body = std::move(body)] {
        ++running;
        body();
        --running;
      });
    };
    auto made = make_runtime(2, 2, failing_start);
    ASSERT_FALSE(made) << refused;
    EXPECT_EQ(made.error(), std::make_error_code(std::errc::resource_unavailable_try_again));
    EXPECT_EQ(starts, refused);
    EXPECT_EQ(running, 0) << refused;  // joined, not left running
  }
  int starts = 0;
  auto made = make_runtime(2, 2, [&](std::function<void()> body) {
    ++starts;
    return start_thread(std::move(body));
  });
  ASSERT_TRUE(made);
  EXPECT_EQ(starts, 4);
}

}  // namespace
}  // namespace launcher
