#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <optional>
#include <string>

#include "core/net/fetch_bytes.h"
#include "core/net/proxy_settings.h"
#include "core/tests/support/http_test_server.h"
#include "core/tests/support/net_test_support.h"

namespace launcher {
namespace {

using Environment = std::map<std::string, std::string>;

ProxySettings settings_for(const Environment& environment) {
  return proxy_settings_from([&](const char* name) -> std::optional<std::string> {
    auto it = environment.find(name);
    if (it == environment.end()) return std::nullopt;
    return it->second;
  });
}

TEST(ProxySettings, FollowsTheEnvironmentRule) {
  EXPECT_EQ(settings_for({}), ProxySettings{});
  EXPECT_EQ(settings_for({{"HTTP_PROXY", "http://p:1"}, {"https_proxy", "http://s:2"}}),
            (ProxySettings{"http://p:1", "http://s:2", ""}));
  // Upper case first, lower case when the upper case is unset or empty.
  EXPECT_EQ(settings_for({{"HTTPS_PROXY", "http://upper"}, {"https_proxy", "http://lower"}}).https,
            "http://upper");
  EXPECT_EQ(settings_for({{"HTTPS_PROXY", ""}, {"https_proxy", "http://lower"}}).https,
            "http://lower");
  // ALL_PROXY stands in for whichever of the two is missing.
  EXPECT_EQ(settings_for({{"all_proxy", "http://all"}, {"HTTP_PROXY", "http://p"}}),
            (ProxySettings{"http://p", "http://all", ""}));
  EXPECT_EQ(settings_for({{"ALL_PROXY", "http://all"}, {"no_proxy", "a.test,b.test"}}),
            (ProxySettings{"http://all", "http://all", "a.test,b.test"}));
  // A CGI-like setting names no proxy at all.
  EXPECT_EQ(settings_for({{"REQUEST_METHOD", "GET"},
                          {"HTTP_PROXY", "http://p"},
                          {"HTTPS_PROXY", "http://s"},
                          {"ALL_PROXY", "http://a"}}),
            ProxySettings{});
}

// Sets environment variables for one test and restores them after it.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::initializer_list<std::pair<const char*, std::string>> values) {
    for (const char* name : {"HTTP_PROXY", "http_proxy", "HTTPS_PROXY", "https_proxy", "ALL_PROXY",
                             "all_proxy", "NO_PROXY", "no_proxy", "REQUEST_METHOD"}) {
      if (const char* old = std::getenv(name)) saved_[name] = old;
      ::unsetenv(name);
    }
    for (const auto& [name, value] : values) ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    for (const char* name : {"HTTP_PROXY", "NO_PROXY", "REQUEST_METHOD"}) ::unsetenv(name);
    for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
  }

 private:
  std::map<std::string, std::string> saved_;
};

TEST(ProxyFromEnvironment, RequestsGoThroughTheNamedProxy) {
  test::HttpTestServer proxy({test::reply(200, "via proxy")});
  ScopedEnvironment environment({{"HTTP_PROXY", proxy.url()}});
  const auto client = test::quick_client();
  auto body = fetch_bytes(client, test::url_of("http://files.test/patches/v.json"), {});
  ASSERT_TRUE(body.has_value()) << debug_update_error(body.error());
  EXPECT_EQ(proxy.requests().at(0).target, "http://files.test/patches/v.json");
}

TEST(ProxyFromEnvironment, NoProxyAndRequestMethodGoDirect) {
  for (const auto& [name, value] :
       {std::pair<const char*, std::string>{"NO_PROXY", "127.0.0.1"}, {"REQUEST_METHOD", "GET"}}) {
    test::HttpTestServer proxy;
    test::HttpTestServer server({test::reply(200, "direct")});
    ScopedEnvironment environment({{"HTTP_PROXY", proxy.url()}, {name, value}});
    const auto client = test::quick_client();
    auto body = fetch_bytes(client, test::url_of(server.url("/v.json")), {});
    ASSERT_TRUE(body.has_value()) << name;
    EXPECT_TRUE(proxy.requests().empty()) << name;
    EXPECT_EQ(server.requests().at(0).target, "/v.json");
  }
}

}  // namespace
}  // namespace launcher
