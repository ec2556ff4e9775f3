#include <gtest/gtest.h>

#include <string>

#include "core/platform/platform.h"
#include "core/platform/win32_long_path.h"
#include "core/tests/temp_dir.h"
#include "core/tests/win32_child.h"

namespace launcher::platform {
namespace {

namespace fs = std::filesystem;

// Windows refuses paths from MAX_PATH characters on (folders from 248) unless they have the
// extended prefix; Wine takes them without it, so the prefixing itself is what is checked.
struct Case {
  const char* name;
  std::wstring path;
  std::wstring expected;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

const std::wstring LONG_NAME(300, L'a');

class SystemPath : public testing::TestWithParam<Case> {};

TEST_P(SystemPath, GivesLongPathsTheExtendedPrefix) {
  EXPECT_EQ(system_path(GetParam().path), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SystemPath,
    testing::Values(Case{"AShortPathStaysAsItIs", L"C:/Gry/a/../Vyre.exe", L"C:/Gry/a/../Vyre.exe"},
                    Case{"ALongDrivePathGetsThePrefix", L"C:\\Gry\\" + LONG_NAME,
                         L"\\\\?\\C:\\Gry\\" + LONG_NAME},
                    Case{"ALongPathIsResolvedAsTheSystemWouldFirst", L"C:/Gry/./x/../" + LONG_NAME,
                         L"\\\\?\\C:\\Gry\\" + LONG_NAME},
                    Case{"ALongSharePathGetsTheSharePrefix", L"\\\\server\\share\\" + LONG_NAME,
                         L"\\\\?\\UNC\\server\\share\\" + LONG_NAME},
                    Case{"AnExtendedPathStaysAsItIs", L"\\\\?\\C:\\Gry\\.\\" + LONG_NAME,
                         L"\\\\?\\C:\\Gry\\.\\" + LONG_NAME},
                    Case{"ADevicePathStaysAsItIs", L"\\\\.\\C:\\" + LONG_NAME,
                         L"\\\\.\\C:\\" + LONG_NAME}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LongPath, ALongRelativePathIsTakenFromTheCurrentFolder) {
  const std::wstring expected = L"\\\\?\\" + (fs::current_path() / LONG_NAME).native();
  EXPECT_EQ(system_path(LONG_NAME), expected);
}

// The file steps of the platform layer on a file 300 characters below the temporary folder.
TEST(LongPath, FileStepsWorkOnALongPath) {
  TempDir dir;
  const auto folder = dir.path() / std::wstring(120, L'f') / std::wstring(120, L'g');
  fs::create_directories(system_path(folder));
  const auto file = folder / (std::wstring(80, L'h') + L".bin");
  ASSERT_GT(file.native().size(), 300u);

  ASSERT_TRUE(write_whole_file(file, "long").has_value());
  const auto metadata = file_metadata(file);
  ASSERT_TRUE(metadata.has_value());
  EXPECT_EQ(metadata->size, 4u);
  EXPECT_TRUE(ReadFile::open(file).has_value());
  EXPECT_TRUE(file_identity(file).has_value());
  const auto copy = folder / (std::wstring(80, L'i') + L".bin");
  ASSERT_TRUE(copy_file_replacing(file, copy).has_value());
  EXPECT_EQ(read_text(system_path(copy)), "long");
  EXPECT_TRUE(remove_tree(dir.path() / std::wstring(120, L'f')).has_value());
  EXPECT_FALSE(fs::exists(system_path(folder)));
}

}  // namespace
}  // namespace launcher::platform
