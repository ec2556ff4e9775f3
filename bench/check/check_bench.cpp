// Runs the check phase of an update run over a game folder, as a run does it (the state file
// loaded, every listed file checked on the runtime's blocking pool, the state written twice),
// and prints the seconds it took, the number of files checked and how many would be downloaded.
// Reading and validating the manifest come before the phase and are not timed.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "core/errors/update_error.h"
#include "core/records/json_reader.h"
#include "core/records/state_file.h"
#include "core/runtime/runtime.h"
#include "core/update/check_local_files.h"
#include "core/update/validate_manifest.h"

namespace {

int fail(const std::string& text) {
  std::fprintf(stderr, "check_bench: %s\n", text.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace launcher;
  if (argc != 4 ||
      (std::string_view(argv[3]) != "normal" && std::string_view(argv[3]) != "verify")) {
    std::fprintf(stderr, "usage: check_bench GAME_DIR MANIFEST normal|verify\n");
    return 2;
  }
  const std::filesystem::path game_dir = argv[1];
  const UpdateMode mode =
      std::string_view(argv[3]) == "normal" ? UpdateMode::Normal : UpdateMode::VerifyAll;
  std::ifstream in(argv[2], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  auto manifest = read_manifest(text.str());
  if (!manifest) return fail(manifest.error());
  if (auto valid = validate_manifest(*manifest); !valid) {
    return fail(display_update_error(valid.error()));
  }

  // As in the launcher: the runtime's default threads, the phase as a task on a worker.
  auto runtime = make_runtime();
  if (!runtime) return fail(runtime.error().message());
  std::promise<int> status;
  auto done = status.get_future();
  (*runtime)->spawn([&](std::stop_token stop) {
    const UpdateEventSink ignore = [](UpdateEvent) {};
    const auto start = std::chrono::steady_clock::now();
    LocalState state = load_state(game_dir);
    auto checked = check_local_files(*manifest, state, game_dir, mode, ignore, **runtime, stop);
    if (is_stopped(checked)) return status.set_value(fail("stopped"));
    auto& pending = std::get<0>(checked);
    if (!pending) return status.set_value(fail(display_update_error(pending.error())));
    for (int write = 0; write < 2; ++write) {
      if (auto saved = save_state(game_dir, state); !saved) {
        return status.set_value(fail(display_update_error(saved.error())));
      }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%.6f %zu %zu\n", elapsed.count(), manifest->files.size(), pending->size());
    status.set_value(0);
  });
  return done.get();
}
