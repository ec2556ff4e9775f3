#include "core/selfupdate/self_update_step.h"

#include <iostream>
#include <string>

#include "core/net/download_file.h"
#include "core/net/fetch_bytes.h"
#include "core/paths/manifest_path.h"
#include "core/platform/platform.h"
#include "core/progress/progress_tracker.h"
#include "core/records/json_reader.h"
#include "core/selfupdate/launcher_update.h"
#include "core/selfupdate/launcher_version.h"
#include "core/selfupdate/replace_running_exe.h"

namespace launcher {
namespace {

SelfUpdateEnd report(const std::string& text) {
  std::cerr << "launcher self-update: " + text + "\n";
  return SelfUpdateEnd::GoOn;
}

SelfUpdateEnd report(const UpdateError& error) {
  return report(display_update_error(error));
}

}  // namespace

SelfUpdateEnd self_update_step(const SelfUpdateInputs& inputs, std::stop_token stop) {
  auto manifest_url = Url::parse(inputs.manifest_url());
  if (!manifest_url) return report(manifest_url.error());
  auto record_url = manifest_url->resolve(LAUNCHER_RECORD_NAME);
  if (!record_url) return report(record_url.error());

  std::optional<LauncherUpdate> update;
  {
    auto client = build_http_client(inputs.http);
    if (!client) return report(client.error());
    auto body = fetch_bytes(*client, *record_url, stop);
    if (stop.stop_requested()) return SelfUpdateEnd::Stopped;
    if (!body) {
      const auto* status = body.error().get_if<UpdateError::HttpStatus>();
      if (status != nullptr && status->status == 404) return SelfUpdateEnd::GoOn;
      return report(body.error());
    }
    auto info = read_launcher_info(
        std::string_view(reinterpret_cast<const char*>(body->data()), body->size()));
    if (!info) {
      return report(UpdateError{UpdateError::Manifest{"launcher.json: " + info.error()}});
    }
    auto checked =
        check_launcher_update(std::move(*info), *record_url, PLATFORM_KEY, LAUNCHER_VERSION);
    if (!checked) return report(checked.error());
    if (!*checked) return SelfUpdateEnd::GoOn;
    update = std::move(**checked);
  }  // the record's client goes here

  auto executable = platform::running_executable_path();
  if (!executable) return report(executable.error().message());
  inputs.post_status();

  const auto game_dir = inputs.game_dir();
  auto client = build_http_client(inputs.http);
  if (!client) return report(client.error());
  const ManifestFile entry{std::string(SELF_UPDATE_FILE), update->file.hash, update->file.size};
  ProgressTracker tracker(inputs.progress, 1, entry.size);
  tracker.file_started(entry.path);
  auto downloaded =
      download_file(*client, update->url, game_dir, entry, tracker, stop, inputs.blocking);
  if (stop.stop_requested()) return SelfUpdateEnd::Stopped;
  if (!downloaded) return report(downloaded.error());
  tracker.file_finished(entry.path);

  if (auto swapped = replace_running_exe(local_path(entry.path, game_dir)); !swapped) {
    return report(swapped.error());
  }
  const platform::ProcessLaunch restart{
      .program = *executable,
      .arguments = {"--updated"},
      .working_dir = inputs.game_dir(),
      .streams = platform::StdStreams::Inherit,
  };
  if (auto started = platform::Process::start(restart); !started) {
    return report(started.error().message());
  }
  inputs.post_quit();
  return SelfUpdateEnd::Restarted;
}

}  // namespace launcher
