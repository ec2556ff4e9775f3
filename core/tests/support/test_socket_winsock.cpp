#include <winsock2.h>

#include <algorithm>
#include <climits>
#include <mutex>
#include <stdexcept>

#include "core/tests/support/test_socket.h"

namespace launcher::test {
namespace {

SOCKET raw(Socket socket) {
  return static_cast<SOCKET>(socket);
}

sockaddr_in loopback_address() {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

}  // namespace

Socket loopback_socket(std::uint16_t& port) {
  // Winsock wants one start per process before its first call; it is never cleaned up.
  static std::once_flag started;
  std::call_once(started, [] {
    WSADATA data;
    if (::WSAStartup(MAKEWORD(2, 2), &data) != 0) throw std::runtime_error("WSAStartup");
  });
  const SOCKET s =
      ::WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
  if (s == INVALID_SOCKET) throw std::runtime_error("socket");
  sockaddr_in address = loopback_address();
  if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    throw std::runtime_error("bind");
  }
  int length = sizeof address;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return static_cast<Socket>(s);
}

void listen_on(Socket listener) {
  ::listen(raw(listener), 16);
}

Socket accept_on(Socket listener) {
  const SOCKET s = ::accept(raw(listener), nullptr, nullptr);
  return s == INVALID_SOCKET ? NO_SOCKET : static_cast<Socket>(s);
}

// A listening socket cannot be shut down on Windows, and closing it under a blocked accept would
// free its handle for reuse: one connection of our own wakes the accept instead.
void interrupt_accept(Socket listener) {
  sockaddr_in address{};
  int length = sizeof address;
  ::getsockname(raw(listener), reinterpret_cast<sockaddr*>(&address), &length);
  const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::closesocket(s);
}

std::ptrdiff_t receive(Socket socket, char* buffer, std::size_t size) {
  return ::recv(raw(socket), buffer, static_cast<int>(std::min<std::size_t>(size, INT_MAX)), 0);
}

void send_all(Socket socket, std::string_view bytes) {
  while (!bytes.empty()) {
    const int n = ::send(raw(socket), bytes.data(),
                         static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX)), 0);
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void shutdown_sending(Socket socket) {
  ::shutdown(raw(socket), SD_SEND);
}

void shutdown_both(Socket socket) {
  ::shutdown(raw(socket), SD_BOTH);
}

void close_socket(Socket socket) {
  ::closesocket(raw(socket));
}

}  // namespace launcher::test
