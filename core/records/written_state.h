#pragma once

#include <optional>
#include <string_view>

#include "core/records/records.h"

namespace launcher {

// The state from a document in the exact form that serialize_state writes, when every text in it
// is printable ASCII without a quote or a backslash and the paths come in their map order;
// none for any other document. read_state gives the same state for a document taken here: this
// only spares the general reader's cost per byte on the launcher's own state files.
std::optional<LocalState> read_written_state(std::string_view document);

}  // namespace launcher
