#include <chrono>
#include <limits>

#include "core/shortcuts/little_endian.h"
#include "core/shortcuts/shell_link_format.h"

// The shell items of a link's target ID list. Their layout is the shell's own; this follows
// the form that Windows XP and later write and read for local files.
namespace launcher {
namespace {

using namespace link_bytes;

// {20D04FE0-3AEA-1069-A2D8-08002B30309D}, My Computer, in its byte order on disk.
constexpr unsigned char MY_COMPUTER[16] = {0xE0, 0x4F, 0xD0, 0x20, 0xEA, 0x3A, 0x69, 0x10,
                                           0xA2, 0xD8, 0x08, 0x00, 0x2B, 0x30, 0x30, 0x9D};
constexpr std::uint8_t ROOT_FOLDER_ITEM = 0x1F;
constexpr std::uint8_t SORT_MY_COMPUTER = 0x50;
constexpr std::uint8_t VOLUME_ITEM_WITH_NAME = 0x2F;
constexpr std::size_t VOLUME_NAME_FIELD = 20;
constexpr std::uint8_t FILE_ENTRY_DIRECTORY = 0x31;
constexpr std::uint8_t FILE_ENTRY_FILE = 0x32;
constexpr std::uint32_t FILE_ENTRY_EXTENSION = 0xBEEF0004;
constexpr std::uint16_t FILE_ENTRY_EXTENSION_VERSION = 3;
constexpr std::uint16_t FILE_ENTRY_EXTENSION_IDENTIFIER = 0x14;

const std::error_code TOO_LONG = std::make_error_code(std::errc::filename_too_long);

// An item: its 16-bit size, then `body`.
Result<std::string, std::error_code> item(const std::string& body) {
  if (body.size() + 2 > std::numeric_limits<std::uint16_t>::max()) return Err{TOO_LONG};
  std::string out;
  put_u16(out, static_cast<std::uint16_t>(body.size() + 2));
  return out + body;
}

std::string root_item_body() {
  std::string body;
  put_u8(body, ROOT_FOLDER_ITEM);
  put_u8(body, SORT_MY_COMPUTER);
  body.append(reinterpret_cast<const char*>(MY_COMPUTER), sizeof MY_COMPUTER);
  return body;
}

Result<std::string, std::error_code> volume_item_body(const std::string& volume) {
  const std::string name = ascii(volume, '?');
  if (name.size() >= VOLUME_NAME_FIELD) return Err{TOO_LONG};
  std::string body;
  put_u8(body, VOLUME_ITEM_WITH_NAME);
  body += name;
  body.append(VOLUME_NAME_FIELD - name.size(), '\0');
  put_u16(body, 0);
  return body;
}

// A folder or file below the volume: its kind, size, time, attributes and short-form name,
// then the extension block with its times and its name in UTF-16.
Result<std::string, std::error_code> file_entry_body(const std::string& name,
                                                     const platform::FileAttributeData& data) {
  const bool directory = (data.attributes & platform::file_attributes::directory) != 0;
  std::string body;
  put_u8(body, directory ? FILE_ENTRY_DIRECTORY : FILE_ENTRY_FILE);
  put_u8(body, 0);
  put_u32(body, static_cast<std::uint32_t>(data.size));
  put_u32(body, dos_date_time(data.written));
  put_u16(body, static_cast<std::uint16_t>(data.attributes));
  body += ascii(name, '_');
  body.push_back('\0');
  // The size field (2 bytes) precedes the body; the block starts on an even offset.
  if (body.size() % 2 != 0) body.push_back('\0');

  const std::size_t block_offset = body.size() + 2;
  std::string block;
  put_u16(block, FILE_ENTRY_EXTENSION_VERSION);
  put_u32(block, FILE_ENTRY_EXTENSION);
  put_u32(block, dos_date_time(data.created));
  put_u32(block, dos_date_time(data.accessed));
  put_u16(block, FILE_ENTRY_EXTENSION_IDENTIFIER);
  put_u16(block, 0);  // no localised name
  put_utf16(block, utf16(name));
  put_u16(block, 0);
  if (block_offset > std::numeric_limits<std::uint16_t>::max()) return Err{TOO_LONG};
  put_u16(block, static_cast<std::uint16_t>(block_offset));
  if (block.size() + 2 > std::numeric_limits<std::uint16_t>::max()) return Err{TOO_LONG};
  put_u16(body, static_cast<std::uint16_t>(block.size() + 2));
  return body + block;
}

}  // namespace

std::uint32_t dos_date_time(std::uint64_t filetime) {
  using namespace std::chrono;
  constexpr std::uint64_t TICKS_PER_SECOND = 10'000'000;
  constexpr std::int64_t EPOCH_OFFSET = 11'644'473'600;  // 1601-01-01 to 1970-01-01, seconds
  const sys_seconds time{
      seconds{static_cast<std::int64_t>(filetime / TICKS_PER_SECOND) - EPOCH_OFFSET}};
  const auto day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss clock{time - day};
  const int year = static_cast<int>(date.year());
  if (year < 1980 || year > 2107) return 0;
  const auto dos_date =
      static_cast<std::uint32_t>(((year - 1980) << 9) | (static_cast<unsigned>(date.month()) << 5) |
                                 static_cast<unsigned>(date.day()));
  const auto dos_time =
      static_cast<std::uint32_t>((clock.hours().count() << 11) | (clock.minutes().count() << 5) |
                                 (clock.seconds().count() / 2));
  return dos_date | (dos_time << 16);
}

Result<std::string, std::error_code> link_target_id_list(const LinkTarget& target) {
  auto root = item(root_item_body());
  if (!root) return root;
  std::string list = std::move(*root);

  auto volume_body = volume_item_body(target.volume);
  if (!volume_body) return volume_body;
  auto volume = item(*volume_body);
  if (!volume) return volume;
  list += *volume;

  const platform::FileAttributeData folder{.attributes = platform::file_attributes::directory};
  for (std::size_t i = 0; i < target.components.size(); ++i) {
    const bool last = i + 1 == target.components.size();
    auto body = file_entry_body(target.components[i], last ? target.data : folder);
    if (!body) return body;
    auto entry = item(*body);
    if (!entry) return entry;
    list += *entry;
  }
  put_u16(list, 0);  // the terminal item
  return list;
}

}  // namespace launcher
