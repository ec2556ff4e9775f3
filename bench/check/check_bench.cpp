// Runs the check phase of an update run over a game folder, as a run does it (the state file
// loaded, every listed file checked on the runtime's blocking pool, the state written twice),
// and prints the time it took and how many files would be downloaded.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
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

  Runtime runtime(1, 1);
  const UpdateEventSink ignore = [](UpdateEvent) {};
  const auto start = std::chrono::steady_clock::now();
  LocalState state = load_state(game_dir);
  auto pending =
      check_local_files(*manifest, state, game_dir, mode, ignore, runtime, std::stop_token{});
  if (!pending) return fail(display_update_error(pending.error()));
  for (int write = 0; write < 2; ++write) {
    if (auto saved = save_state(game_dir, state); !saved) {
      return fail(display_update_error(saved.error()));
    }
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%.6f %zu\n", elapsed.count(), pending->size());
  return 0;
}
