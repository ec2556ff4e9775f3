#pragma once

// The folder picker with a way in for the tests, inside the Win32 side of the platform layer.

#include <windows.h>
// After windows.h:
#include <shobjidl.h>

#include <filesystem>
#include <optional>

namespace launcher::platform {

// pick_folder, with `events` (when not null) advised on the dialog while it is shown, so that a
// test can act as the user.
std::optional<std::filesystem::path> pick_folder_watched(
    const std::optional<std::filesystem::path>& start_folder, IFileDialogEvents* events);

}  // namespace launcher::platform
