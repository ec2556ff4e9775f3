/*
 * Turns the toolkit's messages into the reason for ending the process, or into nothing. While the
 * platform is not up, take keeps the first platform warning with text in it, and a later fatal
 * message gives that cause instead of its own first line.
 */
#include "app/toolkit_messages.h"

namespace launcher {
namespace {

constexpr std::string_view PLATFORM_CATEGORY = "qt.qpa";
constexpr std::string_view THREAD_START = "QThread::start: ";

// One line without the blanks around it.
std::string first_line(std::string_view text) {
  // Without a line break find gives npos, and substr then keeps the whole text.
  text = text.substr(0, text.find('\n'));
  const auto begin = text.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  const auto end = text.find_last_not_of(" \t\r");
  return std::string(text.substr(begin, end - begin + 1));
}

// "Thread creation error (Resource temporarily unavailable)": the system's reason in brackets.
std::string thread_reason(std::string_view text) {
  const auto open = text.rfind('(');
  if (open != std::string_view::npos && text.ends_with(')')) {
    // Leaves out both brackets: for "a (b)" open is 2 and the size 5, so one character from
    // position 3 is taken.
    return first_line(text.substr(open + 1, text.size() - open - 2));
  }
  return first_line(text);
}

}  // namespace

std::optional<std::string> ToolkitMessages::take(bool fatal, std::string_view category,
                                                 std::string_view message) {
  // Comes before the look at fatal, so a refused thread ends the process even when it is reported
  // as a mere warning.
  if (message.starts_with(THREAD_START)) {
    return "could not start a thread: " + thread_reason(message.substr(THREAD_START.size()));
  }
  if (fatal) {
    if (platform_cause_) return *platform_cause_;
    auto line = first_line(message);
    return line.empty() ? "the GUI toolkit could not be set up" : line;
  }
  if (!platform_up_ && !platform_cause_ && category.starts_with(PLATFORM_CATEGORY)) {
    if (auto cause = first_line(message); !cause.empty()) platform_cause_ = std::move(cause);
  }
  return std::nullopt;
}

}  // namespace launcher
