#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <variant>

namespace launcher {

// Why the game could not be started or kept running.
struct LaunchError {
  struct NotFound {
    std::filesystem::path path;
  };
  struct WineMissing {};
  struct Spawn {
    std::error_code source;
  };
  struct QuitEarly {
    std::uint32_t exit_code = 0;
  };

  using Variant = std::variant<NotFound, WineMissing, Spawn, QuitEarly>;
  Variant value;

  template <class V>
  requires std::is_constructible_v<Variant, V&&> LaunchError(V&& v) : value(std::forward<V>(v)) {}
};

std::string display_launch_error(const LaunchError& error);
// "exit code: " and the code, in hexadecimal when its highest bit is set.
std::string exit_status_text(std::uint32_t exit_code);

}  // namespace launcher
