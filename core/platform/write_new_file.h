#pragma once

// A file written whole or not at all, inside the platform layer only.

#include <filesystem>
#include <functional>

#include "core/platform/platform.h"

namespace launcher::platform {

// Creates or truncates `path`, lets `fill` write it and closes it. When `fill` or the close
// fails, the file is removed: what it holds is only a part. A `path` that cannot be opened is
// left as it was.
SysResult<void> write_new_file(const std::filesystem::path& path,
                               const std::function<SysResult<void>(WriteFile&)>& fill);

}  // namespace launcher::platform
