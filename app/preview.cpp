/*
 * Fills the window with fixed sample data so that each screen can be looked at without a game, a
 * network or an update run. A name is first mapped to a screen; then a common base of an
 * up-to-date launcher is set, and the switch changes just what that screen shows differently. The
 * values go straight to the window's setters, and no background work is started.
 */
#include "app/preview.h"

#include <array>
#include <utility>

#include "ui/launcher_window.h"

namespace launcher {
namespace {

// Downloading has no name here because it is the fallback for unmatched text. The array's size is
// fixed, so a new name needs a larger count.
constexpr std::array<std::pair<std::string_view, PreviewScreen>, 10> SCREEN_NAMES{{
    {"ready", PreviewScreen::Ready},
    {"error", PreviewScreen::Error},
    {"tools", PreviewScreen::Tools},
    {"about", PreviewScreen::About},
    {"licenses", PreviewScreen::Licenses},
    {"clear-cache", PreviewScreen::ClearCache},
    {"install", PreviewScreen::Install},
    {"install-error", PreviewScreen::InstallError},
    {"no-wine", PreviewScreen::NoWine},
    {"paused", PreviewScreen::Paused},
}};

const QString SAMPLE_GAME_FOLDER = QStringLiteral("/home/tavik/Games/Velmora");
const QString SAMPLE_CACHE_LABEL = QStringLiteral("Cache/");
const QString SAMPLE_EXECUTABLE = QStringLiteral("Vyre.exe");
const QString SAMPLE_FAILING_FOLDER = QStringLiteral("C:\\Program Files\\Velmora");
// The sample figures agree with each other: 148.2 of 311.0 MB is about 0.48, and the remaining
// 162.8 MB at 4.2 MB/s take about 39 seconds, shown as ~40 s.
const QString SAMPLE_DOWNLOADED = QStringLiteral("148.2 MB");
const QString SAMPLE_TOTAL = QStringLiteral("311.0 MB");
const QString SAMPLE_FILE = QStringLiteral("patch-plPL-4.QRX");
const QString SAMPLE_DETAIL = QStringLiteral("4.2 MB/s  \u00b7  ~40 s");
constexpr float SAMPLE_PROGRESS = 0.48f;

void set_sample_sizes(LauncherWindow& window) {
  window.set_downloaded_size(SAMPLE_DOWNLOADED);
  window.set_total_size(SAMPLE_TOTAL);
}

}  // namespace

PreviewScreen preview_screen(std::string_view value) {
  for (const auto& [name, screen] : SCREEN_NAMES) {
    // The match is exact and case-sensitive: "ready" finds its screen, while "Ready" or an empty
    // text falls through to Downloading.
    if (name == value) return screen;
  }
  return PreviewScreen::Downloading;
}

void apply_preview_screen(LauncherWindow& window, PreviewScreen screen) {
  window.set_game_folder(SAMPLE_GAME_FOLDER);
  window.set_example_path(SAMPLE_GAME_FOLDER);
  window.set_cache_label(SAMPLE_CACHE_LABEL);
  window.set_game_executable(SAMPLE_EXECUTABLE);
  // Screens that set no status of their own, such as Tools or About, keep this finished state with
  // a full bar.
  window.set_status(UiStatus::UpToDate);
  window.set_progress(1.0f);

  switch (screen) {
    case PreviewScreen::Ready:
      break;
    case PreviewScreen::Error:
      window.set_status(UiStatus::Failed);
      window.set_error_kind(UpdateErrorKind::Connection);
      window.set_progress(0.0f);
      break;
    case PreviewScreen::Tools:
      window.set_page(Page::Tools);
      break;
    case PreviewScreen::About:
      window.set_page(Page::About);
      break;
    case PreviewScreen::Licenses:
      window.set_page(Page::Licenses);
      break;
    case PreviewScreen::ClearCache:
      window.set_page(Page::ClearCache);
      break;
    case PreviewScreen::Install:
      window.set_status(UiStatus::Starting);
      window.set_progress(0.0f);
      window.set_page(Page::Install);
      break;
    case PreviewScreen::InstallError:
      window.set_status(UiStatus::Starting);
      window.set_progress(0.0f);
      // Replaces the folder from the common base, so this has to come after it; the path fits the
      // permission error shown with it.
      window.set_game_folder(SAMPLE_FAILING_FOLDER);
      window.set_install_error(InstallErrorKind::PermissionDenied);
      window.set_page(Page::Install);
      break;
    case PreviewScreen::NoWine:
      // The status stays up to date: the failure concerns starting the game, not updating it.
      window.set_launch_error(LaunchErrorKind::WineMissing);
      break;
    case PreviewScreen::Paused:
      window.set_status(UiStatus::Paused);
      set_sample_sizes(window);
      // Paused shows the same sizes and bar as Downloading, but sets no file counts, current file
      // or speed.
      window.set_progress(SAMPLE_PROGRESS);
      break;
    case PreviewScreen::Downloading:
      window.set_status(UiStatus::Downloading);
      window.set_count_done(2);
      window.set_count_total(3);
      set_sample_sizes(window);
      window.set_current_file(SAMPLE_FILE);
      window.set_detail_text(SAMPLE_DETAIL);
      window.set_progress(SAMPLE_PROGRESS);
      break;
  }
}

}  // namespace launcher
