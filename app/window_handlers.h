#pragma once

#include <optional>

#include "core/errors/launch_error.h"
#include "ui/window_ref.h"

namespace launcher {

class LauncherWindow;

// The handlers of the window's own actions. Each that holds a WindowRef does nothing once the
// window is gone.
void handle_play(const WindowRef& window);
void handle_clear_cache(const WindowRef& window);
void handle_open_folder();
void handle_drag_window(const WindowRef& window, float x, float y);
void handle_minimize(const WindowRef& window);
void handle_close();

// Body of the game watch's message: quit when the game still runs, else show why it stopped.
void apply_game_watch_result(const WindowRef& window, std::optional<LaunchError> error);

// Writes the error's text to standard error and shows its kind.
void show_launch_error(LauncherWindow& window, const LaunchError& error);

}  // namespace launcher
