#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace launcher {

// What the launcher makes of the GUI toolkit's messages. None of them reaches standard error,
// which carries the launcher's own one-line messages; two kinds end the process instead:
// - the toolkit's fatal message (its platform could not be set up), told by the cause that the
//   platform's first warning named ("could not connect to display") rather than by its advice
//   to reinstall;
// - a thread that the toolkit could not start, which it would otherwise wait for forever (the
//   QML engine's loader) or whose work it would lose (the image scaling of the first frame).
class ToolkitMessages {
 public:
  // The description for the one "Error: " line when this message ends the process; none when it
  // is dropped. `category` is the logging category ("default" for plain messages).
  std::optional<std::string> take(bool fatal, std::string_view category, std::string_view message);

  // The platform is up: its warnings from now on name the cause of no later fatal message.
  void platform_set_up() {
    platform_up_ = true;
    platform_cause_.reset();
  }

 private:
  bool platform_up_ = false;
  std::optional<std::string> platform_cause_;
};

}  // namespace launcher
