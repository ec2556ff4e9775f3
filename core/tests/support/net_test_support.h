#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>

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

}  // namespace launcher::test
