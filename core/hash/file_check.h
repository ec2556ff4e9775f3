#pragma once

#include <filesystem>
#include <variant>

#include "core/platform/platform.h"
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

// check_local_file of `file` at its local path in the game folder of `game_files`, for a caller
// that checks many files there: the metadata is read through `game_files`, and the local path is
// built only when the file is read.
[[nodiscard]] Result<FileCheck> check_local_file(platform::FolderFiles& game_files,
                                                 const ManifestFile& file,
                                                 const FileRecord* stored);

}  // namespace launcher
