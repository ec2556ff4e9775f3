#pragma once

#include <functional>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/result.h"

namespace launcher {

// The stop request came first: the work was left undone.
struct Stopped {
  bool operator==(const Stopped&) const = default;
};

// Work that a stop request may cut short: its own result, or Stopped.
template <class T>
using Stoppable = std::variant<T, Stopped>;

template <class T>
bool is_stopped(const Stoppable<T>& value) {
  return std::holds_alternative<Stopped>(value);
}

// How a blocking job ended: it ran; the stop request came before it started, so it never ran;
// or it threw, its exception given as a system error.
class JobOutcome {
 public:
  static JobOutcome ran() { return JobOutcome(std::monostate{}); }
  static JobOutcome stopped() { return JobOutcome(Stopped{}); }
  static JobOutcome failed(std::error_code error) { return JobOutcome(error); }

  bool has_run() const { return std::holds_alternative<std::monostate>(end_); }
  explicit operator bool() const { return has_run(); }
  bool is_stopped() const { return std::holds_alternative<Stopped>(end_); }
  // The error of a job that threw; null otherwise.
  const std::error_code* failure() const { return std::get_if<std::error_code>(&end_); }

 private:
  explicit JobOutcome(std::variant<std::monostate, Stopped, std::error_code> end)
      : end_(std::move(end)) {}

  std::variant<std::monostate, Stopped, std::error_code> end_;
};

// Runs `job` on this thread; a throw becomes a failed outcome.
JobOutcome run_job(const std::function<void()>& job) noexcept;

template <class T>
inline constexpr bool is_system_result = false;
template <class T>
inline constexpr bool is_system_result<Result<T, std::error_code>> = true;

// The value of a job that ran, or how it did not.
template <class R>
class JobResult {
 public:
  JobResult(R value) : v_(std::in_place_index<0>, std::move(value)) {}
  // `outcome` is not a run one.
  explicit JobResult(const JobOutcome& outcome) {
    if (const auto* error = outcome.failure()) v_.template emplace<2>(*error);
  }

  explicit operator bool() const { return v_.index() == 0; }
  R& operator*() & { return std::get<0>(v_); }
  R&& operator*() && { return std::get<0>(std::move(v_)); }
  R* operator->() { return &std::get<0>(v_); }
  bool is_stopped() const { return v_.index() == 1; }
  // The error of a job that threw; null otherwise.
  const std::error_code* failure() const { return std::get_if<2>(&v_); }

 private:
  std::variant<R, Stopped, std::error_code> v_{std::in_place_index<1>};
};

}  // namespace launcher
