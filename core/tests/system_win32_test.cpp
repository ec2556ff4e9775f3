/*
 * Exercises the platform layer against the real Windows API: environment, languages, command line,
 * folder text, file replacement, tree removal and error codes. Much of it concerns files that are
 * in use: a test opens a handle with limited sharing, runs the operation, then checks both the
 * error and what is left on disk. Short holds are made by a helper thread that closes its handle
 * after a set time, so those tests depend on timing. Environment variables are changed for the
 * process and unset when their scope ends.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "core/platform/files_win32.h"
#include "core/platform/platform.h"
#include "core/platform/win32_error.h"
#include "core/tests/temp_dir.h"

namespace launcher::platform {
namespace {

namespace fs = std::filesystem;

// Sets (or, with null, unsets) a variable for one scope.
class ScopedVariable {
 public:
  // Only the pointer to the name is kept, so the name must outlive the object; the string literals
  // used here do.
  ScopedVariable(const wchar_t* name, const wchar_t* value) : name_(name) {
    ::SetEnvironmentVariableW(name, value);
  }
  // A copy's destructor would unset the variable while the first object is still in scope.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;
  ~ScopedVariable() { ::SetEnvironmentVariableW(name_, nullptr); }

 private:
  const wchar_t* name_;
};

TEST(SystemWin32, EnvironmentTellsEmptyFromUnsetAndNeedsValidUnicode) {
  // 0xD800 is half of a surrogate pair. Windows accepts it in a variable, but it has no UTF-8
  // form, so the text call gives nullopt while the native call returns it unchanged.
  const wchar_t lone_surrogate[] = {L'a', wchar_t(0xD800), L'\0'};
  ScopedVariable a(L"LAUNCHER_TEST_A", L"za\u017C\u00F3\u0142\u0107");
  ScopedVariable b(L"LAUNCHER_TEST_B", lone_surrogate);
  ScopedVariable c(L"LAUNCHER_TEST_C", L"");
  ScopedVariable d(L"LAUNCHER_TEST_D", nullptr);
  EXPECT_EQ(environment_text("LAUNCHER_TEST_A"), "za\u017C\u00F3\u0142\u0107");
  EXPECT_EQ(environment_text("LAUNCHER_TEST_B"), std::nullopt);
  EXPECT_EQ(environment_native("LAUNCHER_TEST_B"), std::wstring(lone_surrogate));
  EXPECT_EQ(environment_native("LAUNCHER_TEST_C"), std::wstring());
  EXPECT_EQ(environment_text("LAUNCHER_TEST_C"), "");
  EXPECT_EQ(environment_native("LAUNCHER_TEST_D"), std::nullopt);
}

// Through the real GetUserPreferredUILanguages. Wine takes the user's language from the locale,
// so CTest also runs this under pl_PL.UTF-8 with LAUNCHER_TEST_EXPECT_LANGUAGE=pl-PL.
TEST(SystemWin32, PreferredLanguagesAreLanguageNames) {
  const auto names = preferred_ui_languages();
  ASSERT_FALSE(names.empty());
  for (const auto& name : names) {
    EXPECT_GE(name.size(), 2u) << name;
    // These characters belong to POSIX locale names: "pl_PL.UTF-8" would fail at the underscore,
    // "pl-PL" passes.
    EXPECT_EQ(name.find_first_of("_.@ "), std::string::npos) << name;
  }
  // Without this variable just the shape of the names is checked, since the user's language
  // differs between machines.
  if (const auto expected = environment_text("LAUNCHER_TEST_EXPECT_LANGUAGE")) {
    EXPECT_EQ(names.front(), *expected);
  }
}

TEST(SystemWin32, RunningExecutableAndCommandLine) {
  const auto path = running_executable_path();
  ASSERT_TRUE(path);
  EXPECT_TRUE(path->is_absolute());
  EXPECT_EQ(path->filename(), "system_test.exe");
  EXPECT_TRUE(fs::is_regular_file(*path));
  // CTest starts each test with its filter; argc and argv are not used.
  const auto arguments = command_line_arguments(0, nullptr);
  // The second argument is CTest's filter, so this fails when the program is started by hand
  // without one.
  ASSERT_GE(arguments.size(), 2u);
  // The first argument may spell the path differently, relative for instance, so the files are
  // compared rather than the text.
  EXPECT_TRUE(fs::equivalent(arguments[0], *path)) << arguments[0];
  EXPECT_TRUE(arguments[1].native().starts_with(L"--gtest_filter=")) << arguments[1];
}

TEST(FolderTextWin32, AbsoluteAsWindowsDefinesIt) {
  struct Case {
    const char* name;
    const char* text;
    bool absolute;
  };
  // Absolute means a drive letter, a colon and a slash of either kind, or two leading slashes.
  // "C:Games" depends on the current folder of drive C, and "\Games" and "/home/player/Games" on
  // the current drive, so none of them names one fixed place.
  const Case cases[] = {
      {"drive", "C:\\Games", true},
      {"drive with slash", "d:/Games", true},
      {"unc", "\\\\server\\share", true},
      {"device", "\\\\?\\C:\\Games", true},
      {"two slashes", "//server/x", true},
      {"drive relative", "C:Games", false},
      {"other drive relative", "D:Games", false},
      {"rooted", "\\Games", false},
      {"relative", "Games", false},
      {"drive only", "C:", false},
      {"digit drive", "1:\\x", false},
      {"empty", "", false},
      {"posix", "/home/player/Games", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_absolute_folder_text(c.text), c.absolute) << c.name;
}

TEST(FolderTextWin32, DefaultGamesFolderOnTheSystemDrive) {
  {
    ScopedVariable drive(L"SystemDrive", L"E:");
    EXPECT_EQ(default_games_folder(), "E:\\Games");
  }
  {
    ScopedVariable drive(L"SystemDrive", nullptr);
    EXPECT_EQ(default_games_folder(), "C:\\Games");
  }
  // A value that is set but is not valid Unicode falls back to C: just as an unset one does.
  const wchar_t lone_surrogate[] = {wchar_t(0xD800), L':', L'\0'};
  ScopedVariable drive(L"SystemDrive", lone_surrogate);
  EXPECT_EQ(default_games_folder(), "C:\\Games");
}

TEST(FilesWin32, CopyReplaces) {
  TempDir dir;
  const auto from = dir.write("a", "new");
  const auto to = dir.write("b", "old old");
  ASSERT_TRUE(copy_file_replacing(from, to));
  EXPECT_EQ(file_metadata(to)->size, 3u);
  EXPECT_TRUE(is_not_found(copy_file_replacing(dir.path() / "missing", to).error()));

  // The install copies the running executable, which the system holds open.
  const auto exe = running_executable_path();
  ASSERT_TRUE(exe);
  const auto copy = dir.path() / "copy.exe";
  ASSERT_TRUE(copy_file_replacing(*exe, copy));
  EXPECT_EQ(file_metadata(copy)->size, file_metadata(*exe)->size);

  // A target that another program holds without sharing is left as it was.
  const HANDLE held = ::CreateFileW(to.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  // Share mode 0 refuses other openers, even those that want to read.
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // The result is stored and the handle closed before the assertions, because a failing ASSERT
  // returns at once and an open handle would keep TempDir from removing its folder.
  const auto refused = copy_file_replacing(*exe, to);
  ::CloseHandle(held);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().value(), ERROR_SHARING_VIOLATION) << refused.error().message();
  EXPECT_EQ(file_metadata(to)->size, 3u);
}

TEST(FilesWin32, RemoveTreeRemovesEverythingBelow) {
  TempDir dir;
  dir.write("Cache/a.bin", "a");
  dir.write("Cache/sub/deeper/b.bin", "b");
  // A folder with no files in it, to show that removal does not depend on finding one.
  fs::create_directories(dir.path() / "Cache" / "empty");
  ASSERT_TRUE(remove_tree(dir.path() / "Cache"));
  EXPECT_FALSE(fs::exists(dir.path() / "Cache"));
}

TEST(FilesWin32, RemoveTreeRemovesLinksAsLinks) {
  TempDir dir;
  const auto outside = dir.write("outside/keep.bin", "keep");
  fs::create_directories(dir.path() / "Cache");
  std::error_code ec;
  fs::create_directory_symlink(dir.path() / "outside", dir.path() / "Cache" / "folder link", ec);
  // The second link is tried only if the first succeeded, so ec keeps the first failure. Windows
  // may refuse symbolic links to ordinary users, hence the skip.
  if (!ec) fs::create_symlink(outside, dir.path() / "Cache" / "file link", ec);
  if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
  ASSERT_TRUE(remove_tree(dir.path() / "Cache"));
  EXPECT_FALSE(fs::exists(dir.path() / "Cache"));
  // Following either link instead of removing it would have deleted this file outside the tree.
  EXPECT_TRUE(fs::exists(outside));
}

// Only name-surrogate reparse points are links. A folder of a cloud-synchronised tree (OneDrive
// marks its folders so) is a folder whose contents go, not a link that would stop the removal.
TEST(FilesWin32, OnlySymbolicLinksAndJunctionsAreLinks) {
  // Both inputs matter: the reparse attribute must be set and the tag must be that of a link. The
  // archive row with the symlink tag is a link to a file; the cloud and dedup rows have the
  // attribute but hold ordinary content.
  const struct {
    DWORD attributes;
    DWORD tag;
    bool link;
  } cases[] = {
      {FILE_ATTRIBUTE_DIRECTORY, 0, false},
      {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, IO_REPARSE_TAG_SYMLINK, true},
      {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, IO_REPARSE_TAG_MOUNT_POINT, true},
      {FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_REPARSE_POINT, IO_REPARSE_TAG_SYMLINK, true},
      {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, IO_REPARSE_TAG_CLOUD_7, false},
      {FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_REPARSE_POINT, IO_REPARSE_TAG_DEDUP, false},
      // Without the attribute the find data's tag field means nothing.
      {FILE_ATTRIBUTE_DIRECTORY, IO_REPARSE_TAG_SYMLINK, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_link_entry(c.attributes, c.tag), c.link) << c.attributes << " " << c.tag;
  }
}

TEST(FilesWin32, RemoveTreeRefusesAFileAndStopsAtAFileInUse) {
  TempDir dir;
  const auto file = dir.write("Cache", "not a folder");
  const auto refused = remove_tree(file);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), win32_error(ERROR_DIRECTORY));
  // A refused file must not look like a missing folder, or a caller could take the removal as
  // already done.
  EXPECT_FALSE(is_not_found(refused.error()));
  EXPECT_TRUE(fs::exists(file));
  EXPECT_TRUE(is_not_found(remove_tree(dir.path() / "missing").error()));

  // A file held open without delete sharing, as a running game holds its files.
  const auto held = dir.write("Held/Cache/in use.bin", "x");
  dir.write("Held/Cache/other.bin", "y");
  const HANDLE open = ::CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
  // FILE_SHARE_READ leaves out delete sharing, so the system refuses to delete this file while the
  // handle is open.
  ASSERT_NE(open, INVALID_HANDLE_VALUE);
  const auto failed = remove_tree(dir.path() / "Held" / "Cache");
  ::CloseHandle(open);
  ASSERT_FALSE(failed);
  EXPECT_FALSE(is_not_found(failed.error()));
  // Nothing is checked about other.bin: a removal that stops part way may already have deleted it.
  EXPECT_TRUE(fs::exists(held));
}

// Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an empty
// string, so comparing with the expected text still fails.
std::string text_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Holds a file open without write or delete sharing, as a virus scanner might, and lets go of
// it after `ms` milliseconds (or at the end of its scope).
class BriefHolder {
 public:
  BriefHolder(const fs::path& file, DWORD ms)
      : handle_(::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr)),
        releaser_([this, ms] {
          ::Sleep(ms);
          release();
        }) {
    // The ASSERT macros return from the function and cannot be used in a constructor, so a failed
    // open is recorded and the test goes on.
    EXPECT_NE(handle_, INVALID_HANDLE_VALUE);
  }
  BriefHolder(const BriefHolder&) = delete;
  BriefHolder& operator=(const BriefHolder&) = delete;
  // Joining waits out the rest of the `ms` milliseconds, even when the step has finished early.
  // Afterwards the handle is closed, and a joinable std::thread is not destroyed, which would end
  // the program.
  ~BriefHolder() { releaser_.join(); }

 private:
  void release() { ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)); }
  // Must stay declared before releaser_: members are initialised in declaration order, so the file
  // is already open when the thread starts its countdown.
  HANDLE handle_;
  std::thread releaser_;
};

// What `step` gives while another process holds `file` for `ms` milliseconds.
SysResult<void> while_held(const fs::path& file, DWORD ms,
                           const std::function<SysResult<void>()>& step) {
  // The holder lives until the step's result has been made, and its destructor then waits for the
  // release. The file is therefore free again when the caller sees the result.
  BriefHolder holder(file, ms);
  return step();
}

// Through the platform layer rather than std::filesystem, whose mingw build reports every
// refusal as "Permission denied": the error is the system's own, with its text.
TEST(FilesWin32, ReplaceFileWaitsOutABriefHolderAndGivesTheSystemsError) {
  TempDir dir;
  const auto target = dir.write("state.json", "old");
  const auto source = dir.write("new.tmp", "new");
  // The two holds bracket how long replace_file keeps trying: it must outlast 60 ms here but give
  // up before the 1000 ms below. Changing its retry time beyond either bound breaks this test.
  const auto replaced = while_held(target, 60, [&] { return replace_file(source, target); });
  ASSERT_TRUE(replaced) << replaced.error().message();
  EXPECT_EQ(text_of(target), "new");

  // Held longer, as by a running game.
  const auto newer = dir.write("newer.tmp", "newer");
  const auto refused = while_held(target, 1000, [&] { return replace_file(newer, target); });
  ASSERT_FALSE(refused);
  // The refusal has to count as a denied permission. ERROR_SHARING_VIOLATION does not, as the
  // table in ErrorKindsOfTheWindowsCodes shows, so that code would fail here.
  EXPECT_TRUE(is_permission_denied(refused.error()));
  EXPECT_EQ(refused.error().category(), win32_category());
  EXPECT_EQ(refused.error().message(), win32_category().message(refused.error().value()));
  // The failed replacement leaves the content of the first, successful one.
  EXPECT_EQ(text_of(target), "new");

  const auto missing = replace_file(dir.path() / "missing.tmp", target);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), win32_error(ERROR_FILE_NOT_FOUND));
}

// The install copy and the removal of the downloaded launcher.
TEST(FilesWin32, CopyAndRemoveWaitOutABriefHolder) {
  TempDir dir;
  const auto target = dir.write("install/launcher.exe", "old");
  const auto source = dir.write("launcher.exe", "new");
  const auto copied = while_held(target, 60, [&] { return copy_file_replacing(source, target); });
  ASSERT_TRUE(copied) << copied.error().message();
  EXPECT_EQ(text_of(target), "new");
  const auto removed = while_held(target, 60, [&] { return remove_file(target); });
  ASSERT_TRUE(removed) << removed.error().message();
  EXPECT_FALSE(fs::exists(target));
  // Removing a missing file succeeds, unlike remove_tree, which reports a missing folder as not
  // found.
  EXPECT_TRUE(remove_file(target));  // already gone
}

TEST(FilesWin32, RemoveTreeClearsReadOnlyEntries) {
  TempDir dir;
  const auto file = dir.write("Cache/sub/locked.bin", "x");
  // Windows refuses to delete a read-only file, so the removal has to clear the attribute first.
  // The folder gets it as well, because removing a directory is refused in the same way.
  ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(::SetFileAttributesW(file.parent_path().c_str(),
                                   FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY));
  const auto removed = remove_tree(dir.path() / "Cache");
  ASSERT_TRUE(removed) << removed.error().message();
  EXPECT_FALSE(fs::exists(dir.path() / "Cache"));
}

TEST(FilesWin32, ErrorKindsOfTheWindowsCodes) {
  // Codes in neither column have to stay distinct: ERROR_DIRECTORY means something else is there,
  // ERROR_SHARING_VIOLATION a file in use and ERROR_DISK_FULL a lack of space.
  const struct {
    DWORD code;
    bool not_found;
    bool denied;
  } cases[] = {
      {ERROR_FILE_NOT_FOUND, true, false},
      {ERROR_PATH_NOT_FOUND, true, false},
      {ERROR_INVALID_DRIVE, true, false},
      {ERROR_BAD_NETPATH, true, false},
      {ERROR_BAD_NET_NAME, true, false},
      {ERROR_ACCESS_DENIED, false, true},
      {WSAEACCES, false, true},
      {ERROR_WRITE_PROTECT, false, true},
      {ERROR_DIRECTORY, false, false},
      {ERROR_SHARING_VIOLATION, false, false},
      {ERROR_DISK_FULL, false, false},
  };
  for (const auto& c : cases) {
    // Each code is tried in the project's own category and in the standard system one, since
    // errors can come from the platform layer or from the standard library.
    for (const std::error_code error :
         {win32_error(c.code), std::error_code(static_cast<int>(c.code), std::system_category())}) {
      EXPECT_EQ(is_not_found(error), c.not_found) << c.code;
      EXPECT_EQ(is_permission_denied(error), c.denied) << c.code;
    }
  }
  EXPECT_TRUE(is_not_found(std::make_error_code(std::errc::no_such_file_or_directory)));
  EXPECT_TRUE(is_permission_denied(std::make_error_code(std::errc::read_only_file_system)));
  EXPECT_FALSE(is_permission_denied({}));
  // The system's own text, without the line end it comes with.
  const std::string text = win32_error(ERROR_FILE_NOT_FOUND).message();
  // Checked before back() below, which is undefined on an empty string.
  EXPECT_FALSE(text.empty());
  EXPECT_NE(text.back(), '\n');
}

}  // namespace
}  // namespace launcher::platform
