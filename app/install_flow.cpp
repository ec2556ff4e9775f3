/*
 * Tells whether the game is installed and turns a chosen folder into one the launcher can run
 * from. The install is a chain that ends at its first failing step: the folder is made and probed,
 * the executable copied and the state file written before shortcuts are tried and the copy is
 * started. Errors from the preparation become one line for standard error plus a flag for lack of
 * rights, which the caller uses to pick its message.
 */
#include "app/install_flow.h"

#include <iostream>

#include "core/config/configuration.h"
#include "core/records/records.h"
#include "core/records/state_file.h"
#include "core/selfupdate/same_location.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;

UpdateError io_error(const fs::path& path, std::error_code error) {
  return UpdateError{UpdateError::Io{path, error}};
}

// Creates and deletes the probe file in `folder`.
Result<void> probe_writable(const fs::path& folder) {
  const auto probe = folder / WRITE_PROBE_FILE;
  // Creating the folder proves little when it already existed, so a real file is written. An error
  // names the probe file, not the folder.
  if (auto written = platform::write_whole_file(probe, ""); !written) {
    return Err{io_error(probe, written.error())};
  }
  std::error_code error;
  fs::remove(probe, error);
  if (error) return Err{io_error(probe, error)};
  return {};
}

// The steps that make the chosen folder ready; the copy's path on success.
Result<fs::path> prepare_folder(const fs::path& folder, const fs::path& exe) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return Err{io_error(folder, error)};
  if (auto probed = probe_writable(folder); !probed) return Err{probed.error()};
  // Without a file name, `folder / exe.filename()` would name no file inside the folder to copy
  // to.
  if (!exe.has_filename()) {
    return Err{io_error(exe, std::make_error_code(std::errc::invalid_argument))};
  }
  auto dest = folder / exe.filename();
  // When the launcher already runs from the chosen folder, source and target are the same file,
  // and it must not be copied over itself.
  if (!same_location(exe, dest)) {
    if (auto copied = platform::copy_file_replacing(exe, dest); !copied) {
      return Err{io_error(dest, copied.error())};
    }
  }
  // An existing state file is kept, so installing over an earlier install does not reset its
  // records to an empty state.
  if (!state_file_exists(folder)) {
    if (auto saved = save_state(folder, LocalState{}); !saved) return Err{saved.error()};
  }
  return dest;
}

// Equal canonical forms, or neither known: the launcher already runs from the chosen folder.
bool runs_from(const fs::path& dest, const fs::path& exe) {
  std::error_code dest_error;
  std::error_code exe_error;
  const auto canonical_dest = fs::canonical(dest, dest_error);
  const auto canonical_exe = fs::canonical(exe, exe_error);
  // With just one path resolved the answer is false and the copy gets started; with neither
  // resolved there is nothing to tell them apart.
  if (dest_error && exe_error) return true;
  return !dest_error && !exe_error && canonical_dest == canonical_exe;
}

InstallFailure install_failure(const UpdateError& error) {
  const auto* io = error.get_if<UpdateError::Io>();
  return {"install failed: " + display_update_error(error),
          io != nullptr && platform::is_permission_denied(io->source)};
}

}  // namespace

bool is_installed() {
  return platform::environment_native("LAUNCHER_GAME_DIR").has_value() ||
         state_file_exists(game_dir());
}

std::string default_install_dir(std::string_view brand_name) {
  // Joined as text with the system's separator, so that no code page touches the brand name.
  return platform::default_games_folder() + static_cast<char>(fs::path::preferred_separator) +
         std::string(brand_name);
}

std::optional<fs::path> browse_start_folder(const fs::path& folder) {
  for (fs::path candidate = folder; !candidate.empty(); candidate = candidate.parent_path()) {
    std::error_code error;
    if (fs::is_directory(candidate, error)) return candidate;
    // For a missing "/a/b" the candidates are "/a/b", "/a" and "/"; going on from "/" would give
    // "/" again without end. A relative path ends at the empty path instead.
    if (!candidate.has_relative_path()) break;  // a root is its own parent
  }
  return std::nullopt;
}

Result<InstallDone, InstallFailure> install_launcher(const InstallRequest& request,
                                                     const InstallActions& actions) {
  if (!request.exe) return Err{install_failure(io_error({}, request.exe.error()))};
  const fs::path& exe = *request.exe;
  auto dest = prepare_folder(request.folder, exe);
  if (!dest) return Err{install_failure(dest.error())};

  if (request.create_shortcut) {
    if (auto made = actions.create_shortcuts(request.brand_name, *dest); !made) {
      std::cerr << "could not create shortcuts: " << display_update_error(made.error()) << '\n';
    }
  }
  if (runs_from(*dest, exe)) return InstallDone::RunsHere;

  const platform::ProcessLaunch copy{
      .program = *dest,
      .arguments = {"--installed-from", exe},
      .working_dir = request.folder,
      .streams = platform::StdStreams::Inherit,
  };
  // The folder is ready by now, so this failure has its own wording and never counts as lack of
  // rights.
  if (auto started = actions.start_process(copy); !started) {
    return Err{InstallFailure{
        "could not start " + path_display(*dest) + ": " + started.error().message(), false}};
  }
  return InstallDone::CopyStarted;
}

}  // namespace launcher
