#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

#include "core/hash/sha256.h"
#include "core/net/http_client.h"
#include "core/net/url.h"

namespace launcher::test {

// Short waits, so that retries take milliseconds; the read timeout stays long enough for a
// loaded machine except in the tests that shorten it on purpose.
inline HttpClientOptions quick_options() {
  HttpClientOptions options;
  options.connect_timeout = std::chrono::seconds{5};
  options.read_timeout = std::chrono::seconds{10};
  options.retry_wait = std::chrono::milliseconds{5};
  return options;
}

inline HttpClient quick_client(HttpClientOptions options = quick_options()) {
  auto client = build_http_client(options);
  EXPECT_TRUE(client.has_value());
  return std::move(*client);
}

inline Url url_of(const std::string& text) {
  auto url = Url::parse(text);
  EXPECT_TRUE(url.has_value()) << text;
  return *url;
}

inline std::string sha256_of(std::string_view text) {
  Sha256 state;
  state.update(std::as_bytes(std::span(text.data(), text.size())));
  return hex_digest(state.finish());
}

inline std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace launcher::test
