#pragma once

#include <QString>

#include "core/result.h"

namespace launcher {

// Registers the embedded title font ("Cinzel") and then the body font ("Inter") from memory.
// Runs once per process; later calls return the first outcome.
[[nodiscard]] Result<void, QString> register_embedded_fonts();

// Loads, on the calling thread, the fonts in the sizes and weights that the window's first frame
// sets its texts in (the brand line, the subtitle, the status line and PLAY) and the default
// font, so that creating the window finds them ready; only speed depends on the list matching the
// QML. Qt keeps loaded fonts per thread: call it on the UI thread, after register_embedded_fonts.
void load_first_frame_fonts();

}  // namespace launcher
