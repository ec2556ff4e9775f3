#pragma once

#include <string_view>

namespace launcher {

class LauncherWindow;

// The sample screens of the preview mode, named by the value of MOCK.
enum class PreviewScreen {
  Ready,
  Error,
  Tools,
  About,
  Licenses,
  ClearCache,
  Install,
  InstallError,
  NoWine,
  Paused,
  Downloading,
};

// The screen a MOCK value names, compared exactly; anything else is the downloading sample.
PreviewScreen preview_screen(std::string_view value);

// Puts the sample data of `screen` into the window. Nothing else happens: no file, process or
// network work.
void apply_preview_screen(LauncherWindow& window, PreviewScreen screen);

}  // namespace launcher
