// Hashes one file with the launcher's hashing and prints the time it took, so that the
// bench script can set it against a reference program.
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "core/hash/file_hash.h"
#include "core/hash/sha256.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: hash_bench FILE\n");
    return 2;
  }
  const std::filesystem::path path = argv[1];
  const auto start = std::chrono::steady_clock::now();
  auto state = launcher::hash_file_prefix(path, launcher::WHOLE_FILE);
  if (!state) {
    std::fprintf(stderr, "hash_bench: %s\n", state.error().message().c_str());
    return 1;
  }
  const auto digest = launcher::hex_digest(state->finish());
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%s %.6f\n", digest.c_str(), elapsed.count());
  return 0;
}
