#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace launcher::test {

// Debian's nginx serving `root` on 127.0.0.1, plain on port() and with TLS (a certificate made
// for 127.0.0.1, in trust_file()) on tls_port(), each on a free port. available() is false when
// nginx is missing.
class NginxServer {
 public:
  NginxServer(const std::filesystem::path& work_dir, const std::filesystem::path& root);
  NginxServer(const NginxServer&) = delete;
  NginxServer& operator=(const NginxServer&) = delete;
  ~NginxServer();

  static bool installed();
  bool available() const { return pid_ > 0; }
  std::string url(const std::string& path) const;
  std::string tls_url(const std::string& path) const;
  std::filesystem::path trust_file() const { return work_dir_ / "cert.pem"; }
  // One line per TLS request: the negotiated application protocol and the request's version.
  std::filesystem::path tls_log() const { return work_dir_ / "tls_access.log"; }

 private:
  std::filesystem::path work_dir_;
  std::uint16_t port_ = 0;
  std::uint16_t tls_port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace launcher::test
