#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/tests/temp_dir.h"

// Shell scripts as child processes, for the tests of starting and watching processes.
namespace launcher {

// Writes an executable shell script with `body` and gives its path.
inline std::filesystem::path write_script(const TempDir& dir, const std::filesystem::path& relative,
                                          const std::string& body) {
  const auto path = dir.write(relative, "#!/bin/sh\n" + body + "\n");
  ::chmod(path.c_str(), 0755);
  return path;
}

// Blocks until some child has ended, without reaping it. Each test reaps its own children, so
// the one that ended is the test's.
inline void wait_for_child_end() {
  siginfo_t info{};
  ASSERT_EQ(::waitid(P_ALL, 0, &info, WEXITED | WNOWAIT), 0);
}

inline std::string read_text(const std::filesystem::path& path) {
  std::ostringstream out;
  out << std::ifstream(path).rdbuf();
  return out.str();
}

}  // namespace launcher
