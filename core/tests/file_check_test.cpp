/*
 * Exercises check_local_file, which uses a file's length, its modification time and a stored
 * record to tell whether the file is current or must be downloaded, and hashes it when the record
 * does not settle that. The fixture writes data/a.pak into a temporary folder with a fixed time,
 * so that a test can build the record that fits it exactly. Wrong content of the right length and
 * time shows that nothing was read; a file without permissions shows that nothing was opened.
 */
#include "core/hash/file_check.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "core/errors/update_error.h"
#include "core/hash/sha256.h"
#include "core/tests/temp_dir.h"

namespace launcher {
namespace {

std::string sha_of(std::string_view bytes) {
  Sha256 state;
  state.update(std::as_bytes(std::span(bytes)));
  return hex_digest(state.finish());
}

// Twenty bytes. "game data, version 2" is just as long, so only a hash can tell the two apart.
const std::string CONTENT = "game data, version 1";
// Must stay below CONTENT: constants in one file are initialised in the order they are written.
const std::string CONTENT_SHA = sha_of(CONTENT);

ManifestFile listed(std::string hash = CONTENT_SHA, std::uint64_t size = CONTENT.size()) {
  return ManifestFile{"data/a.pak", std::move(hash), size};
}

// A failed assertion ends only this helper; the calling test goes on with the failure recorded.
void set_mtime(const std::filesystem::path& path, std::int64_t seconds, long nanos) {
  // The first entry is the access time, the second the modification time.
  const struct timespec times[2] = {{seconds, nanos}, {seconds, nanos}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Root reads any file whatever its mode; while this lives the thread has no such override,
// so a mode of 000 really denies the open.
class NoAccessOverride {
 public:
  // Clears the two bits in the effective set only. The permitted set keeps them, which is what
  // lets the destructor raise them again. If either call fails, active_ stays false and there is
  // nothing to restore.
  NoAccessOverride() {
    // Version 3 passes the capabilities as two 32-bit halves, hence the arrays of two. The
    // header's pid stays 0, which means the calling thread.
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    // Both capabilities have numbers below 32, so their bits are in the first half.
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    active_ = ::syscall(SYS_capset, &header_, lowered) == 0;
  }
  // A copy would restore the saved capabilities a second time, at a moment of its own.
  NoAccessOverride(const NoAccessOverride&) = delete;
  NoAccessOverride& operator=(const NoAccessOverride&) = delete;
  ~NoAccessOverride() {
    if (active_) ::syscall(SYS_capset, &header_, saved_);
  }
  bool active() const { return active_; }

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool active_ = false;
};

class CheckLocalFile : public ::testing::Test {
 protected:
  // Sets the same time on each call, so writing other content of equal length leaves size and time
  // as a record knows them.
  std::filesystem::path write(std::string_view bytes) {
    const auto path = dir_.write("data/a.pak", bytes);
    set_mtime(path, 1'700'000'000, 123'456'789);
    return path;
  }
  // The time set by write(), in nanoseconds since 1970: 1,700,000,000 s times 10^9, plus
  // 123,456,789.
  static constexpr std::uint64_t MTIME = 1'700'000'000'123'456'789u;

  // An unreadable file: opening it fails, also for root while `no_override_` lives.
  void make_unreadable(const std::filesystem::path& path) {
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    no_override_.emplace();
    if (::geteuid() == 0 && !no_override_->active()) {
      // The skip returns from this helper alone, so callers test IsSkipped() and return
      // themselves.
      GTEST_SKIP() << "cannot drop root's file access override";
    }
  }

  TempDir dir_;
  // Declared after dir_ and so destroyed before it: the thread has its capabilities back by the
  // time dir_ goes.
  std::optional<NoAccessOverride> no_override_;
};

// A failed check gives false, so an I/O error cannot pass for a download.
bool needs_download(const Result<FileCheck>& check) {
  return check && std::holds_alternative<FileCheck::NeedsDownload>(check->value);
}

TEST_F(CheckLocalFile, AbsentFolderOrWrongLengthNeedsDownloadUnopened) {
  // Agrees with the manifest entry in every field, yet must not save a file whose length on disk
  // is 19 or 21 instead of 20.
  const auto right_record = FileRecord{CONTENT.size(), MTIME, CONTENT_SHA};
  const struct {
    const char* name;
    std::string bytes;  // empty with `folder` false: no file at all
    bool folder;
  } cases[] = {
      {"missing", "", false},
      {"folder", "", true},
      {"one byte short", CONTENT.substr(1), false},
      {"one byte long", CONTENT + "x", false},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const auto path = dir.path() / "a.pak";
    if (c.folder) std::filesystem::create_directories(path / "inner");
    if (!c.bytes.empty()) {
      dir.write("a.pak", c.bytes);
      // Unreadable, so an open would show up as an error.
      make_unreadable(path);
      if (IsSkipped()) return;
    }
    EXPECT_TRUE(needs_download(check_local_file(path, listed(), nullptr))) << c.name;
    EXPECT_TRUE(needs_download(check_local_file(path, listed(), &right_record))) << c.name;
    // Gives the capabilities back before this round's folder is destroyed and the next one is
    // filled.
    no_override_.reset();
  }
}

// The length fits and there is no record, so the check has to open the file and meets the denied
// permission.
TEST_F(CheckLocalFile, UnreadableFileOfTheRightLengthIsAnIoErrorWithItsPath) {
  const auto path = write(CONTENT);
  make_unreadable(path);
  if (IsSkipped()) return;
  const auto check = check_local_file(path, listed(), nullptr);
  ASSERT_FALSE(check);
  const auto* io = check.error().get_if<UpdateError::Io>();
  ASSERT_NE(io, nullptr);
  EXPECT_EQ(io->path, path);
  EXPECT_EQ(io->source, std::errc::permission_denied);
}

// Here the check gets the folder and finds the file by the entry's own path, data/a.pak. It must
// give the same results as the check by full path, with a record and without one.
TEST_F(CheckLocalFile, InTheGameFolderTheFileGoesByItsManifestPath) {
  const auto path = write(CONTENT);
  platform::FolderFiles game_files(dir_.path());
  const FileRecord stored{CONTENT.size(), MTIME, CONTENT_SHA};
  const auto kept = check_local_file(game_files, listed(), &stored);
  ASSERT_TRUE(kept);
  ASSERT_NE(kept->record(), nullptr);
  EXPECT_EQ(*kept->record(), stored);
  const auto hashed = check_local_file(game_files, listed(), nullptr);
  ASSERT_TRUE(hashed);
  ASSERT_NE(hashed->record(), nullptr);
  EXPECT_EQ(*hashed->record(), stored);
  EXPECT_TRUE(
      needs_download(check_local_file(game_files, {"data/b.pak", CONTENT_SHA, 20}, nullptr)));

  // The error names the local path, as the check of that path does.
  make_unreadable(path);
  if (IsSkipped()) return;
  const auto failed = check_local_file(game_files, listed(), nullptr);
  ASSERT_FALSE(failed);
  const auto* io = failed.error().get_if<UpdateError::Io>();
  ASSERT_NE(io, nullptr);
  EXPECT_EQ(io->path, path);
  EXPECT_EQ(io->source, std::errc::permission_denied);
}

TEST_F(CheckLocalFile, MatchingRecordIsKeptWithoutReading) {
  // This content has another hash, so a current result can only come from the record.
  const auto path = write("game data, version 2");  // same length, other content
  const FileRecord stored{CONTENT.size(), MTIME, CONTENT_SHA};
  auto check = check_local_file(path, listed(), &stored);
  ASSERT_TRUE(check);
  ASSERT_NE(check->record(), nullptr);
  EXPECT_EQ(*check->record(), stored);

  // Not even opened: an unreadable file passes the same way.
  make_unreadable(path);
  if (IsSkipped()) return;
  check = check_local_file(path, listed(), &stored);
  ASSERT_TRUE(check);
  EXPECT_TRUE(check->is_current());
}

// Each stored record is wrong in one field, or absent, and the result must be a fresh record. The
// upper-case hash is not handed back as it stands: the returned record has the spelling of
// CONTENT_SHA.
TEST_F(CheckLocalFile, WithoutAMatchingRecordTheFileIsHashed) {
  const auto path = write(CONTENT);
  const FileRecord fresh{CONTENT.size(), MTIME, CONTENT_SHA};
  std::string upper = CONTENT_SHA;
  // toupper is undefined for negative values, which a plain char may hold.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));

  const struct {
    const char* name;
    std::optional<FileRecord> stored;
  } cases[] = {
      {"no record (verify all)", std::nullopt},
      {"upper-case hash", FileRecord{CONTENT.size(), MTIME, upper}},
      {"other hash", FileRecord{CONTENT.size(), MTIME, sha_of("other")}},
      {"other size", FileRecord{CONTENT.size() + 1, MTIME, CONTENT_SHA}},
      {"older time (touched since)", FileRecord{CONTENT.size(), MTIME - 1, CONTENT_SHA}},
  };
  for (const auto& c : cases) {
    const auto check = check_local_file(path, listed(), c.stored ? &*c.stored : nullptr);
    ASSERT_TRUE(check) << c.name;
    ASSERT_NE(check->record(), nullptr) << c.name;
    EXPECT_EQ(*check->record(), fresh) << c.name;
  }

  // Hashing catches changed content that a record would have let through.
  write("game data, version 2");
  EXPECT_TRUE(needs_download(check_local_file(path, listed(), nullptr)));
}

// The old time rules the record out, but the content still fits. The new record carries
// 1,750,000,000 s and 5 ns as one number of nanoseconds.
TEST_F(CheckLocalFile, TouchedFileGetsARecordWithItsNewTime) {
  const auto path = write(CONTENT);
  const FileRecord stored{CONTENT.size(), MTIME, CONTENT_SHA};
  set_mtime(path, 1'750'000'000, 5);
  const auto check = check_local_file(path, listed(), &stored);
  ASSERT_TRUE(check);
  ASSERT_NE(check->record(), nullptr);
  EXPECT_EQ(*check->record(),
            (FileRecord{CONTENT.size(), 1'750'000'000'000'000'005u, CONTENT_SHA}));
}

TEST_F(CheckLocalFile, TimeBefore1970IsZero) {
  const auto path = write(CONTENT);
  // One day before 1970. The record's time is unsigned, so the negative value is expected as 0 and
  // not wrapped to a huge number.
  set_mtime(path, -86'400, 0);
  const auto fresh = check_local_file(path, listed(), nullptr);
  ASSERT_TRUE(fresh);
  ASSERT_NE(fresh->record(), nullptr);
  EXPECT_EQ(fresh->record()->modified, 0u);

  // A record with modified 0 then matches without a read.
  write("game data, version 2");
  set_mtime(path, -86'400, 0);
  const FileRecord stored{CONTENT.size(), 0, CONTENT_SHA};
  const auto kept = check_local_file(path, listed(), &stored);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->is_current());
}

// A listed size of 0 is a length like any other, not a sign of a missing file.
TEST_F(CheckLocalFile, EmptyFileMatchesTheHashOfNoBytes) {
  const auto path = write("");
  const auto empty_sha = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
  const auto check = check_local_file(path, listed(empty_sha, 0), nullptr);
  ASSERT_TRUE(check);
  ASSERT_NE(check->record(), nullptr);
  EXPECT_EQ(check->record()->hash, empty_sha);
  EXPECT_EQ(check->record()->size, 0u);
}

}  // namespace
}  // namespace launcher
