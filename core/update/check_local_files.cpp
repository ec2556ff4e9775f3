#include "core/update/check_local_files.h"

#include "core/errors/update_error.h"
#include "core/hash/file_check.h"
#include "core/paths/manifest_path.h"

namespace launcher {

Stoppable<Result<std::vector<ManifestFile>>> check_local_files(
    const Manifest& manifest, LocalState& state, const std::filesystem::path& game_dir,
    UpdateMode mode, const UpdateEventSink& on_event, BlockingExecutor& blocking,
    std::stop_token stop) {
  using Checked = Result<std::vector<ManifestFile>>;
  const std::uint64_t total = manifest.files.size();
  std::vector<ManifestFile> pending;
  platform::FolderFiles game_files(game_dir);
  for (std::uint64_t i = 0; i < total; ++i) {
    on_event(UpdateEvent{UpdateEvent::CheckingFiles{i, total}});
    const ManifestFile& file = manifest.files[i];
    // One look-up per file serves the check and the update of the state.
    const auto stored = state.files.find(file.path);
    const FileRecord* cached =
        mode == UpdateMode::Normal && stored != state.files.end() ? &stored->second : nullptr;
    // The executor waits for a started check, so the check may borrow from here; nothing
    // touches the state meanwhile.
    auto checked = blocking.run(stop, [&] { return check_local_file(game_files, file, cached); });
    if (checked.is_stopped() || stop.stop_requested()) return Stopped{};
    if (const auto* error = checked.failure()) {
      return Checked(Err{UpdateError{UpdateError::Io{local_path(file.path, game_dir), *error}}});
    }
    if (!*checked) return Checked(Err{std::move(*checked).error()});

    if (const FileRecord* record = (*checked)->record()) {
      state.files.insert_or_assign(stored, file.path, *record);
    } else {
      if (stored != state.files.end()) state.files.erase(stored);
      pending.push_back(file);
    }
  }
  on_event(UpdateEvent{UpdateEvent::CheckingFiles{total, total}});
  return Checked(std::move(pending));
}

}  // namespace launcher
