#pragma once

#include <cstdint>

namespace launcher {

enum class UpdateMode : std::uint8_t {
  Normal = 0,     // a stored record may spare the hashing of a file
  VerifyAll = 1,  // every present file of the listed size is hashed
};

}  // namespace launcher
