/*
 * Serves scripted HTTP replies on loopback. An acceptor thread gives each connection its own
 * thread, which reads one request head, takes the reply whose index is the number of requests
 * recorded so far, sends it and closes. One mutex guards the script, the record and the open
 * connections; one condition variable announces both new requests and the stop.
 */
#include "core/tests/support/http_test_server.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/tests/support/test_socket.h"

namespace launcher::test {
namespace {

std::string reason(int status) {
  return status == 200 ? "OK" : "Scripted";
}

// Every reply announces the close, since serve reads one request per connection.
std::string head(int status, const std::vector<std::pair<std::string, std::string>>& headers) {
  std::string text = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) + "\r\n";
  for (const auto& [name, value] : headers) text += name + ": " + value + "\r\n";
  return text + "Connection: close\r\n\r\n";
}

RecordedRequest parse_request(std::string_view text) {
  RecordedRequest request;
  auto line_end = text.find("\r\n");
  const std::string_view first = text.substr(0, line_end);
  const auto space = first.find(' ');
  request.method = std::string(first.substr(0, space));
  // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the 2 characters from 4,
  // "/a".
  const auto target_end = first.find(' ', space + 1);
  request.target = std::string(first.substr(space + 1, target_end - space - 1));
  if (target_end != std::string_view::npos) request.version = first.substr(target_end + 1);
  while (line_end != std::string_view::npos) {
    const auto start = line_end + 2;
    line_end = text.find("\r\n", start);
    const std::string_view line = text.substr(start, line_end - start);
    const auto colon = line.find(':');
    // Also passes over the blank line that ends the head.
    if (colon == std::string_view::npos) continue;
    std::string name(line.substr(0, colon));
    // Header names ignore case in HTTP. tolower needs an unsigned char, as a negative value is
    // undefined.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    // A repeated header keeps its last value.
    request.headers[name] = std::string(value);
  }
  return request;
}

}  // namespace

ScriptedReply reply(int status, std::string_view body,
                    std::vector<std::pair<std::string, std::string>> headers) {
  return reply_with_length(status, body, body.size(), std::move(headers));
}

ScriptedReply reply_with_length(int status, std::string_view body, std::uint64_t length,
                                std::vector<std::pair<std::string, std::string>> headers) {
  // A length above the body's size makes a cut transfer: 10 declared with 3 sent closes 7 bytes
  // short.
  headers.emplace_back("Content-Length", std::to_string(length));
  return ScriptedReply{{head(status, headers), std::string(body)}};
}

ScriptedReply chunked_reply(int status, const std::vector<std::string>& chunks) {
  ScriptedReply out{{head(status, {{"Transfer-Encoding", "chunked"}})}};
  char size[32];
  for (const auto& chunk : chunks) {
    // Chunk sizes are bare hexadecimal: 26 bytes give "1a". An empty chunk would read as the end
    // of the body.
    std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
    out.pieces.push_back(size + chunk + "\r\n");
  }
  out.pieces.push_back("0\r\n\r\n");
  return out;
}

ScriptedReply redirect(int status, std::string_view location) {
  return reply(status, {}, {{"Location", std::string(location)}});
}

HttpTestServer::HttpTestServer(std::vector<ScriptedReply> script) : script_(std::move(script)) {
  listener_ = loopback_socket(port_);
  listen_on(listener_);
  // Started last, because the loop uses listener_ at once.
  acceptor_ = std::thread([this] { accept_loop(); });
}

HttpTestServer::~HttpTestServer() {
  {
    // The lock is released before the joins, since serve needs it to finish. Connections are shut
    // down, not closed: their threads still own them. A reply's hold must be released by then, or
    // the join waits on it.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    for (Socket connection : connections_) shutdown_both(connection);
  }
  changed_.notify_all();
  interrupt_accept(listener_);
  acceptor_.join();
  close_socket(listener_);
  // No new connection thread can start once the acceptor has ended.
  for (auto& thread : threads_) thread.join();
}

void HttpTestServer::add(ScriptedReply reply) {
  std::lock_guard lock(mutex_);
  script_.push_back(std::move(reply));
}

std::string HttpTestServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<RecordedRequest> HttpTestServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void HttpTestServer::wait_for_requests(std::size_t count) const {
  std::unique_lock lock(mutex_);
  // Has no time limit.
  changed_.wait(lock, [&] { return requests_.size() >= count; });
}

void HttpTestServer::accept_loop() {
  for (;;) {
    const Socket connection = accept_on(listener_);
    // Taken after accept, so the lock is not held while blocking. A connection is thus either
    // listed before the destructor's sweep or turned away here.
    std::lock_guard lock(mutex_);
    if (connection == NO_SOCKET || stopping_) {
      if (connection != NO_SOCKET) close_socket(connection);
      return;
    }
    connections_.push_back(connection);
    threads_.emplace_back([this, connection] { serve(connection); });
  }
}

void HttpTestServer::serve(Socket fd) {
  std::string received;
  char buffer[4096];
  while (received.find("\r\n\r\n") == std::string::npos) {
    const std::ptrdiff_t n = receive(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    received.append(buffer, static_cast<std::size_t>(n));
  }
  // Also sent when the head never completes; such a request is not recorded.
  ScriptedReply answer{{head(599, {{"Content-Length", "0"}})}};
  if (received.find("\r\n\r\n") != std::string::npos) {
    std::lock_guard lock(mutex_);
    // Choosing and recording under one lock keeps two connections from taking the same reply.
    if (requests_.size() < script_.size()) answer = script_[requests_.size()];
    requests_.push_back(parse_request(received));
  }
  // Comes before the hold, so wait_for_requests can return while the reply is held back.
  changed_.notify_all();
  if (answer.hold.valid()) answer.hold.wait();
  for (const auto& piece : answer.pieces) send_all(fd, piece);
  if (answer.stall) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stopping_; });
  }
  shutdown_sending(fd);
  // Let the client read to the end before the socket goes.
  while (receive(fd, buffer, sizeof buffer) > 0) {
  }
  // Closing and unlisting under one lock keeps the destructor from shutting down a reused
  // descriptor.
  std::lock_guard lock(mutex_);
  close_socket(fd);
  connections_.erase(std::find(connections_.begin(), connections_.end(), fd));
}

std::uint16_t unused_port() {
  std::uint16_t port = 0;
  close_socket(loopback_socket(port));
  return port;
}

}  // namespace launcher::test
