// Feeds every input to the three document readers. Beyond crashes and sanitizer reports it
// checks that a state that was read is written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/records/json_reader.h"
#include "core/records/state_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  (void)launcher::read_manifest(body);
  (void)launcher::read_launcher_info(body);
  const auto state = launcher::read_state(body);
  if (state) {
    const auto again = launcher::read_state(launcher::serialize_state(*state));
    if (!again || *again != *state) std::abort();
  }
  return 0;
}
