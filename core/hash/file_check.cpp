#include "core/hash/file_check.h"

#include "core/errors/update_error.h"
#include "core/hash/file_hash.h"
#include "core/paths/manifest_path.h"
#include "core/records/file_record.h"

namespace launcher {
namespace {

// The check from its second step on, given what reading the metadata gave; `local()` names the
// file when it has to be read.
template <class LocalPath>
Result<FileCheck> check_metadata(const platform::SysResult<platform::FileMetadata>& metadata,
                                 const ManifestFile& file, const FileRecord* stored,
                                 const LocalPath& local) {
  // Missing, not a regular file or of the wrong length: fetched again, never opened.
  if (!metadata || !metadata->is_regular || metadata->size != file.size) {
    return FileCheck{FileCheck::NeedsDownload{}};
  }

  if (stored != nullptr && stored->hash == file.hash && stored->size == file.size &&
      stored->modified == metadata->modified) {
    return FileCheck{FileCheck::Current{*stored}};
  }

  auto state = hash_file_prefix(local(), WHOLE_FILE);
  if (!state) return Err{UpdateError{UpdateError::Io{local(), state.error()}}};
  auto hash = hex_digest(state->finish());
  if (hash != file.hash) return FileCheck{FileCheck::NeedsDownload{}};
  // The metadata seen before the read, so a write during the read forces the next check to hash.
  return FileCheck{FileCheck::Current{file_record_from_metadata(std::move(hash), *metadata)}};
}

}  // namespace

Result<FileCheck> check_local_file(const std::filesystem::path& local, const ManifestFile& file,
                                   const FileRecord* stored) {
  return check_metadata(platform::file_metadata(local), file, stored,
                        [&]() -> const std::filesystem::path& { return local; });
}

Result<FileCheck> check_local_file(platform::FolderFiles& game_files, const ManifestFile& file,
                                   const FileRecord* stored) {
  return check_metadata(game_files.metadata(file.path), file, stored,
                        [&] { return local_path(file.path, game_files.folder()); });
}

}  // namespace launcher
