#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace launcher::test {

// The few socket calls of the scripted test server, over POSIX sockets (test_socket_posix.cpp)
// or Winsock (test_socket_winsock.cpp).
using Socket = std::intptr_t;  // a descriptor or a SOCKET
inline constexpr Socket NO_SOCKET = -1;

// A TCP socket bound to 127.0.0.1 on an ephemeral port, which goes to `port`; not inherited by
// child processes.
Socket loopback_socket(std::uint16_t& port);
void listen_on(Socket listener);
// NO_SOCKET once interrupt_accept has been called, or on an error.
Socket accept_on(Socket listener);
// Ends an accept_on blocked on another thread.
void interrupt_accept(Socket listener);
// The bytes read, 0 at the end, negative on an error.
std::ptrdiff_t receive(Socket socket, char* buffer, std::size_t size);
// Sends until all is sent or the peer is gone.
void send_all(Socket socket, std::string_view bytes);
void shutdown_sending(Socket socket);
// Ends both directions, waking a receive blocked on another thread.
void shutdown_both(Socket socket);
void close_socket(Socket socket);

}  // namespace launcher::test
