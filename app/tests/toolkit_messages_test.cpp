/*
 * Checks which messages of the GUI toolkit end the process and with what text. Each case is a list
 * of messages fed in order to a fresh ToolkitMessages, because an earlier warning can supply the
 * reason given for a later fatal one. The messages before the last must return nothing; the last
 * must return the expected end.
 */
#include "app/toolkit_messages.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace launcher {
namespace {

struct Message {
  bool fatal;
  const char* category;
  const char* text;
};

// The list needs at least one message, as the test reads the last one without checking.
struct Case {
  const char* name;
  std::vector<Message> messages;
  // Left empty when the process is to go on.
  std::optional<std::string> end;  // what the last message ends the process with
  // Calls platform_set_up just before the last message, so the earlier ones count as sent during
  // the set-up.
  bool platform_up_before_last = false;
};

// GoogleTest finds this by its name and prints the case name in place of the raw bytes of the
// struct.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class ToolkitMessagesTest : public testing::TestWithParam<Case> {};

TEST_P(ToolkitMessagesTest, OnlyAFatalMessageOrARefusedThreadEndsTheProcess) {
  ToolkitMessages messages;
  const auto& c = GetParam();
  // Writing i + 1 < size avoids size - 1, which would wrap round to a huge number for an empty
  // list.
  for (std::size_t i = 0; i + 1 < c.messages.size(); ++i) {
    const auto& m = c.messages[i];
    EXPECT_EQ(messages.take(m.fatal, m.category, m.text), std::nullopt) << m.text;
  }
  if (c.platform_up_before_last) messages.platform_set_up();
  const auto& last = c.messages.back();
  EXPECT_EQ(messages.take(last.fatal, last.category, last.text), c.end);
}

// Has a line break in it, so a case can show that only the text before the break is used.
constexpr const char* NO_PLUGIN =
    "This application failed to start because no Qt platform plugin could be initialized. "
    "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: xcb.";

// In the no-display case two platform warnings come before the fatal message: the first one wins
// and loses its trailing blank. The case names become parts of the test names, so they must be
// unique and hold no blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolkitMessagesTest,
    testing::Values(
        Case{"RoutineWarningIsDropped",
             {{false, "default", "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp'"}},
             std::nullopt},
        Case{"PlatformWarningAloneIsDropped",
             {{false, "qt.qpa.fonts", "This plugin does not support application fonts"}},
             std::nullopt},
        Case{"NoDisplayNamesTheFirstPlatformCause",
             {{false, "default", "QStandardPaths: XDG_RUNTIME_DIR not set"},
              {false, "qt.qpa.xcb", "could not connect to display "},
              {false, "qt.qpa.plugin",
               "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."},
              {true, "default", NO_PLUGIN}},
             "could not connect to display"},
        Case{"PlatformWarningBeforeItWasUpIsNoCauseOfALaterFatal",
             {{false, "qt.qpa.xcb", "could not connect to display "},
              {true, "default", "Failed to create RHI"}},
             "Failed to create RHI",
             true},
        Case{"FatalWithoutCauseGivesItsFirstLine",
             {{true, "default", NO_PLUGIN}},
             "This application failed to start because no Qt platform plugin could be "
             "initialized. Reinstalling the application may fix this problem."},
        Case{"EmptyFatalStillEnds", {{true, "default", ""}}, "the GUI toolkit could not be set up"},
        Case{"RefusedThreadGivesTheSystemsReason",
             {{false, "default",
               "QThread::start: Thread creation error (Resource temporarily unavailable)"}},
             "could not start a thread: Resource temporarily unavailable"},
        Case{"RefusedThreadWithoutReasonInBrackets",
             {{false, "default", "QThread::start: Failed to create thread"}},
             "could not start a thread: Failed to create thread"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace launcher
