/*
 * Connects the install page to the install flow. Typed, browsed and default folders all pass
 * through set_install_path, so the shown folder and its error state change together. The install
 * button's handler gathers a request from the window, runs the install on the calling thread and
 * then either quits in favour of the started copy or goes on in this instance with the main page
 * and an update run.
 */
#include "app/install_handlers.h"

#include <QDir>
#include <QFileDialog>
#include <iostream>
#include <optional>

#include "app/install_flow.h"
#include "app/ui_thread.h"
#include "app/update_control.h"
#include "core/platform/platform.h"
#include "core/shortcuts/create_shortcuts.h"
#include "ui/launcher_window.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;

fs::path to_path(const QString& text) {
#ifdef _WIN32
  // The wide text is the native form of a Windows path; a narrow string would go through the
  // system's code page and could lose characters.
  return fs::path(text.toStdWString());
#else
  return fs::path(text.toStdString());
#endif
}

// The folder the player picks, opened in `start`; none after a cancel.
std::optional<QString> choose_folder(const std::optional<fs::path>& start) {
#ifdef _WIN32
  auto chosen = platform::pick_folder(start);
  if (!chosen) return std::nullopt;
  return QString::fromStdWString(chosen->native());
#else
  // There is no system picker to call here; the toolkit's own dialog serves.
  const QString chosen = QFileDialog::getExistingDirectory(
      nullptr, QString(), start ? QString::fromStdString(start->native()) : QString());
  // The dialog returns an empty string on a cancel, which must not reach the page as a chosen
  // folder.
  if (chosen.isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(chosen);
#endif
}

Result<void> write_shortcuts(std::string_view display_name, const fs::path& target) {
  auto made = create_shortcuts({std::string(display_name), target});
  if (!made) return Err{made.error()};
  return {};
}

}  // namespace

void set_install_path(LauncherWindow& window, const QString& text) {
  window.set_game_folder(text);
  // Empty text is not reported as a relative path, so clearing the field also clears an earlier
  // error.
  const bool not_absolute =
      !text.isEmpty() && !platform::is_absolute_folder_text(text.toStdString());
  window.set_install_error(not_absolute ? InstallErrorKind::NotAbsolute : InstallErrorKind::None);
}

void prepare_install_page(LauncherWindow& window) {
  const auto folder =
      QString::fromStdString(default_install_dir(window.theme()->brand_name.toStdString()));
  window.set_example_path(folder);
  set_install_path(window, folder);
  window.set_page(Page::Install);
}

void handle_path_edited(const WindowRef& window, const QString& text) {
  // A window that is already gone makes the edit a no-op.
  if (auto* launcher = window.upgrade()) set_install_path(*launcher, text);
}

void handle_browse(const WindowRef& window) {
  auto* launcher = window.upgrade();
  if (launcher == nullptr) return;
  // The dialog opens at the nearest existing ancestor of the typed folder, since the folder itself
  // often does not exist before the install.
  const auto chosen = choose_folder(browse_start_folder(to_path(launcher->game_folder())));
  // The dialog ran an event loop of its own; the window may be gone now.
  launcher = window.upgrade();
  if (launcher == nullptr || !chosen) return;
  set_install_path(*launcher, *chosen);
}

void handle_install_launcher(const WindowRef& window, const AppState& state) {
  auto* launcher = window.upgrade();
  if (launcher == nullptr) return;
  const InstallRequest request{
      .folder = to_path(launcher->game_folder()),
      .exe = platform::running_executable_path(),
      .create_shortcut = launcher->create_shortcut(),
      .brand_name = launcher->theme()->brand_name.toStdString(),
  };
  // Naming just create_shortcuts leaves start_process at its default, which starts a real process.
  auto done = install_launcher(request, {.create_shortcuts = write_shortcuts});
  if (!done) {
    std::cerr << done.error().line << '\n';
    launcher->set_install_error(done.error().permission_denied ? InstallErrorKind::PermissionDenied
                                                               : InstallErrorKind::Failed);
    // The page stays open with the error shown, so the player can choose another folder and try
    // again.
    return;
  }
  if (*done == InstallDone::CopyStarted) {
    request_quit();
    return;
  }
  launcher->set_page(Page::Main);
  // The page changes first, so the run reports to the main page.
  start_update_run(state, *launcher, UpdateMode::Normal);
}

}  // namespace launcher
