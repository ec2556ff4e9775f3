#pragma once

#include <string>
#include <string_view>

#include "core/records/records.h"
#include "core/result.h"

namespace launcher {

// The three documents' readers. A document is accepted only as a whole; a refusal gives one
// line that names the problem and ends with " at line L column C".
Result<Manifest, std::string> read_manifest(std::string_view body);
Result<LauncherInfo, std::string> read_launcher_info(std::string_view body);
Result<LocalState, std::string> read_state(std::string_view body);

}  // namespace launcher
