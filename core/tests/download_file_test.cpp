/*
 * Runs download_file against a scripted local HTTP server and checks the returned record or error,
 * the requests the server saw, the bytes left in the target and its .part file, and the tracker's
 * counters. The fixture lists one file of 100 bytes; a test queues its replies in the order the
 * tries will use them, and may put a .part file in place before it calls download(). Together the
 * cases fix the retry rules: a short body, an overlong body and a 500 get three tries, while a
 * 404, a refused 206 and an I/O error end the download at once.
 */
#include "core/net/download_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <stop_token>
#include <string>
#include <thread>

#include "core/hash/sha256.h"
#include "core/platform/platform.h"
#include "core/tests/support/http_test_server.h"
#include "core/tests/support/net_test_support.h"
#include "core/tests/support/throwing_executor.h"
#include "core/tests/temp_dir.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using test::HttpTestServer;
using test::read_text;
using test::reply;
using test::sha256_of;
using test::ThrowingExecutor;

// The alphabet repeated: byte 25 is 'z', byte 26 is 'a' again and byte 40 is 'o'. Neighbouring
// bytes differ, so a resume that is off by a few bytes changes the text and its hash.
std::string hundred_bytes() {
  std::string text;
  for (int i = 0; i < 100; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

// A game folder, a listed file "Data/file.bin" of 100 bytes and a tracker over it.
class DownloadFile : public testing::Test {
 protected:
  DownloadFile()
      : content_(hundred_bytes()),
        file_{"Data/file.bin", sha256_of(content_), content_.size()},
        target_(dir_.path() / "Data" / "file.bin"),
        part_(dir_.path() / "Data" / "file.bin.part") {}

  // Reads file_ at the time of the call, so a test can replace the listing first. target_ and
  // part_ do not follow such a change.
  Result<FileRecord> download(std::stop_token stop = {}) {
    return download_file(client_, test::url_of(server_.url("/f")), dir_.path(), file_, tracker_,
                         stop);
  }
  void write_part(std::string_view bytes) { dir_.write("Data/file.bin.part", bytes); }
  std::string range_of(std::size_t request) const {
    return server_.requests().at(request).header("range");
  }

  // The order of these members matters: target_ and part_ are built from dir_, and file_ takes its
  // hash and size from content_.
  TempDir dir_;
  HttpTestServer server_;
  HttpClient client_ = test::quick_client();
  std::string content_;
  ManifestFile file_;
  fs::path target_;
  fs::path part_;
  ProgressTracker tracker_{std::make_shared<const UpdateEventSink>([](UpdateEvent) {}), 1, 100};
};

TEST_F(DownloadFile, FromScratchWritesVerifiesAndMovesOntoTheTarget) {
  server_.add(reply(200, content_));
  auto record = download();
  ASSERT_TRUE(record.has_value()) << debug_update_error(record.error());
  EXPECT_FALSE(server_.requests().at(0).has("range"));
  EXPECT_FALSE(server_.requests().at(0).has("cache-control"));
  EXPECT_EQ(read_text(target_), content_);
  EXPECT_FALSE(fs::exists(part_));
  const auto metadata = platform::file_metadata(target_);
  // The record's time is that of the file in its final place, so that a later check of size and
  // time finds the record still matching.
  EXPECT_EQ(*record, (FileRecord{100, metadata->modified, file_.hash}));
  EXPECT_EQ(tracker_.bytes_done, 100u);
  EXPECT_EQ(tracker_.bytes_received, 100u);
}

TEST_F(DownloadFile, ResumesAPartialFileWithARange) {
  write_part(content_.substr(0, 40));
  server_.add(reply(206, content_.substr(40), {{"Content-Range", "bytes 40-99/100"}}));
  auto record = download();
  ASSERT_TRUE(record.has_value()) << debug_update_error(record.error());
  EXPECT_EQ(range_of(0), "bytes=40-");
  EXPECT_EQ(read_text(target_), content_);
  EXPECT_EQ(tracker_.bytes_done, 100u);
  // bytes_done covers the whole file, 40 bytes found on disk plus 60 fetched; bytes_received
  // counts just the 60 that came over the network.
  EXPECT_EQ(tracker_.bytes_received, 60u);
}

TEST_F(DownloadFile, AWholeReplyToARangeStartsOver) {
  // Forty digits that occur nowhere in the content: had the 200 body been appended to them, or the
  // old bytes been kept, the target would differ.
  write_part("0123456789012345678901234567890123456789");
  server_.add(reply(200, content_));
  auto record = download();
  ASSERT_TRUE(record.has_value()) << debug_update_error(record.error());
  EXPECT_EQ(range_of(0), "bytes=40-");
  EXPECT_EQ(read_text(target_), content_);
}

struct RangeCase {
  const char* name;
  const char* content_range;  // null: no header
  bool resumes;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const RangeCase& c, std::ostream* os) {
  *os << c.name;
}

class DownloadContentRange : public DownloadFile, public testing::WithParamInterface<RangeCase> {};

// The body is the right 60 bytes in every case, so the Content-Range header alone decides. A
// refused reply is not retried and leaves the 40 bytes on disk for a later run.
TEST_P(DownloadContentRange, ResumesOnlyAtTheOffset) {
  write_part(content_.substr(0, 40));
  std::vector<std::pair<std::string, std::string>> headers;
  if (GetParam().content_range) headers.emplace_back("Content-Range", GetParam().content_range);
  server_.add(reply(206, content_.substr(40), headers));
  auto record = download();
  EXPECT_EQ(server_.requests().size(), 1u);
  if (GetParam().resumes) {
    ASSERT_TRUE(record.has_value()) << debug_update_error(record.error());
  } else {
    ASSERT_FALSE(record.has_value());
    const auto* status = record.error().get_if<UpdateError::HttpStatus>();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->status, 206);
    EXPECT_EQ(read_text(part_), content_.substr(0, 40));
  }
}

// What counts is the unit "bytes", one blank and the start offset, 40 here. A plus sign or a
// missing end does no harm; a second blank or a capital letter makes the header unusable.
INSTANTIATE_TEST_SUITE_P(Table, DownloadContentRange,
                         testing::Values(RangeCase{"Plain", "bytes 40-99/100", true},
                                         RangeCase{"Plus", "bytes +40-99/100", true},
                                         RangeCase{"NoEnd", "bytes 40", true},
                                         RangeCase{"Elsewhere", "bytes 0-99/100", false},
                                         RangeCase{"TwoBlanks", "bytes  40-99/100", false},
                                         RangeCase{"Capital", "Bytes 40-99/100", false},
                                         RangeCase{"Missing", nullptr, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// No range was asked for, so a 206 is refused even though its body is the complete file from
// offset 0.
TEST_F(DownloadFile, APartialReplyToAWholeRequestIsRefused) {
  server_.add(reply(206, content_, {{"Content-Range", "bytes 0-99/100"}}));
  auto record = download();
  ASSERT_FALSE(record.has_value());
  EXPECT_EQ(record.error().get_if<UpdateError::HttpStatus>()->status, 206);
}

TEST_F(DownloadFile, APartialFileLongerThanListedIsIgnored) {
  // 104 bytes against the listed 100: no range could complete such a file, so the request asks for
  // the whole.
  write_part(content_ + "tail");
  server_.add(reply(200, content_));
  auto record = download();
  ASSERT_TRUE(record.has_value());
  EXPECT_FALSE(server_.requests().at(0).has("range"));
  EXPECT_EQ(read_text(target_), content_);
}

// A part of the listed size is hashed and moved into place. Its bytes count as done but not as
// received.
TEST_F(DownloadFile, ACompletePartialFileNeedsNoRequest) {
  write_part(content_);
  auto record = download();
  ASSERT_TRUE(record.has_value());
  EXPECT_TRUE(server_.requests().empty());
  EXPECT_EQ(read_text(target_), content_);
  EXPECT_EQ(tracker_.bytes_done, 100u);
  EXPECT_EQ(tracker_.bytes_received, 0u);
}

TEST_F(DownloadFile, ACompleteButWrongPartialFileIsDeletedAndDownloadedAgain) {
  // The size is right, so just the hash can tell that the content is wrong. A range from byte 100
  // would be useless, hence the plain request.
  write_part(std::string(100, 'x'));
  server_.add(reply(200, content_));
  auto record = download();
  ASSERT_TRUE(record.has_value());
  ASSERT_EQ(server_.requests().size(), 1u);
  EXPECT_FALSE(server_.requests().at(0).has("range"));
  EXPECT_EQ(read_text(target_), content_);
}

TEST_F(DownloadFile, AnEmptyListedFileIsWrittenWithoutARequest) {
  file_ = {"Data/file.bin", sha256_of(""), 0};
  auto record = download();
  ASSERT_TRUE(record.has_value());
  EXPECT_TRUE(fs::exists(target_));
  EXPECT_EQ(fs::file_size(target_), 0u);

  // Nothing to fetch, yet the hash is still checked: an empty file cannot have the hash of "x",
  // and no request is spent on it.
  file_ = {"Data/other.bin", sha256_of("x"), 0};
  auto wrong = download();
  ASSERT_FALSE(wrong.has_value());
  EXPECT_TRUE(wrong.error().is<UpdateError::HashMismatch>());
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(DownloadFile, AnOverlongBodyDeletesThePartialFileAndStartsOver) {
  server_.add(reply(200, content_ + std::string(20, 'z')));
  server_.add(reply(200, content_));
  // Stands for bytes of other files already counted. The end value 7 + 100 = 107 shows that the
  // first try left nothing behind in the counter.
  tracker_.bytes_done = 7;
  auto record = download();
  ASSERT_TRUE(record.has_value());
  ASSERT_EQ(server_.requests().size(), 2u);
  EXPECT_FALSE(server_.requests().at(1).has("range"));
  EXPECT_EQ(tracker_.bytes_done, 107u);
}

TEST_F(DownloadFile, AnOverlongChunkedBodyReportsTheBytesSeen) {
  // One reply per try. A chunked body announces no length, so the excess shows up only as the
  // bytes arrive: 100 + 2 = 102. Unlike a short body, an overlong one costs the partial file,
  // since its content cannot be right.
  for (int i = 0; i < 3; ++i) server_.add(test::chunked_reply(200, {content_ + "zz"}));
  auto record = download();
  ASSERT_FALSE(record.has_value());
  const auto* mismatch = record.error().get_if<UpdateError::SizeMismatch>();
  ASSERT_NE(mismatch, nullptr);
  EXPECT_EQ(mismatch->path, "Data/file.bin");
  EXPECT_EQ(mismatch->expected, 100u);
  EXPECT_EQ(mismatch->actual, 102u);
  EXPECT_FALSE(fs::exists(part_));
  EXPECT_EQ(server_.requests().size(), 3u);
}

TEST_F(DownloadFile, AnEarlyEndKeepsThePartialFileAndResumes) {
  // A complete reply by HTTP's measure, but 40 bytes short of the listed size, which is what
  // decides.
  server_.add(reply(200, content_.substr(0, 60)));
  server_.add(reply(206, content_.substr(60), {{"Content-Range", "bytes 60-99/100"}}));
  auto record = download();
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(range_of(1), "bytes=60-");
  EXPECT_EQ(read_text(target_), content_);
}

TEST_F(DownloadFile, AnEarlyEndThreeTimesIsASizeMismatch) {
  // Each reply brings two bytes, whatever its range claims, so the requests start at 0, 2 and 4
  // and the third try ends with 6 bytes. The part stays on disk after the failure.
  server_.add(test::chunked_reply(200, {"ab"}));
  server_.add(reply(206, "cd", {{"Content-Range", "bytes 2-99/100"}}));
  server_.add(reply(206, "ef", {{"Content-Range", "bytes 4-99/100"}}));
  auto record = download();
  ASSERT_FALSE(record.has_value());
  const auto* mismatch = record.error().get_if<UpdateError::SizeMismatch>();
  ASSERT_NE(mismatch, nullptr);
  EXPECT_EQ(mismatch->actual, 6u);  // each try resumes where the last one stopped
  EXPECT_EQ(range_of(2), "bytes=4-");
  EXPECT_EQ(read_text(part_), "abcdef");
}

TEST_F(DownloadFile, ServerErrorsAreRetriedAndTheCountersTakenBack) {
  write_part(content_.substr(0, 40));
  for (int i = 0; i < 3; ++i) server_.add(reply(500));
  // The counter must end at 7 again; 47 would mean that the 40 bytes on disk stayed counted for a
  // download that failed.
  tracker_.bytes_done = 7;
  auto record = download();
  ASSERT_FALSE(record.has_value());
  EXPECT_EQ(record.error().get_if<UpdateError::HttpStatus>()->status, 500);
  EXPECT_EQ(server_.requests().size(), 3u);
  EXPECT_EQ(tracker_.bytes_done, 7u);
}

TEST_F(DownloadFile, NotFoundIsNotRetried) {
  server_.add(reply(404));
  auto record = download();
  ASSERT_FALSE(record.has_value());
  EXPECT_EQ(record.error().get_if<UpdateError::HttpStatus>()->status, 404);
  EXPECT_EQ(server_.requests().size(), 1u);
}

TEST_F(DownloadFile, AFileInTheWayOfTheFolderIsAnIoErrorTriedOnce) {
  // A regular file has the name of the folder to be created. The error names that folder, not the
  // listed file, and arises before any request.
  dir_.write("Data", "not a folder");
  auto record = download();
  ASSERT_FALSE(record.has_value());
  ASSERT_TRUE(record.error().is<UpdateError::Io>());
  EXPECT_EQ(record.error().get_if<UpdateError::Io>()->path, dir_.path() / "Data");
  EXPECT_TRUE(server_.requests().empty());
}

// The empty game folder is the current folder: a file at its top has no folder to create.
TEST_F(DownloadFile, AnEmptyGameFolderIsTheCurrentFolder) {
  const ManifestFile top{"file.bin", file_.hash, file_.size};
  server_.add(reply(200, content_));
  const auto previous = fs::current_path();
  fs::current_path(dir_.path());
  auto record =
      download_file(client_, test::url_of(server_.url("/f")), fs::path(), top, tracker_, {});
  // Put back before the first ASSERT, which leaves the test on failure: the current folder belongs
  // to the whole process, and later tests would run in the temporary one.
  fs::current_path(previous);
  ASSERT_TRUE(record.has_value()) << debug_update_error(record.error());
  EXPECT_EQ(read_text(dir_.path() / "file.bin"), content_);
  EXPECT_FALSE(fs::exists(dir_.path() / "file.bin.part"));
}

TEST_F(DownloadFile, ATargetThatIsAFolderKeepsTheVerifiedPartialFile) {
  // A folder with something in it cannot be replaced by the move. Downloading again would not
  // help, so there is one request, and the finished part lets a later run do without one.
  fs::create_directories(target_ / "inside");
  server_.add(reply(200, content_));
  auto record = download();
  ASSERT_FALSE(record.has_value());
  EXPECT_EQ(record.error().get_if<UpdateError::Io>()->path, target_);
  EXPECT_EQ(server_.requests().size(), 1u);
  EXPECT_EQ(read_text(part_), content_);
}

// An exception thrown by the executor must not pass for a cancellation, which callers would take
// as the user's wish. The error names the .part file because looking at it was the step that
// threw.
TEST_F(DownloadFile, ALookAtThePartialFileThatThrowsIsAnIoErrorNotAStop) {
  ThrowingExecutor second(2);  // after the folder's creation
  auto record = download_file(client_, test::url_of(server_.url("/f")), dir_.path(), file_,
                              tracker_, {}, &second);
  ASSERT_FALSE(record.has_value());
  EXPECT_FALSE(is_cancelled(record.error()));
  ASSERT_TRUE(record.error().is<UpdateError::Io>()) << debug_update_error(record.error());
  EXPECT_EQ(record.error().get_if<UpdateError::Io>()->path, part_);
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(DownloadFile, AStopRequestMidBodyKeepsWhatWasWritten) {
  test::ScriptedReply stalled = test::reply_with_length(200, content_.substr(0, 30), 100);
  stalled.stall = true;
  server_.add(stalled);
  std::stop_source stop;
  // The tracker's report after the 30 bytes were written stops the download. Its clock moves a
  // second per reading, so that no report is throttled.
  auto now = std::chrono::steady_clock::now();
  // A tracker of its own, since the sink of tracker_ ignores its events. std::get throws if the
  // event is of another kind, so the sink also relies on this tracker sending Downloading events
  // here.
  ProgressTracker tracker(std::make_shared<const UpdateEventSink>([&](UpdateEvent event) {
                            const auto& progress =
                                std::get<UpdateEvent::Downloading>(event.value).progress;
                            if (progress.bytes_done == 30) stop.request_stop();
                          }),
                          1, 100, [&] { return now += std::chrono::seconds{1}; });
  auto record = download_file(client_, test::url_of(server_.url("/f")), dir_.path(), file_, tracker,
                              stop.get_token());
  ASSERT_FALSE(record.has_value());
  EXPECT_TRUE(is_cancelled(record.error()));
  // The 30 bytes remain so that a later run can resume at offset 30.
  EXPECT_EQ(read_text(part_), content_.substr(0, 30));
  EXPECT_EQ(tracker.bytes_done, 30u);  // not taken back
  EXPECT_EQ(server_.requests().size(), 1u);
}

// A chunk of a megabyte or more means that the transfer holds back the bytes that came after it
// until the next chunk is asked for; a stop must end that transfer as cancelled too.
TEST_F(DownloadFile, AStopRequestWhileTheTransferIsHeldBackKeepsWhatWasWritten) {
  const std::string content(8 * 1024 * 1024, 'q');
  // The listing must match the larger body; with the fixture's 100 bytes it would be refused as
  // overlong. The path is unchanged, so part_ still names the right file.
  file_ = {"Data/file.bin", sha256_of(content), content.size()};
  test::ScriptedReply stalled = reply(200, content);
  stalled.stall = true;
  server_.add(stalled);
  std::stop_source stop;
  std::uint64_t reported = 0;
  std::uint64_t stopped_at = 0;
  auto now = std::chrono::steady_clock::now();
  ProgressTracker tracker(std::make_shared<const UpdateEventSink>([&](UpdateEvent event) {
                            const auto& progress =
                                std::get<UpdateEvent::Downloading>(event.value).progress;
                            // The growth since the previous report is the size of the chunk just
                            // written. With reports at 65,536 and then 1,200,000 the step is
                            // 1,134,464, above 1,048,576, so the stop comes there. The test for
                            // zero keeps the first such position if another report follows.
                            if (stopped_at == 0 && progress.bytes_done - reported >= 1024 * 1024) {
                              stopped_at = progress.bytes_done;
                              stop.request_stop();
                            }
                            // Updated after the comparison, which needs the previous report's
                            // value.
                            reported = progress.bytes_done;
                          }),
                          1, content.size(), [&] { return now += std::chrono::seconds{1}; });
  auto record = download_file(client_, test::url_of(server_.url("/f")), dir_.path(), file_, tracker,
                              stop.get_token());
  ASSERT_FALSE(record.has_value());
  EXPECT_TRUE(is_cancelled(record.error())) << debug_update_error(record.error());
  // Zero would mean that no chunk reached a megabyte and the stop was not requested, so the
  // held-back case was not exercised.
  ASSERT_NE(stopped_at, 0u);
  EXPECT_EQ(tracker.bytes_done, stopped_at);  // not taken back
  // File and counter agree with the report that asked for the stop: no later chunk was written or
  // counted.
  EXPECT_EQ(fs::file_size(part_), stopped_at);
  EXPECT_EQ(server_.requests().size(), 1u);
}

}  // namespace
}  // namespace launcher
