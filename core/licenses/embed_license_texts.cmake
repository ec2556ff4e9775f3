# Writes OUTPUT, a C++ source that defines own_license_notice() and third_party_notices() over
# the bytes of OWN_NOTICE and NOTICES. Byte arrays rather than string literals: MSVC limits the
# length of a string literal far below the size of the notices.
function(byte_array name file out)
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REPEAT "0x..," 16 line)
  string(REGEX REPLACE "(${line})" "\\1\n" bytes "${bytes}")
  set(${out} "const unsigned char ${name}[] = {\n${bytes}\n};\n" PARENT_SCOPE)
endfunction()

byte_array(own_notice_bytes "${OWN_NOTICE}" own)
byte_array(notices_bytes "${NOTICES}" notices)
cmake_path(GET OWN_NOTICE FILENAME own_name)
cmake_path(GET NOTICES FILENAME notices_name)
file(WRITE "${OUTPUT}.tmp" "// Generated from ${own_name} and ${notices_name}.
#include \"core/licenses/license_texts.h\"

#include <cstddef>

namespace launcher {
namespace {

${own}
${notices}
std::string_view view(const unsigned char* bytes, std::size_t size) {
  return {reinterpret_cast<const char*>(bytes), size};
}

}  // namespace

std::string_view own_license_notice() { return view(own_notice_bytes, sizeof own_notice_bytes); }
std::string_view third_party_notices() { return view(notices_bytes, sizeof notices_bytes); }

}  // namespace launcher
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
