#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <string>

#include "core/selfupdate/same_location.h"
#include "core/tests/temp_dir.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;

std::wstring upper_case(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
  return text;
}

fs::path short_form(const fs::path& path) {
  wchar_t text[MAX_PATH] = {};
  const DWORD length = ::GetShortPathNameW(path.c_str(), text, MAX_PATH);
  EXPECT_GT(length, 0u);
  EXPECT_LT(length, static_cast<DWORD>(MAX_PATH));
  return fs::path(text);
}

// The install flow's "already runs from there" test: Windows opens a path in any letter case
// and by its short name, which the paths' text alone does not show.
TEST(SameLocationWin32, TheFileThatWindowsOpensDecides) {
  TempDir dir;
  const auto file = dir.write(fs::path(L"Les Vastiers gra") / L"launcher.exe", "x");
  const auto other = dir.write(fs::path(L"Inna gra") / L"launcher.exe", "x");
  const auto short_path = short_form(file);
  ASSERT_NE(short_path, file);

  EXPECT_TRUE(same_location(file, fs::path(upper_case(file.native()))));
  EXPECT_TRUE(same_location(file, short_path));
  EXPECT_TRUE(same_location(short_path, fs::path(upper_case(file.native()))));
  EXPECT_TRUE(same_location(
      file, dir.path() / L"Inna gra" / L".." / L"Les Vastiers gra" / L"launcher.exe"));
  EXPECT_FALSE(same_location(file, other));
  EXPECT_FALSE(same_location(file, file.parent_path()));
  EXPECT_FALSE(same_location(dir.path() / L"missing", dir.path() / L"missing"));
}

}  // namespace
}  // namespace launcher
