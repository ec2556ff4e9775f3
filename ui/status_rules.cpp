/*
 * Derives the play state, the bar's mode and the texts from the window's other properties. The
 * functions keep no state: each reads the window through its getters and returns a value, with the
 * wording taken from translate. The status text ranks its sources: a starting game comes first,
 * then a launch error, then a notice while play is possible, and last the line for the update
 * status, which for a failure depends on the error kind.
 */
#include "ui/status_rules.h"

#include "ui/launcher_window.h"

namespace launcher {
namespace {

QString failed_text(UpdateErrorKind kind) {
  switch (kind) {
    case UpdateErrorKind::Connection:
      return translate(TextId::ConnectionFailed);
    case UpdateErrorKind::ServerFile:
      return translate(TextId::ServerFileMissing);
    case UpdateErrorKind::WriteFailed:
      return translate(TextId::WriteFailed);
    case UpdateErrorKind::InvalidFileList:
      return translate(TextId::InvalidFileList);
  }
  // With no default case above, a compiler can warn about an enumerator that is not handled; a
  // number outside the enum ends here as empty text.
  return {};
}

QString status_line(const LauncherWindow& w) {
  switch (w.status()) {
    case UiStatus::Starting:
      return translate(TextId::Starting);
    case UiStatus::UpdatingLauncher:
      return translate(TextId::UpdatingLauncher);
    case UiStatus::CheckingForUpdates:
      return translate(TextId::CheckingForUpdates);
    case UiStatus::CheckingFiles:
      return translate(TextId::CheckingFiles, {w.count_done(), w.count_total()});
    case UiStatus::Downloading:
      return translate(TextId::Downloading, {w.count_done(), w.count_total(), w.downloaded_size(),
                                             w.total_size(), w.current_file()});
    case UiStatus::Paused:
      return translate(TextId::Paused, {w.downloaded_size(), w.total_size()});
    case UiStatus::UpToDate:
      return translate(TextId::UpToDate);
    case UiStatus::Updated:
      return translate(TextId::Updated, {w.updated_version()});
    case UiStatus::Failed:
      return failed_text(w.error_kind());
  }
  return {};
}

}  // namespace

bool compute_can_play(const LauncherWindow& w) {
  // Play stays off while the game starts, even when the status is UpToDate or Updated.
  if (w.game_starting()) return false;
  const UiStatus status = w.status();
  return status == UiStatus::UpToDate || status == UiStatus::Updated;
}

bool compute_indeterminate(const LauncherWindow& w) {
  const UiStatus status = w.status();
  return status == UiStatus::Starting || status == UiStatus::CheckingForUpdates;
}

QString compute_status_text(const LauncherWindow& w) {
  if (w.game_starting()) return translate(TextId::StartingGame, {w.game_executable()});
  // None goes on to the notice. The other kinds return, so a launch error hides the update status,
  // even during a download.
  switch (w.launch_error()) {
    case LaunchErrorKind::None:
      break;
    case LaunchErrorKind::NotFound:
      return translate(TextId::GameMissing, {w.game_executable()});
    case LaunchErrorKind::WineMissing:
      return translate(TextId::NeedsWine);
    case LaunchErrorKind::Spawn:
      return translate(TextId::CouldNotStart, {w.game_executable()});
    case LaunchErrorKind::QuitEarly:
      return translate(TextId::QuitEarly, {w.game_executable()});
  }
  const Notice notice = w.notice();
  // A notice stays set while can_play is false and is merely passed over, so it shows again once
  // play is possible.
  if (notice != Notice::None && w.can_play()) {
    return translate(notice == Notice::CacheCleared ? TextId::CacheCleared
                                                    : TextId::CacheClearFailed);
  }
  return status_line(w);
}

QString compute_install_message(const LauncherWindow& w) {
  switch (w.install_error()) {
    case InstallErrorKind::None:
      return {};
    case InstallErrorKind::NotAbsolute:
      return translate(TextId::EnterFullPath, {w.example_path()});
    case InstallErrorKind::PermissionDenied:
      return translate(TextId::NoPermission);
    case InstallErrorKind::Failed:
      return translate(TextId::InstallFailed);
  }
  return {};
}

QString compute_action_label(const LauncherWindow& w) {
  switch (w.status()) {
    case UiStatus::Downloading:
      return translate(TextId::Pause);
    case UiStatus::Paused:
      return translate(TextId::Resume);
    // Retry also stands for statuses that are no failure, such as Starting.
    default:
      return translate(TextId::Retry);
  }
}

}  // namespace launcher
