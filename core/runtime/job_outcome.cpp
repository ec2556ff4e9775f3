/*
 * Maps each exception a job throws to an error code, since one escaping the noexcept function
 * would terminate the program.
 */
#include "core/runtime/job_outcome.h"

#include <exception>
#include <new>

namespace launcher {

JobOutcome run_job(const std::function<void()>& job) noexcept {
  try {
    job();
    return JobOutcome::ran();
  } catch (const std::system_error& e) {  // std::filesystem's errors among them
    return JobOutcome::failed(e.code());
  } catch (const std::bad_alloc&) {
    return JobOutcome::failed(std::make_error_code(std::errc::not_enough_memory));
  } catch (...) {
    // An empty `job` ends here too: calling it throws std::bad_function_call.
    return JobOutcome::failed(std::make_error_code(std::errc::io_error));
  }
}

}  // namespace launcher
