/*
 * Sets up the GUI, chooses the first screen and runs the event loop. The order matters: message
 * handler, application, language, window, then the state and its handlers. The MOCK variable leads
 * to a preview that makes no runtime and starts no run; otherwise the launcher opens the install
 * page or starts an update at once. Handlers hold weak references to the window and their own
 * copies of the state, so destroying the window after the loop also lets go of their share in the
 * runtime.
 */
#include "app/launcher_main.h"

#include <QApplication>
#include <QQuickWindow>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <utility>

#include "app/app_state.h"
#include "app/cache_folder.h"
#include "app/command_line.h"
#include "app/install_flow.h"
#include "app/install_handlers.h"
#include "app/language_choice.h"
#include "app/original_launcher.h"
#include "app/preview.h"
#include "app/toolkit_messages.h"
#include "app/ui_thread.h"
#include "app/update_control.h"
#include "app/window_handlers.h"
#include "core/config/configuration.h"
#include "core/errors/update_error.h"
#include "core/game/launch_game.h"
#include "core/licenses/license_rows.h"
#include "core/licenses/license_texts.h"
#include "core/platform/platform.h"
#include "core/selfupdate/launcher_version.h"
#include "ui/launcher_window.h"
#include "ui/texts.h"

namespace launcher {
namespace {

// Qt takes a plain function, so what its messages told lives here, behind a lock: the toolkit
// writes from any of its threads.
struct ToolkitLog {
  std::mutex mutex;
  ToolkitMessages messages;
};

ToolkitLog& toolkit_log() {
  // Made on first use, and C++ makes that safe even when two threads log their first message at
  // the same time.
  static ToolkitLog log;
  return log;
}

void message_handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  auto& log = toolkit_log();
  const std::lock_guard lock(log.mutex);
  // The category may be a null pointer, which must not be turned into a string; an empty text
  // stands in for it.
  const auto end = log.messages.take(type == QtFatalMsg, context.category ? context.category : "",
                                     message.toStdString());
  if (!end) return;
  std::cerr << "Error: " << *end << '\n';
  // _Exit ends the process without running destructors or exit handlers, which could fail or hang
  // while the toolkit is broken and this lock is still held.
  std::_Exit(1);
}

void platform_set_up() {
  auto& log = toolkit_log();
  const std::lock_guard lock(log.mutex);
  log.messages.platform_set_up();
}

// One line, also for a description of several (the QML engine's list of errors ends each with
// a line feed).
int fail(const QString& description) {
  // simplified() turns each run of whitespace, line feeds included, into one space and trims the
  // ends: "a\nb\n" is written as "a b".
  std::cerr << "Error: " << description.simplified().toStdString() << '\n';
  return 1;
}

QString text_of(std::string_view text) {
  // The size is passed along because a string_view need not end in a null character.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void set_fixed_properties(LauncherWindow& window) {
  window.set_launcher_version(text_of(LAUNCHER_VERSION));
  window.set_game_executable(text_of(GAME_EXECUTABLE));
  window.set_cache_label(QString::fromStdString(cache_label()));
  window.set_game_folder(QString::fromStdString(path_display(game_dir())));
  window.set_license_rows(parse_license_text(own_license_notice(), third_party_notices()));
}

void connect_frame_handlers(LauncherWindow& window) {
  const WindowRef ref = window.as_weak();
  // The window owns this handler, so the handler holds a weak reference and looks the window up
  // again when it is called.
  window.on_drag_window([ref](float x, float y) { handle_drag_window(ref, x, y); });
  window.on_minimize([ref] { handle_minimize(ref); });
  window.on_close([] { handle_close(); });
}

void connect_game_handlers(LauncherWindow& window, const AppState& state) {
  const WindowRef ref = window.as_weak();
  // `state` is captured by value: the caller's copy ends with its block, long before a button is
  // pressed.
  window.on_update_game([ref, state] { handle_update_game(ref, state); });
  window.on_pause([state] { handle_pause(state); });
  window.on_play([ref] { handle_play(ref); });
  window.on_clear_cache([ref] { handle_clear_cache(ref); });
  window.on_open_folder([] { handle_open_folder(); });
  window.on_check_files([ref, state] { handle_check_files(ref, state); });
}

void connect_install_handlers(LauncherWindow& window, const AppState& state) {
  const WindowRef ref = window.as_weak();
  window.on_path_edited([ref](const QString& text) { handle_path_edited(ref, text); });
  window.on_browse([ref] { handle_browse(ref); });
  window.on_install_launcher([ref, state] { handle_install_launcher(ref, state); });
}

// The installed copy removes the executable the install was started from.
void start_cleanup(const Arguments& arguments) {
  const auto original = installed_from_path(arguments);
  if (!original) return;
  if (auto started = start_original_launcher_cleanup(*original); !started) {
    std::cerr << "could not delete the original launcher: " << started.error().message() << '\n';
  }
}

}  // namespace

int run_launcher(int argc, char** argv) {
  const Arguments arguments = platform::command_line_arguments(argc, argv);
  // Installed before the application object, whose constructor may already report that no display
  // or platform plugin can be used.
  qInstallMessageHandler(message_handler);
  // The toolkit sees the program's name only: it would take options of its own (a platform, a
  // style, a mirrored layout) from the rest, which the launcher ignores.
  int toolkit_argc = std::min(argc, 1);
  // QApplication keeps a reference to the count, so toolkit_argc has to live as long as `app`. An
  // argc of 5 becomes 1, and 0 stays 0.
  QApplication app(toolkit_argc, argv);
  platform_set_up();
  UiThread ui_thread(app);

  // The texts are looked up when the window's bindings first run, so the language comes first.
  set_ui_language(choose_language(platform::preferred_ui_languages(), UI_LANGUAGE_CODES));
  auto window = std::make_unique<LauncherWindow>();
  if (auto ready = window->set_up(); !ready) return fail(ready.error());
  set_fixed_properties(*window);

  // Any value counts, even an unknown one, which shows the download screen.
  if (auto screen = platform::environment_text("MOCK")) {
    apply_preview_screen(*window, preview_screen(*screen));
  } else {
    auto made = make_app_state(has_updated_flag(arguments));
    if (!made) {
      return fail(QStringLiteral("could not start a thread: ") +
                  QString::fromStdString(made.error().message()));
    }
    const AppState state = std::move(*made);
    if (!is_installed()) {
      prepare_install_page(*window);
      connect_install_handlers(*window, state);
    } else {
      // Cleaning up is tried just once the game counts as installed; a failure is written out and
      // does not hold up the update.
      start_cleanup(arguments);
      start_update_run(state, *window, UpdateMode::Normal);
    }
    // Connected on the install path too, because an install into the launcher's own folder goes on
    // to the main page without a restart.
    connect_game_handlers(*window, state);
  }
  connect_frame_handlers(*window);

  window->window()->show();
  const int status = ui_thread.run_event_loop();
  window->window()->hide();
  // The local `state` is gone, so the handlers' copies go here, while `app` and `ui_thread` still
  // exist.
  window.reset();
  if (status != 0) return fail(QStringLiteral("the event loop ended with status %1").arg(status));
  return 0;
}

}  // namespace launcher
