#pragma once

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/platform/platform.h"

// The test child program (win32_child.cpp), for the tests of the Win32 layer.
namespace launcher {

// The child, built next to the test programs.
inline std::filesystem::path child_exe() {
  wchar_t own[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, own, MAX_PATH);
  return std::filesystem::path(own).parent_path() / "launcher_test_child.exe";
}

// Sets LAUNCHER_TEST_CHILD, the child's orders when it gets no arguments, for one scope.
class ChildOrders {
 public:
  explicit ChildOrders(const wchar_t* orders) {
    ::SetEnvironmentVariableW(L"LAUNCHER_TEST_CHILD", orders);
  }
  ChildOrders(const ChildOrders&) = delete;
  ChildOrders& operator=(const ChildOrders&) = delete;
  ~ChildOrders() { ::SetEnvironmentVariableW(L"LAUNCHER_TEST_CHILD", nullptr); }
};

// Polls until `process` has ended (a few seconds at most) and gives its exit code.
inline std::uint32_t wait_exit(platform::Process& process) {
  for (int i = 0; i < 2000; ++i) {
    auto exit = process.poll_exit();
    EXPECT_TRUE(exit.has_value());
    if (!exit) return 0xFFFFFFFFu;
    if (*exit) return **exit;
    ::Sleep(5);
  }
  ADD_FAILURE() << "the child did not end";
  return 0xFFFFFFFFu;
}

inline std::string read_text(const std::filesystem::path& path) {
  std::ostringstream out;
  out << std::ifstream(path, std::ios::binary).rdbuf();
  return out.str();
}

}  // namespace launcher
