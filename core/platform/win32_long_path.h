#pragma once

// Paths as the Windows API takes them beyond MAX_PATH, inside the Win32 side of the platform
// layer (and its tests) only.

#include <windows.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace launcher::platform {
namespace long_path {

constexpr std::wstring_view EXTENDED = LR"(\\?\)";
constexpr std::wstring_view DEVICE = LR"(\\.\)";
constexpr std::wstring_view SHARE = LR"(\\)";
constexpr std::wstring_view EXTENDED_SHARE = LR"(\\?\UNC\)";
constexpr std::size_t SHORTEST_LIMIT = MAX_PATH - 12;

inline bool has_device_prefix(std::wstring_view text) {
  return text.starts_with(EXTENDED) || text.starts_with(DEVICE);
}

}  // namespace long_path

// `path` for a call of the Windows API. A path that some call would refuse for its length (a
// folder's limit is MAX_PATH less room for an 8.3 name) is made absolute, with "/" as "\" and
// "." and ".." resolved as the system resolves them, and given the extended prefix "\\?\"
// ("\\?\UNC\" for a share), which lifts the limit. Shorter paths, and paths that already have
// a "\\?\" or "\\.\" prefix, stay as they are.
inline std::wstring system_path(const std::filesystem::path& path) {
  const std::wstring& text = path.native();
  if (text.size() < long_path::SHORTEST_LIMIT || long_path::has_device_prefix(text)) return text;
  // The system takes an extended path literally, so it is resolved here first.
  const DWORD needed = ::GetFullPathNameW(text.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return text;
  std::wstring full(needed, L'\0');
  const DWORD length = ::GetFullPathNameW(text.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return text;
  full.resize(length);
  if (long_path::has_device_prefix(full)) return full;
  if (full.starts_with(long_path::SHARE))
    return std::wstring(long_path::EXTENDED_SHARE) + full.substr(long_path::SHARE.size());
  return std::wstring(long_path::EXTENDED) + full;
}

}  // namespace launcher::platform
