#pragma once

#include <QString>

namespace launcher {

class LauncherWindow;

// The window's derived values. Each reads only the properties on the path its rule takes, so as
// a binding it is evaluated again only when one of those changes.
bool compute_can_play(const LauncherWindow& window);
bool compute_indeterminate(const LauncherWindow& window);
QString compute_status_text(const LauncherWindow& window);
QString compute_install_message(const LauncherWindow& window);
// "Pause", "Resume" or "Retry" for the action button.
QString compute_action_label(const LauncherWindow& window);

}  // namespace launcher
