#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// An independent reading of the shell link files that the writer produces, for the tests.
// Reads past the end throw std::out_of_range, which fails the test.
namespace launcher {

class LinkBytes {
 public:
  explicit LinkBytes(std::string_view bytes) : bytes_(bytes) {}
  std::size_t size() const { return bytes_.size(); }
  std::uint64_t number(std::size_t at, std::size_t width) const {
    std::uint64_t v = 0;
    for (std::size_t i = width; i-- > 0;) v = (v << 8) | static_cast<unsigned char>(byte(at + i));
    return v;
  }
  std::uint16_t u16(std::size_t at) const { return static_cast<std::uint16_t>(number(at, 2)); }
  std::uint32_t u32(std::size_t at) const { return static_cast<std::uint32_t>(number(at, 4)); }
  std::uint64_t u64(std::size_t at) const { return number(at, 8); }
  std::string_view slice(std::size_t at, std::size_t length) const {
    if (at + length > bytes_.size()) throw std::out_of_range("past the end");
    return bytes_.substr(at, length);
  }
  // A zero-terminated single-byte string.
  std::string text(std::size_t at) const {
    std::string out;
    while (byte(at) != '\0') out.push_back(byte(at++));
    return out;
  }
  // `count` UTF-16 units, or up to a zero unit when `count` is none.
  std::u16string utf16(std::size_t at, std::optional<std::size_t> count = std::nullopt) const {
    std::u16string out;
    for (std::size_t i = 0; count ? i < *count : u16(at + 2 * i) != 0; ++i) {
      out.push_back(static_cast<char16_t>(u16(at + 2 * i)));
    }
    return out;
  }

 private:
  char byte(std::size_t at) const { return bytes_.at(at); }
  std::string_view bytes_;
};

struct ReadLink {
  std::uint32_t flags = 0;
  std::vector<std::string_view> items;  // each shell item with its size field
  std::string local_path;
  std::u16string local_path_utf16;
  std::optional<std::u16string> working_dir;
  std::size_t end = 0;  // where the terminal block ends
};

// The long name in a file entry item's extension block, found through the offset that closes
// the item.
inline std::u16string file_entry_long_name(std::string_view item) {
  const LinkBytes bytes(item);
  const std::size_t block = bytes.u16(item.size() - 2);
  // size, version, signature, two times, identifier, localised name size
  return bytes.utf16(block + 2 + 2 + 4 + 4 + 4 + 2 + 2);
}

inline ReadLink read_link(std::string_view data) {
  const LinkBytes bytes(data);
  ReadLink link;
  link.flags = bytes.u32(20);
  std::size_t at = 76;
  const std::size_t list_end = at + 2 + bytes.u16(at);
  for (at += 2; bytes.u16(at) != 0; at += bytes.u16(at)) {
    link.items.push_back(bytes.slice(at, bytes.u16(at)));
  }
  if (at + 2 != list_end) throw std::out_of_range("ID list size does not match its items");

  const std::size_t info = list_end;
  link.local_path = bytes.text(info + bytes.u32(info + 16));
  link.local_path_utf16 = bytes.utf16(info + bytes.u32(info + 28));
  at = info + bytes.u32(info);
  if (link.flags & 0x10) {
    const std::size_t count = bytes.u16(at);
    link.working_dir = bytes.utf16(at + 2, count);
    at += 2 + 2 * count;
  }
  if (bytes.u32(at) != 0) throw std::out_of_range("no terminal block");
  link.end = at + 4;
  return link;
}

}  // namespace launcher
