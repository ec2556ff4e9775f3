#pragma once

#include <QString>

#include "app/app_state.h"
#include "ui/window_ref.h"

namespace launcher {

class LauncherWindow;

// Shows `text` as the install folder and says whether it is absolute.
void set_install_path(LauncherWindow& window, const QString& text);

// The install page as the launcher opens it when the game is not installed.
void prepare_install_page(LauncherWindow& window);

void handle_path_edited(const WindowRef& window, const QString& text);
void handle_browse(const WindowRef& window);
void handle_install_launcher(const WindowRef& window, const AppState& state);

}  // namespace launcher
