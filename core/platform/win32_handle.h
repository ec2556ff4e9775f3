#pragma once

// A Win32 HANDLE closed on destruction, inside the Win32 side of the platform layer only.

#include <windows.h>

#include <utility>

namespace launcher::platform {

class Win32Handle {
 public:
  Win32Handle() = default;
  // Takes `handle`; both null and INVALID_HANDLE_VALUE mean none.
  explicit Win32Handle(HANDLE handle) : handle_(handle) {}
  Win32Handle(Win32Handle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Win32Handle& operator=(Win32Handle&& other) noexcept {
    if (this != &other) {
      close();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Win32Handle(const Win32Handle&) = delete;
  Win32Handle& operator=(const Win32Handle&) = delete;
  ~Win32Handle() { close(); }

  explicit operator bool() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  HANDLE release() { return std::exchange(handle_, nullptr); }

 private:
  void close() {
    if (*this) ::CloseHandle(handle_);
    handle_ = nullptr;
  }
  HANDLE handle_ = nullptr;
};

}  // namespace launcher::platform
