#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <variant>

namespace launcher {

// The HTTP client's own error: its code and its message.
struct HttpError {
  int code = 0;
  std::string message;
};

// The core's error. Each variant is an owned value, safe to move across threads.
struct UpdateError {
  struct Http {
    HttpError error;
  };
  struct HttpStatus {
    std::string url;
    std::uint16_t status = 0;
  };
  struct Io {
    std::filesystem::path path;
    std::error_code source;
  };
  struct Manifest {
    std::string text;
  };
  struct HashMismatch {
    std::string path;
  };
  struct SizeMismatch {
    std::string path;
    std::uint64_t expected = 0;
    std::uint64_t actual = 0;
  };
  struct Paused {};

  using Variant = std::variant<Http, HttpStatus, Io, Manifest, HashMismatch, SizeMismatch, Paused>;
  Variant value;

  template <class V>
  requires std::is_constructible_v<Variant, V&&> UpdateError(V&& v) : value(std::forward<V>(v)) {}

  template <class V>
  bool is() const {
    return std::holds_alternative<V>(value);
  }
  template <class V>
  const V* get_if() const {
    return std::get_if<V>(&value);
  }
};

// The underlying cause of an error: the client error or the system error.
using ErrorSource = std::variant<HttpError, std::error_code>;

std::string display_update_error(const UpdateError& error);
std::string debug_update_error(const UpdateError& error);
std::optional<ErrorSource> update_error_source(const UpdateError& error);
// Older name of the same query.
std::optional<ErrorSource> update_error_cause(const UpdateError& error);

// A path as display text: what cannot be shown as text becomes U+FFFD.
std::string path_display(const std::filesystem::path& path);

}  // namespace launcher
