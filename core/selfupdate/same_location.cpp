#include "core/selfupdate/same_location.h"

namespace launcher {

bool same_location(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  const auto canonical_a = std::filesystem::canonical(a, error);
  if (error) return false;
  const auto canonical_b = std::filesystem::canonical(b, error);
  if (error) return false;
  return canonical_a == canonical_b;
}

}  // namespace launcher
