#pragma once

#include <condition_variable>
#include <cstdint>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/tests/support/test_socket.h"

namespace launcher::test {

// One request as the server read it. Header names are in lower case.
struct RecordedRequest {
  std::string method;
  std::string target;  // as sent: a path, or an absolute URL when sent to a proxy
  std::string version;
  std::map<std::string, std::string> headers;

  bool has(const std::string& name) const { return headers.count(name) != 0; }
  std::string header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  }
};

// What the server does for one request: send these byte pieces in order, then close the
// connection, or stall (send nothing more, keep the connection open until the server stops).
// With `hold`, nothing is sent before it is ready (or its promise is gone), so that a test can
// look at the client while its request is open.
struct ScriptedReply {
  std::vector<std::string> pieces;
  bool stall = false;
  std::shared_future<void> hold{};
};

// A whole reply with a declared length (unless `length` overrides it, e.g. to cut the body).
ScriptedReply reply(int status, std::string_view body = {},
                    std::vector<std::pair<std::string, std::string>> headers = {});
ScriptedReply reply_with_length(int status, std::string_view body, std::uint64_t length,
                                std::vector<std::pair<std::string, std::string>> headers = {});
// A chunked reply, one chunk per piece of `chunks`.
ScriptedReply chunked_reply(int status, const std::vector<std::string>& chunks);
ScriptedReply redirect(int status, std::string_view location);

// An HTTP/1.1 server on 127.0.0.1 and an ephemeral port that answers the n-th request with the
// n-th scripted reply (a 599 when the script has run out) and records every request. Each
// connection runs on a thread of its own; all are ended and joined by the destructor.
class HttpTestServer {
 public:
  explicit HttpTestServer(std::vector<ScriptedReply> script = {});
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;
  ~HttpTestServer();

  void add(ScriptedReply reply);
  std::uint16_t port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by `path`.
  std::string url(std::string_view path = "/") const;
  std::vector<RecordedRequest> requests() const;
  // Waits until `count` requests have arrived (for tests that race a request).
  void wait_for_requests(std::size_t count) const;

 private:
  void accept_loop();
  void serve(Socket fd);

  Socket listener_ = NO_SOCKET;
  std::uint16_t port_ = 0;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool stopping_ = false;                  // guarded by mutex_
  std::vector<ScriptedReply> script_;      // guarded by mutex_
  std::vector<RecordedRequest> requests_;  // guarded by mutex_
  std::vector<Socket> connections_;        // guarded by mutex_
  std::vector<std::thread> threads_;       // guarded by mutex_
  std::thread acceptor_;
};

// A loopback port with nobody listening on it.
std::uint16_t unused_port();

}  // namespace launcher::test
