// Feeds every input to the three document readers. Beyond crashes and sanitizer reports it
// checks that a state that was read is written and read back unchanged, that the reader of the
// written form takes nothing that the general reader reads otherwise, and that a refusal is a
// short line of text, however long or odd the document.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/records/json_reader.h"
#include "core/records/state_file.h"
#include "core/records/written_state.h"
#include "fuzz/fuzz_checks.h"

namespace {

using launcher::fuzz::require;

// The longest nlohmann message, 40 quoted characters at their widest and the position.
constexpr std::size_t LONGEST_MESSAGE = 600;

void check_refusal(const std::string& message) {
  require(message.size() <= LONGEST_MESSAGE);
  require(launcher::fuzz::is_one_line_of_text(message));
  require(message.find(" at line ") != std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body = launcher::fuzz::as_text(data, size);
  if (const auto manifest = launcher::read_manifest(body); !manifest) {
    check_refusal(manifest.error());
  }
  if (const auto info = launcher::read_launcher_info(body); !info) check_refusal(info.error());
  const auto state = launcher::read_state(body);
  if (const auto written = launcher::read_written_state(body)) require(state && *state == *written);
  if (!state) {
    check_refusal(state.error());
    return 0;
  }
  const auto again = launcher::read_state(launcher::serialize_state(*state));
  require(again && *again == *state);
  return 0;
}
