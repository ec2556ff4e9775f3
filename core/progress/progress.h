#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace launcher {

// One snapshot of a group of downloads.
struct Progress {
  std::string current_file;                     // oldest download still in progress; empty if none
  std::optional<std::chrono::nanoseconds> eta;  // absent while no speed can be measured
  std::uint64_t file_number = 0;                // min(files done + 1, files_total)
  std::uint64_t files_total = 0;
  std::uint64_t bytes_done = 0;  // capped at bytes_total
  std::uint64_t bytes_total = 0;
  double speed = 0;  // bytes per second

  bool operator==(const Progress&) const = default;
};

// What an update run reports while it works.
struct UpdateEvent {
  struct Checking {  // the file list is being fetched
    bool operator==(const Checking&) const = default;
  };
  struct CheckingFiles {
    std::uint64_t checked = 0;  // files already examined
    std::uint64_t total = 0;    // files in the manifest
    bool operator==(const CheckingFiles&) const = default;
  };
  struct Downloading {
    Progress progress;
    bool operator==(const Downloading&) const = default;
  };

  std::variant<Checking, CheckingFiles, Downloading> value;

  bool operator==(const UpdateEvent&) const = default;
};

// Receives the events; may be called from any thread, so it only posts them on and returns.
// Shared: the controller hands one to each run (std::shared_ptr<const UpdateEventSink>).
using UpdateEventSink = std::function<void(UpdateEvent)>;

}  // namespace launcher
