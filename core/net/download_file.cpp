#include "core/net/download_file.h"

#include <array>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/hash/file_hash.h"
#include "core/hash/sha256.h"
#include "core/net/content_range.h"
#include "core/paths/manifest_path.h"
#include "core/platform/platform.h"
#include "core/records/file_record.h"
#include "core/runtime/stop_sleep.h"

namespace launcher {
namespace fs = std::filesystem;
namespace {

UpdateError io_error(const fs::path& path, std::error_code source) {
  return UpdateError::Io{path, source};
}

// File-system steps, each run through the blocking executor.

Result<void, std::error_code> create_folder(const fs::path& folder) {
  // A file at the top of an empty game folder lies in the current folder, which exists.
  if (folder.empty()) return {};
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return Err{ec};
  return {};
}

// The bytes of the partial file that a try keeps: none when it is missing, not a regular
// file, or longer than the listed size. A Result, so that a throw of the step is an error of
// the partial file rather than a stop.
Result<std::uint64_t, std::error_code> reusable_length(const fs::path& part, std::uint64_t size) {
  auto metadata = platform::file_metadata(part);
  if (!metadata || !metadata->is_regular || metadata->size > size) return std::uint64_t{0};
  return metadata->size;
}

void remove_quietly(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

bool download_retries(const UpdateError& error) {
  if (is_cancelled(error)) return false;
  if (is_refused_redirect(error)) return false;
  if (const auto* status = error.get_if<UpdateError::HttpStatus>()) {
    return is_retryable_status(status->status);
  }
  return error.is<UpdateError::Http>() || error.is<UpdateError::SizeMismatch>() ||
         error.is<UpdateError::HashMismatch>();
}

// One try. `added` is what it has put onto tracker.bytes_done, for a failed try to take back.
class DownloadTry {
 public:
  DownloadTry(const HttpClient& client, const Url& url, const fs::path& game_dir,
              const ManifestFile& file, ProgressTracker& tracker, std::stop_token stop,
              BlockingExecutor& blocking)
      : client_(client),
        url_(url),
        file_(file),
        tracker_(tracker),
        stop_(std::move(stop)),
        blocking_(blocking),
        target_(local_path(file.path, game_dir)),
        part_(partial_path(target_)) {}

  std::uint64_t added() const { return added_; }

  Result<FileRecord> run() {
    const fs::path folder = target_.parent_path();
    auto created = blocking([&] { return create_folder(folder); });
    if (!created) return Err{cancelled_error()};
    if (!*created) return Err{io_error(folder, created->error())};

    auto kept = blocking([&] { return reusable_length(part_, file_.size); });
    if (!kept) return Err{cancelled_error()};
    if (!*kept) return Err{io_error(part_, kept->error())};
    offset_ = **kept;
    if (offset_ > 0) {
      auto prefix = blocking([&] { return hash_part_prefix_task(part_, offset_); });
      if (!prefix) return Err{cancelled_error()};
      if (!*prefix) return Err{io_error(part_, prefix->error())};
      hash_ = std::move(**prefix);
    }

    if (offset_ == file_.size) {
      if (auto whole = use_whole_partial(); !whole) return Err{std::move(whole).error()};
    } else if (auto received = receive(); !received) {
      return Err{std::move(received).error()};
    }
    return finish();
  }

 private:
  template <class F>
  JobResult<std::invoke_result_t<F&>> blocking(F&& step) {
    return blocking_.run(stop_, std::forward<F>(step));
  }

  // A partial file that is wrong as a whole. Left in place when that fails: the next try's
  // look at it decides again.
  void remove_part() {
    (void)blocking([&] {
      remove_quietly(part_);
      return true;
    });
  }

  void count(std::uint64_t bytes, bool received) {
    tracker_.bytes_done += bytes;
    if (received) tracker_.bytes_received += bytes;
    added_ += bytes;
    tracker_.emit_progress(false);
  }

  // The partial file already holds the whole file: no request.
  Result<void> use_whole_partial() {
    if (file_.size > 0) {
      count(offset_, false);
      return {};
    }
    auto written = blocking([&] { return platform::write_whole_file(part_, {}); });
    if (!written) return Err{cancelled_error()};
    if (!*written) return Err{io_error(part_, written->error())};
    return {};
  }

  Result<void> receive() {
    std::vector<HttpHeader> headers;
    if (offset_ > 0) headers.push_back({"Range", "bytes=" + std::to_string(offset_) + "-"});
    auto reply = client_.get(url_, headers, stop_);
    if (!reply) return Err{UpdateError{UpdateError::Http{reply.error()}}};

    const std::uint16_t status = reply->status();
    auto mode = platform::WriteFile::Mode::Truncate;
    if (status == 206) {
      const auto range = reply->header("content-range");
      if (offset_ == 0 || !range || !content_range_starts_at(*range, offset_)) {
        return Err{UpdateError{UpdateError::HttpStatus{url_.display(), status}}};
      }
      mode = platform::WriteFile::Mode::Append;
    } else if (status >= 200 && status <= 299) {
      offset_ = 0;
      hash_ = Sha256();
    } else {
      return Err{UpdateError{UpdateError::HttpStatus{url_.display(), status}}};
    }

    auto opened = blocking([&] { return platform::WriteFile::open(part_, mode); });
    if (!opened) return Err{cancelled_error()};
    if (!*opened) return Err{io_error(part_, opened->error())};
    platform::WriteFile partial = std::move(**opened);
    count(offset_, false);

    auto body = receive_body(*reply, partial);
    // Closed here on every path, on the blocking executor; after a stop request the file's
    // destructor closes it instead.
    auto closed = blocking([&] { return partial.close(); });
    if (!body) {
      if (offset_ > file_.size) {
        // More than listed: the file is wrong as a whole, so nothing of it is kept.
        remove_part();
      }
      return body;
    }
    if (!closed) return Err{cancelled_error()};
    if (!*closed) return Err{io_error(part_, closed->error())};
    return {};
  }

  Result<void> receive_body(HttpReply& reply, platform::WriteFile& partial) {
    for (;;) {
      auto chunk = reply.next_chunk();
      if (!chunk) return Err{UpdateError{UpdateError::Http{chunk.error()}}};
      if (chunk->empty()) return {};
      offset_ += chunk->size();
      if (offset_ > file_.size) {
        return Err{UpdateError{UpdateError::SizeMismatch{file_.path, file_.size, offset_}}};
      }
      auto written = blocking([&] { return partial.write(*chunk); });
      if (!written) return Err{cancelled_error()};
      if (!*written) return Err{io_error(part_, written->error())};
      hash_.update(*chunk);
      count(chunk->size(), true);
    }
  }

  Result<FileRecord> finish() {
    if (offset_ != file_.size) {
      return Err{UpdateError{UpdateError::SizeMismatch{file_.path, file_.size, offset_}}};
    }
    if (hex_digest(hash_.finish()) != file_.hash) {
      remove_part();
      return Err{UpdateError{UpdateError::HashMismatch{file_.path}}};
    }
    auto moved = blocking([&] { return platform::replace_file(part_, target_); });
    if (!moved) return Err{cancelled_error()};
    if (!*moved) return Err{io_error(target_, moved->error())};
    auto metadata = blocking([&] { return platform::file_metadata(target_); });
    if (!metadata) return Err{cancelled_error()};
    if (!*metadata) return Err{io_error(target_, metadata->error())};
    return file_record_from_metadata(file_.hash, **metadata);
  }

  const HttpClient& client_;
  const Url& url_;
  const ManifestFile& file_;
  ProgressTracker& tracker_;
  std::stop_token stop_;
  BlockingExecutor& blocking_;
  fs::path target_;
  fs::path part_;
  std::uint64_t offset_ = 0;  // bytes kept, then bytes of the file so far
  Sha256 hash_;
  std::uint64_t added_ = 0;
};

}  // namespace

fs::path partial_path(const fs::path& target) {
  fs::path part = target;
  part += ".part";
  return part;
}

Result<FileRecord> download_file(const HttpClient& client, const Url& url, const fs::path& game_dir,
                                 const ManifestFile& file, ProgressTracker& tracker,
                                 std::stop_token stop, BlockingExecutor* blocking) {
  InlineExecutor on_this_thread;
  BlockingExecutor& executor = blocking != nullptr ? *blocking : on_this_thread;
  for (int attempt = 1;; ++attempt) {
    DownloadTry one_try(client, url, game_dir, file, tracker, stop, executor);
    auto record = one_try.run();
    if (record) return record;
    // An abandoned download keeps its counters; the caller drops the whole group.
    if (is_cancelled(record.error())) return record;
    tracker.bytes_done -= one_try.added();
    if (attempt == MAX_ATTEMPTS || !download_retries(record.error())) return record;
    if (!sleep_unless_stopped(stop, attempt * client.options().retry_wait)) {
      return Err{cancelled_error()};
    }
  }
}

}  // namespace launcher
