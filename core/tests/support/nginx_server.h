#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace launcher::test {

// Debian's nginx serving `root` on 127.0.0.1, plain at url() and with TLS (a certificate made
// for 127.0.0.1, in trust_file()) at tls_url(), each on a free port. available() is false when
// nginx is missing or did not start. Under Wine (nginx_server_wine.cpp) only the plain side is
// there.
class NginxServer {
 public:
  NginxServer(const std::filesystem::path& work_dir, const std::filesystem::path& root);
  NginxServer(const NginxServer&) = delete;
  NginxServer& operator=(const NginxServer&) = delete;
  ~NginxServer();

  static bool installed();
  bool available() const { return !plain_.empty(); }
  std::string url(const std::string& path) const { return plain_ + path; }
  std::string tls_url(const std::string& path) const { return tls_ + path; }
  std::filesystem::path trust_file() const { return work_dir_ / "cert.pem"; }
  // One line per TLS request: the negotiated application protocol and the request's version.
  std::filesystem::path tls_log() const { return work_dir_ / "tls_access.log"; }

 private:
  std::filesystem::path work_dir_;
  std::string plain_;  // the address of root, without the trailing slash
  std::string tls_;
  pid_t pid_ = -1;
};

}  // namespace launcher::test
