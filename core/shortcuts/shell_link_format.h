#pragma once

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/platform/platform.h"
#include "core/result.h"

// The Shell Link Binary File Format ([MS-SHLLINK]) as far as a link to a local file needs it:
// the header, the target's ID list, the link info with the local path, and the working folder.
// Written here because no library on every platform writes it.
namespace launcher {

// What a link records of its target, all text in UTF-8.
struct LinkTarget {
  std::string path;                     // the whole path, as the system writes it
  std::string volume;                   // its root: "C:\" (or "/" on POSIX)
  std::vector<std::string> components;  // the folders below the root, then the target's name
  platform::FileAttributeData data;
};

// The link's bytes; `working_dir` empty: none. Fails with filename_too_long when a path part
// does not fit the format's 16-bit sizes.
Result<std::string, std::error_code> shell_link_bytes(const LinkTarget& target,
                                                      std::string_view working_dir);

// The link target ID list: My Computer, the volume, one file entry per component; without the
// list's own size field.
Result<std::string, std::error_code> link_target_id_list(const LinkTarget& target);

// A file time (100 ns since 1601-01-01 UTC) as an MS-DOS date (low 16 bits) and time (high 16
// bits); 0 outside 1980 to 2107.
std::uint32_t dos_date_time(std::uint64_t filetime);

}  // namespace launcher
