#include "core/update/check_local_files.h"

#include <map>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/errors/update_error.h"
#include "core/hash/file_check.h"
#include "core/paths/manifest_path.h"

namespace launcher {
namespace {

// The state's records with a hash table of their paths beside them: a search of the map visits
// some fifteen nodes and their keys, spread over the memory, which cost a check of an unchanged
// game more than anything but the file system.
class RecordIndex {
 public:
  using Records = std::map<std::string, FileRecord>;

  explicit RecordIndex(Records& records) : records_(records) {
    index_.reserve(records.size());
    for (auto at = records.begin(); at != records.end(); ++at) index_.emplace(at->first, at);
  }

  Records::iterator end() const { return records_.end(); }
  Records::iterator find(const std::string& path) const {
    const auto found = index_.find(path);
    return found == index_.end() ? records_.end() : found->second;
  }
  // `at` is what find gave for `path`.
  void put(Records::iterator at, const std::string& path, const FileRecord& record) {
    if (at != records_.end()) {
      at->second = record;
      return;
    }
    const auto added = records_.emplace(path, record).first;
    index_.emplace(added->first, added);
  }
  void erase(Records::iterator at) {
    index_.erase(at->first);
    records_.erase(at);
  }

 private:
  Records& records_;
  // The table's nodes from one growing block, released at once at the end.
  std::pmr::monotonic_buffer_resource memory_;
  std::pmr::unordered_map<std::string_view, Records::iterator> index_{&memory_};
};

}  // namespace

Stoppable<Result<std::vector<ManifestFile>>> check_local_files(
    const Manifest& manifest, LocalState& state, const std::filesystem::path& game_dir,
    UpdateMode mode, const UpdateEventSink& on_event, BlockingExecutor& blocking,
    std::stop_token stop) {
  using Checked = Result<std::vector<ManifestFile>>;
  const std::uint64_t total = manifest.files.size();
  std::vector<ManifestFile> pending;
  platform::FolderFiles game_files(game_dir);
  RecordIndex records(state.files);
  for (std::uint64_t i = 0; i < total; ++i) {
    on_event(UpdateEvent{UpdateEvent::CheckingFiles{i, total}});
    const ManifestFile& file = manifest.files[i];
    // One look-up per file serves the check and the update of the state.
    const auto stored = records.find(file.path);
    const FileRecord* cached =
        mode == UpdateMode::Normal && stored != records.end() ? &stored->second : nullptr;
    // The executor waits for a started check, so the check may borrow from here; nothing
    // touches the state meanwhile.
    auto checked = blocking.run(stop, [&] { return check_local_file(game_files, file, cached); });
    if (checked.is_stopped() || stop.stop_requested()) return Stopped{};
    if (const auto* error = checked.failure()) {
      return Checked(Err{UpdateError{UpdateError::Io{local_path(file.path, game_dir), *error}}});
    }
    if (!*checked) return Checked(Err{std::move(*checked).error()});

    if (const FileRecord* record = (*checked)->record()) {
      records.put(stored, file.path, *record);
    } else {
      if (stored != records.end()) records.erase(stored);
      pending.push_back(file);
    }
  }
  on_event(UpdateEvent{UpdateEvent::CheckingFiles{total, total}});
  return Checked(std::move(pending));
}

}  // namespace launcher
