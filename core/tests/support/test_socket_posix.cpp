/*
 * Implements the test server's socket calls on plain POSIX descriptors, carried in Socket and cast
 * back to int for the system. After loopback_socket and listen_on, accept_on hands out connections
 * until interrupt_accept or an error ends the wait. No state is kept here, so the caller closes
 * what it was given.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "core/tests/support/test_socket.h"

namespace launcher::test {

Socket loopback_socket(std::uint16_t& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    throw std::runtime_error("bind");
  }
  // The zeroed address asked for port 0, so the port the system chose must be read back.
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

void listen_on(Socket listener) {
  ::listen(static_cast<int>(listener), 16);
}

Socket accept_on(Socket listener) {
  const int fd = ::accept4(static_cast<int>(listener), nullptr, nullptr, SOCK_CLOEXEC);
  return fd < 0 ? NO_SOCKET : fd;
}

void interrupt_accept(Socket listener) {
  ::shutdown(static_cast<int>(listener), SHUT_RDWR);
}

std::ptrdiff_t receive(Socket socket, char* buffer, std::size_t size) {
  return ::recv(static_cast<int>(socket), buffer, size, 0);
}

void send_all(Socket socket, std::string_view bytes) {
  while (!bytes.empty()) {
    // Without MSG_NOSIGNAL, sending to a peer that has gone could end the process with SIGPIPE.
    const ssize_t n = ::send(static_cast<int>(socket), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void shutdown_sending(Socket socket) {
  ::shutdown(static_cast<int>(socket), SHUT_WR);
}

void shutdown_both(Socket socket) {
  ::shutdown(static_cast<int>(socket), SHUT_RDWR);
}

void close_socket(Socket socket) {
  ::close(static_cast<int>(socket));
}

}  // namespace launcher::test
