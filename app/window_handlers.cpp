/*
 * Carries out the window's own actions and follows the game from its launch to the verdict of its
 * watch. Play starts the process and gives it to the watch, whose message is posted back and ends
 * in apply_game_watch_result. There the launcher either quits or leaves its starting state and
 * shows the error. Launch failures, early or late, go through show_launch_error, so the text on
 * standard error and the kind in the window stay in step.
 */
#include "app/window_handlers.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>
#include <iostream>
#include <variant>

#include "app/cache_folder.h"
#include "app/messages.h"
#include "app/ui_thread.h"
#include "core/config/configuration.h"
#include "core/game/game_watch.h"
#include "core/game/launch_game.h"
#include "core/platform/platform.h"
#include "ui/launcher_window.h"

namespace launcher {
namespace {

// The file manager that shows the game folder.
#ifdef _WIN32
constexpr const char* FILE_MANAGER = "explorer";
#else
constexpr const char* FILE_MANAGER = "xdg-open";
#endif

LaunchErrorKind launch_error_kind(const LaunchError& error) {
  // Each alternative compiles just its own return. An alternative without a branch would make the
  // lambda return void for it, which std::visit rejects because the return types differ.
  return std::visit(
      [](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, LaunchError::NotFound>) return LaunchErrorKind::NotFound;
        if constexpr (std::is_same_v<E, LaunchError::WineMissing>) {
          return LaunchErrorKind::WineMissing;
        }
        if constexpr (std::is_same_v<E, LaunchError::Spawn>) return LaunchErrorKind::Spawn;
        if constexpr (std::is_same_v<E, LaunchError::QuitEarly>) return LaunchErrorKind::QuitEarly;
      },
      error.value);
}

// The drag area saw the button go down; the system's move keeps the real release, so the area
// gets one of ours where the drag began.
void release_pointer_after_drag(const WindowRef& window, float x, float y) {
  // This runs from a timer, after the drag handler has returned, so the reference is upgraded
  // anew.
  auto* launcher = window.upgrade();
  if (launcher == nullptr || launcher->window() == nullptr) return;
  QQuickWindow* quick = launcher->window();
  const QPointF local(x, y);
  // The button that caused the event is the left one, while the set of buttons still held is
  // empty, as Qt expects of a release.
  QMouseEvent release(QEvent::MouseButtonRelease, local, quick->mapToGlobal(local), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  // sendEvent delivers before it returns and does not take ownership, which is why the event can
  // live on the stack.
  QCoreApplication::sendEvent(quick, &release);
}

}  // namespace

void handle_play(const WindowRef& window) {
  auto* launcher = window.upgrade();
  if (launcher == nullptr) return;
  // Messages of an earlier attempt are cleared first, so what shows afterwards belongs to this
  // one.
  launcher->set_launch_error(LaunchErrorKind::None);
  launcher->set_notice(Notice::None);
  auto process = launch_game(game_dir());
  if (!process) {
    show_launch_error(*launcher, process.error());
    return;
  }
  launcher->set_game_starting(true);
  // The process moves into the watch. The callback only posts, so the result is applied later on
  // the UI thread, after game_starting has been set.
  auto watching = start_game_watch<WindowRef>(
      std::move(*process), launcher->as_weak(),
      [](GameWatchMessage<WindowRef> message) { post_message(std::move(message)); });
  if (!watching) {
    // Without its watch the launcher would neither close nor report an early exit.
    std::cerr << "could not watch the game: " << watching.error().message() << '\n';
    // No watch message will come to end the starting state, so it is ended here.
    launcher->set_game_starting(false);
  }
}

void handle_clear_cache(const WindowRef& window) {
  auto* launcher = window.upgrade();
  if (launcher == nullptr) return;
  if (auto cleared = clear_cache_folder(game_dir()); !cleared) {
    std::cerr << "clear cache: " << display_update_error(cleared.error()) << '\n';
    launcher->set_notice(Notice::CacheClearFailed);
    return;
  }
  launcher->set_notice(Notice::CacheCleared);
}

void handle_open_folder() {
  const auto folder = game_dir();
  auto started = platform::Process::start({.program = FILE_MANAGER, .arguments = {folder}});
  // A failure is told on standard error alone, since this handler has no window to show it in.
  if (!started) {
    std::cerr << FILE_MANAGER << ' ' << path_display(folder) << ": " << started.error().message()
              << '\n';
  }
}

void handle_drag_window(const WindowRef& window, float x, float y) {
  auto* launcher = window.upgrade();
  if (launcher == nullptr) return;
  if (QQuickWindow* quick = launcher->window()) {
    // The system's own caption move where it has one (Windows), else the toolkit's; off a
    // desktop windowing backend (offscreen, for one) both are refused.
    if (!platform::start_window_move(static_cast<std::uintptr_t>(quick->winId()))) {
      quick->startSystemMove();
    }
  }
  // A zero timer fires on a later turn of the event loop, so the release is not sent from within
  // the handling of the press. It is queued even when both moves were refused.
  QTimer::singleShot(0, [window, x, y] { release_pointer_after_drag(window, x, y); });
}

void handle_minimize(const WindowRef& window) {
  auto* launcher = window.upgrade();
  if (launcher == nullptr || launcher->window() == nullptr) return;
  launcher->window()->showMinimized();
}

void handle_close() {
  request_quit();
}

void apply_game_watch_result(const WindowRef& window, std::optional<LaunchError> error) {
  auto* launcher = window.upgrade();
  if (launcher == nullptr) return;
  // No error means the launcher is done. The starting state is left on while it quits; only the
  // failure path below switches it off.
  if (!error) {
    request_quit();
    return;
  }
  launcher->set_game_starting(false);
  show_launch_error(*launcher, *error);
}

void apply_message(const GameWatchMessage<WindowRef>& message) {
  apply_game_watch_result(message.window, message.error);
}

void show_launch_error(LauncherWindow& window, const LaunchError& error) {
  std::cerr << display_launch_error(error) << '\n';
  window.set_launch_error(launch_error_kind(error));
}

}  // namespace launcher
