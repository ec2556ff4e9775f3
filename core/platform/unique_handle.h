#pragma once

// The one owner of operating-system handles in the platform layer.

#include <utility>

namespace launcher::platform {

// A move-only owner of one handle, closed with its scope. `Traits` names the handle's type
// (`Value`), the value that holds nothing (`none()`), which values are handles (`valid`) and how
// one is closed (`close`, true when the system reports no error).
template <class Traits>
class UniqueHandle {
 public:
  using Value = typename Traits::Value;

  UniqueHandle() = default;
  explicit UniqueHandle(Value value) : value_(value) {}
  UniqueHandle(UniqueHandle&& other) noexcept : value_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      static_cast<void>(close());
      value_ = other.release();
    }
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { static_cast<void>(close()); }

  explicit operator bool() const { return Traits::valid(value_); }
  Value get() const { return value_; }
  Value release() { return std::exchange(value_, Traits::none()); }

  // Closes the handle now; false when the system reports an error, as some report a failed
  // write only then. Holding nothing, there is nothing to report.
  [[nodiscard]] bool close() {
    const Value value = release();
    return !Traits::valid(value) || Traits::close(value);
  }

 private:
  Value value_ = Traits::none();
};

}  // namespace launcher::platform
