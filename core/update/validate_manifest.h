#pragma once

#include "core/records/records.h"
#include "core/result.h"

namespace launcher {

// Checks each listed file in order, the first failure ending the check: the path rule, then no
// two paths equal once lower-cased (the full Unicode mapping, not case folding), then the hash
// as 64 hexadecimal digits, which are lower-cased in place. Paths stay as listed.
// Failure: UpdateError::Manifest.
[[nodiscard]] Result<void> validate_manifest(Manifest& manifest);

}  // namespace launcher
