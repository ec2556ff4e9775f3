#include <gtest/gtest.h>

#include "core/platform/platform.h"
#include "core/platform/win32_write_opening.h"
#include "core/tests/temp_dir.h"
#include "core/tests/win32_child.h"

namespace launcher::platform {
namespace {

// Windows refuses CREATE_ALWAYS and TRUNCATE_EXISTING with plain attributes over an existing
// hidden or system file (access denied); Wine allows them, so only the way of opening shows it.
TEST(WriteFileWin32, NeverOverwritesByDispositionWhichWindowsRefusesOverAHiddenOrSystemFile) {
  for (const auto mode : {WriteFile::Mode::Truncate, WriteFile::Mode::Append}) {
    const WriteOpening how = write_opening(mode);
    EXPECT_EQ(how.disposition, static_cast<DWORD>(OPEN_ALWAYS));
    EXPECT_EQ(how.truncate, mode == WriteFile::Mode::Truncate);
  }
}

TEST(WriteFileWin32, RewritesAHiddenSystemFileWholeAndLeavesItsAttributes) {
  TempDir dir;
  const auto path = dir.write("launcher.lnk", "the longer old contents");
  const DWORD marked = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  ASSERT_TRUE(::SetFileAttributesW(path.c_str(), marked));
  ASSERT_TRUE(write_whole_file(path, "new").has_value());
  EXPECT_EQ(read_text(path), "new");
  EXPECT_EQ(::GetFileAttributesW(path.c_str()) & marked, marked);
  ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
}  // namespace launcher::platform
