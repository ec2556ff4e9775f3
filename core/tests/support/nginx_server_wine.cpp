#include <cstdlib>

#include "core/tests/support/nginx_server.h"

namespace launcher::test {

// A program under Wine cannot start nginx: nginx_under_wine.sh runs it on Linux beside the
// program, serving the Wine prefix's drive C:, and passes its address in LAUNCHER_TEST_NGINX.
// There is no TLS side: Schannel under Wine accepts a certificate made for another host name,
// so the certificate checks run on Linux only.
bool NginxServer::installed() {
  return std::getenv("LAUNCHER_TEST_NGINX") != nullptr;
}

NginxServer::NginxServer(const std::filesystem::path& work_dir, const std::filesystem::path& root)
    : work_dir_(work_dir) {
  const char* address = std::getenv("LAUNCHER_TEST_NGINX");
  const auto drive = root.root_name().string();
  if (address == nullptr || (drive != "C:" && drive != "c:")) return;
  plain_ = address + ("/" + root.relative_path().generic_string());
  while (plain_.ends_with('/')) plain_.pop_back();
}

NginxServer::~NginxServer() = default;

}  // namespace launcher::test
