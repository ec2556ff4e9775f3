#pragma once

#include <string>
#include <string_view>

#include "core/result.h"

namespace launcher {

// An absolute URL. Its text may hold a user name and password, which are sent as Basic
// authorization; display() is the text to show or log.
class Url {
 public:
  // Parses an absolute URL; the error is the URL parser's message.
  [[nodiscard]] static Result<Url, std::string> parse(std::string_view text);

  // The URL as requested, credentials included.
  const std::string& text() const { return text_; }
  // The URL without its password: the only form that may appear in messages.
  std::string display() const;
  // "http", "https", ... in lower case.
  std::string scheme() const;

  // `reference` (absolute, or relative to this URL) resolved against this URL.
  [[nodiscard]] Result<Url, std::string> resolve(std::string_view reference) const;

  // False for an address with an opaque path (one that does not begin with "/" after the
  // scheme, as in "mailto:x"), which cannot take path segments.
  bool can_hold_path() const;

  // This URL with its trailing "/" dropped (unless the path is just "/") and then every
  // '/'-separated segment of `relative` appended, each percent-encoded as one path segment.
  // Query and fragment stay. Requires can_hold_path().
  Url with_path_segments(std::string_view relative) const;

  bool operator==(const Url&) const = default;

 private:
  explicit Url(std::string text) : text_(std::move(text)) {}
  std::string text_;
};

}  // namespace launcher
