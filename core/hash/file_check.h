#pragma once

#include <filesystem>
#include <variant>

#include "core/records/records.h"
#include "core/result.h"

namespace launcher {

// Whether the copy in the game folder is already right.
struct FileCheck {
  struct Current {
    FileRecord record;  // to keep in the local state
  };
  struct NeedsDownload {};

  std::variant<Current, NeedsDownload> value;

  bool is_current() const { return std::holds_alternative<Current>(value); }
  const FileRecord* record() const {
    const auto* current = std::get_if<Current>(&value);
    return current != nullptr ? &current->record : nullptr;
  }
};

// Checks `local` against its listed `file`. A `stored` record that still matches the file's
// size and last-write time spares the read; without one the file is hashed.
// Fails with UpdateError::Io (the local path) only when a file of the right length cannot be read.
[[nodiscard]] Result<FileCheck> check_local_file(const std::filesystem::path& local,
                                                 const ManifestFile& file,
                                                 const FileRecord* stored);

}  // namespace launcher
