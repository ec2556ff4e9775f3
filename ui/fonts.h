#pragma once

#include <QString>

#include "core/result.h"

namespace launcher {

// Registers the embedded title font ("Cinzel") and then the body font ("Inter") from memory.
// Runs once per process; later calls return the first outcome.
[[nodiscard]] Result<void, QString> register_embedded_fonts();

}  // namespace launcher
