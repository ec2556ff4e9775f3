/*
 * Words a launch error as a single line of text, including the exit code of a game that quit
 * early.
 */
#include "core/errors/launch_error.h"

#include <charconv>

#include "core/errors/update_error.h"

namespace launcher {

std::string exit_status_text(std::uint32_t exit_code) {
  // Codes with the high bit set are exception codes (0xC0000005, ...), read in hexadecimal.
  const bool hex = (exit_code & 0x80000000u) != 0;
  // Sixteen characters are ample: decimal is used up to 2147483647, ten digits, and hexadecimal
  // needs eight.
  char digits[16];
  // to_chars adds no terminator, so the end pointer bounds the text. It writes lowercase:
  // 0xC0000005 becomes "exit code: 0xc0000005", while 3 becomes "exit code: 3".
  const auto end = std::to_chars(digits, digits + sizeof digits, exit_code, hex ? 16 : 10).ptr;
  return std::string(hex ? "exit code: 0x" : "exit code: ") + std::string(digits, end);
}

std::string display_launch_error(const LaunchError& error) {
  struct Visitor {
    std::string operator()(const LaunchError::NotFound& e) const {
      return path_display(e.path) + " not found";
    }
    std::string operator()(const LaunchError::WineMissing&) const {
      return "wine is not installed";
    }
    std::string operator()(const LaunchError::Spawn& e) const {
      return "could not start the game: " + e.source.message();
    }
    std::string operator()(const LaunchError::QuitEarly& e) const {
      return "the game quit right after starting (" + exit_status_text(e.exit_code) + ")";
    }
  };
  return std::visit(Visitor{}, error.value);
}

}  // namespace launcher
