#include "core/selfupdate/same_location.h"

#include "core/platform/platform.h"

namespace launcher {

bool same_location(const std::filesystem::path& a, const std::filesystem::path& b) {
  const auto identity_a = platform::file_identity(a);
  if (!identity_a) return false;
  const auto identity_b = platform::file_identity(b);
  return identity_b && *identity_a == *identity_b;
}

}  // namespace launcher
