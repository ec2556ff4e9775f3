/*
 * Runs a real nginx as a child process for the lifetime of the object. The constructor makes a
 * certificate, writes a configuration into the work folder, starts nginx and polls its ports; the
 * destructor ends the child. An early return leaves plain_ empty, which is what available() tests.
 */
#include "core/tests/support/nginx_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "core/tests/support/http_test_server.h"

namespace launcher::test {
namespace {

constexpr const char* NGINX = "/usr/sbin/nginx";

// Whether something accepts connections on the loopback port.
bool accepts(std::uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

bool NginxServer::installed() {
  return ::access(NGINX, X_OK) == 0;
}

NginxServer::NginxServer(const std::filesystem::path& work_dir, const std::filesystem::path& root)
    : work_dir_(work_dir) {
  if (!installed()) return;
  const std::string dir = work_dir_.string();
  // The address is in subjectAltName because clients match an IP address there. -nodes leaves the
  // key without a passphrase, which nginx would otherwise ask for.
  const std::string make_cert =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
      "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
      dir + "/key.pem' -out '" + dir + "/cert.pem' >/dev/null 2>&1";
  if (std::system(make_cert.c_str()) != 0) return;

  const std::uint16_t port = unused_port();
  const std::uint16_t tls_port = unused_port();
  const std::string plain_listen = "127.0.0.1:" + std::to_string(port);
  const std::string tls_listen = "127.0.0.1:" + std::to_string(tls_port);
  // The temporary stream closes at the end of this statement, so the file is complete before nginx
  // starts. With daemon and master process off, the forked process is itself the server, so pid_
  // is the one to signal.
  std::ofstream(work_dir_ / "nginx.conf")
      << "daemon off; master_process off; worker_processes 1;\n"
      << "pid " << dir << "/nginx.pid; error_log " << dir << "/error.log;\n"
      << "events { worker_connections 64; }\n"
      << "http {\n  access_log off; default_type application/octet-stream;\n"
      << "  client_body_temp_path " << dir << "/body; proxy_temp_path " << dir << "/proxy;\n"
      << "  fastcgi_temp_path " << dir << "/fcgi; uwsgi_temp_path " << dir << "/uwsgi;\n"
      << "  scgi_temp_path " << dir << "/scgi;\n"
      << "  log_format protocols '$ssl_alpn_protocol $server_protocol';\n"
      << "  server { listen " << plain_listen << "; root " << root.string() << "; }\n"
      << "  server { listen " << tls_listen << " ssl http2; root " << root.string() << ";\n"
      << "    access_log " << dir << "/tls_access.log protocols;\n"
      << "    ssl_certificate " << dir << "/cert.pem; ssl_certificate_key " << dir << "/key.pem;\n"
      << "    location /to-plain/ { return 302 http://" << plain_listen << "/; } }\n"
      << "}\n";

  pid_ = ::fork();
  // execl returns only on failure; _exit then ends the child without running the test program's
  // exit handlers.
  if (pid_ == 0) {
    ::execl(NGINX, NGINX, "-q", "-p", dir.c_str(), "-e", (dir + "/error.log").c_str(), "-c",
            (dir + "/nginx.conf").c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // nginx gives no sign of being ready: wait, a bounded time, until both ports answer.
  for (int i = 0; i < 500 && !(accepts(port) && accepts(tls_port)); ++i) {
    // At most 500 pauses of 10 ms, about 5 seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds{10});
  }
  if (pid_ <= 0) return;
  plain_ = "http://" + plain_listen;
  tls_ = "https://" + tls_listen;
}

NginxServer::~NginxServer() {
  // This guard matters: kill with -1 would signal every process the user may signal, and with 0
  // the whole process group.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  // Waiting reaps the child and makes sure nginx has ended before the caller removes its folders.
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

}  // namespace launcher::test
