#pragma once

#include <QString>

#include "core/result.h"

namespace launcher {

// Registers the embedded title font ("Cinzel") and then the body font ("Inter") from memory.
// Runs once per process; later calls return the first outcome.
[[nodiscard]] Result<void, QString> register_embedded_fonts();

// Makes the window's default font (the body family at 14) the application's, and loads, on the
// calling thread, the fonts in the sizes and weights that the window's first frame sets its texts
// in (the brand line, the subtitle, the status line and PLAY), so that creating the window finds
// them ready; only speed depends on the list matching the QML. Qt keeps loaded fonts per thread:
// call it on the UI thread, after register_embedded_fonts.
void load_first_frame_fonts();

}  // namespace launcher
