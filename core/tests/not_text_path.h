#pragma once

#include <filesystem>
#include <string>
#include <type_traits>

namespace launcher {

// "bad", two units that are not text on this system, "name": bytes that are not UTF-8 where
// paths are bytes, unpaired surrogates where paths are UTF-16.
inline std::filesystem::path not_text_path() {
  if constexpr (std::is_same_v<std::filesystem::path::value_type, wchar_t>) {
    return std::wstring{L'b', L'a', L'd', wchar_t(0xDC00), wchar_t(0xDC01), L'n', L'a', L'm', L'e'};
  } else {
    return std::string("bad\xff\xfename");
  }
}

}  // namespace launcher
