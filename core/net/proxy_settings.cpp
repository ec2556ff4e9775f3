#include "core/net/proxy_settings.h"

#include <initializer_list>

namespace launcher {
namespace {

std::optional<std::string> first_set(const EnvironmentLookup& environment,
                                     std::initializer_list<const char*> names) {
  for (const char* name : names) {
    auto value = environment(name);
    if (value && !value->empty()) return value;
  }
  return std::nullopt;
}

}  // namespace

ProxySettings proxy_settings_from(const EnvironmentLookup& environment) {
  if (environment("REQUEST_METHOD")) return {};
  const auto all = first_set(environment, {"ALL_PROXY", "all_proxy"});
  ProxySettings settings;
  settings.http = first_set(environment, {"HTTP_PROXY", "http_proxy"});
  if (!settings.http) settings.http = all;
  settings.https = first_set(environment, {"HTTPS_PROXY", "https_proxy"});
  if (!settings.https) settings.https = all;
  settings.no_proxy = first_set(environment, {"NO_PROXY", "no_proxy"}).value_or("");
  return settings;
}

}  // namespace launcher
