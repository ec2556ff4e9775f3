#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace launcher {

using Digest = std::array<std::uint8_t, 32>;

// An unfinished SHA-256: feed bytes, then finish into the digest.
class Sha256 {
 public:
  Sha256();
  Sha256(Sha256&&) noexcept;
  Sha256& operator=(Sha256&&) noexcept;
  ~Sha256();

  void update(std::span<const std::byte> bytes);
  Digest finish();

 private:
  struct Context;
  std::unique_ptr<Context> ctx_;
};

// 64 lower-case hexadecimal digits, high half of each byte first.
std::string hex_digest(const Digest& digest);

}  // namespace launcher
