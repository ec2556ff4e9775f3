#pragma once

#include <functional>
#include <optional>
#include <string>

namespace launcher {

// The proxies a client uses, as the environment names them.
struct ProxySettings {
  std::optional<std::string> http;   // for http addresses
  std::optional<std::string> https;  // for https addresses
  std::string no_proxy;              // hosts reached directly, as NO_PROXY lists them

  bool operator==(const ProxySettings&) const = default;
};

using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// HTTPS_PROXY and HTTP_PROXY, ALL_PROXY as the fallback of both, and NO_PROXY; each name in
// upper case first, then in lower case; an empty value counts as unset. None at all when
// REQUEST_METHOD is set: in a CGI-like setting the client's caller controls the environment.
ProxySettings proxy_settings_from(const EnvironmentLookup& environment);

}  // namespace launcher
