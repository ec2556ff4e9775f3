// Downloads one file with the launcher's download_file, or with the curl command in a child
// process, and prints wall time, CPU time and peak memory, so that the bench script can set the
// two against each other.
//   download_bench launcher URL GAME_DIR PATH SHA256 SIZE
//   download_bench curl URL OUTPUT
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/net/download_file.h"

namespace {

using Clock = std::chrono::steady_clock;

// Adds user and system time; the microsecond parts are summed apart, so 1 s and 250000 us give
// 1.25.
double cpu_seconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

int with_launcher(char** argv) {
  auto url = launcher::Url::parse(argv[2]);
  auto client = launcher::build_http_client();
  if (!url || !client) {
    std::fprintf(stderr, "download_bench: bad URL or no client\n");
    return 1;
  }
  // strtoull stops at the first character that is not a digit, so a SIZE without leading digits
  // becomes 0.
  const launcher::ManifestFile file{argv[4], argv[5], std::strtoull(argv[6], nullptr, 10)};
  launcher::ProgressTracker tracker(
      std::make_shared<const launcher::UpdateEventSink>([](launcher::UpdateEvent) {}), 1,
      file.size);

  // RUSAGE_SELF counts from the start of the process, so the CPU time of the download is the
  // difference of two readings.
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  const auto start = Clock::now();
  auto record = launcher::download_file(*client, *url, argv[3], file, tracker, {});
  const double wall = seconds_since(start);
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  if (!record) {
    std::fprintf(stderr, "download_bench: %s\n",
                 launcher::display_update_error(record.error()).c_str());
    return 1;
  }
  // Peak memory is a high-water mark and cannot be subtracted; the peak before the download is
  // printed beside it instead.
  std::printf("wall=%.3f cpu=%.3f peak_kib=%ld idle_kib=%ld\n", wall,
              cpu_seconds(after) - cpu_seconds(before), after.ru_maxrss, before.ru_maxrss);
  return 0;
}

int with_curl(char** argv) {
  // The clock starts before the fork, so the wall time includes creating the process and loading
  // curl.
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    // With -f an HTTP error such as 404 gives a non-zero exit, which the check below reports.
    // execlp returns only when it fails; _exit then skips the exit handlers and stdio buffers
    // inherited from the parent.
    execlp("curl", "curl", "-s", "-f", "-o", argv[3], argv[2], static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // wait4 reports the usage of this one child, so no earlier reading is needed.
  wait4(child, &status, 0, &usage);
  const double wall = seconds_since(start);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "download_bench: curl failed\n");
    return 1;
  }
  std::printf("wall=%.3f cpu=%.3f peak_kib=%ld\n", wall, cpu_seconds(usage), usage.ru_maxrss);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  // The count includes the program name: 7 is the program, the mode and five arguments.
  if (mode == "launcher" && argc == 7) return with_launcher(argv);
  if (mode == "curl" && argc == 4) return with_curl(argv);
  std::fprintf(stderr,
               "usage: download_bench launcher URL GAME_DIR PATH SHA256 SIZE\n"
               "       download_bench curl URL OUTPUT\n");
  return 2;
}
