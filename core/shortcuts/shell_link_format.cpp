#include "core/shortcuts/shell_link_format.h"

#include <limits>

#include "core/shortcuts/little_endian.h"

namespace launcher {
namespace {

using namespace link_bytes;

constexpr std::uint32_t HEADER_SIZE = 0x4C;
// {00021401-0000-0000-C000-000000000046} in its byte order on disk.
constexpr unsigned char LINK_CLSID[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                          0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
constexpr std::uint32_t HAS_LINK_TARGET_ID_LIST = 0x01;
constexpr std::uint32_t HAS_LINK_INFO = 0x02;
constexpr std::uint32_t HAS_WORKING_DIR = 0x10;
constexpr std::uint32_t IS_UNICODE = 0x80;
constexpr std::uint32_t SW_SHOWNORMAL = 1;

// The link info header with the offsets of the UTF-16 strings.
constexpr std::uint32_t LINK_INFO_HEADER_SIZE = 0x24;
constexpr std::uint32_t VOLUME_ID_AND_LOCAL_BASE_PATH = 0x01;
constexpr std::uint32_t VOLUME_ID_SIZE = 0x11;  // the fixed fields and an empty label
constexpr std::uint32_t DRIVE_FIXED = 3;

const std::error_code TOO_LONG = std::make_error_code(std::errc::filename_too_long);

std::string header(const LinkTarget& target, std::uint32_t flags) {
  std::string out;
  put_u32(out, HEADER_SIZE);
  out.append(reinterpret_cast<const char*>(LINK_CLSID), sizeof LINK_CLSID);
  put_u32(out, flags);
  put_u32(out, target.data.attributes);
  put_u64(out, target.data.created);
  put_u64(out, target.data.accessed);
  put_u64(out, target.data.written);
  put_u32(out, static_cast<std::uint32_t>(target.data.size));  // only its low 32 bits
  put_u32(out, 0);                                             // icon index
  put_u32(out, SW_SHOWNORMAL);
  put_u16(out, 0);  // no hot key
  put_u16(out, 0);  // reserved
  put_u32(out, 0);
  put_u32(out, 0);
  return out;
}

// The volume (a fixed drive of unknown serial number, no label) and the local path, in the
// system's code page and in UTF-16; no network share, an empty path suffix.
std::string link_info(const LinkTarget& target) {
  std::string volume_id;
  put_u32(volume_id, VOLUME_ID_SIZE);
  put_u32(volume_id, DRIVE_FIXED);
  put_u32(volume_id, 0);     // serial number
  put_u32(volume_id, 0x10);  // label offset
  put_u8(volume_id, 0);      // empty label

  // Readers of the single-byte form (older ones, and Wine's) take it in the system's code page.
  std::string local_path =
      platform::system_code_page_text(target.path, '?').value_or(ascii(target.path, '?'));
  local_path.push_back('\0');
  const std::string suffix(1, '\0');
  std::string local_path_utf16;
  put_utf16(local_path_utf16, utf16(target.path));
  put_u16(local_path_utf16, 0);
  std::string suffix_utf16;
  put_u16(suffix_utf16, 0);

  const auto volume_at = LINK_INFO_HEADER_SIZE;
  const auto local_path_at = volume_at + static_cast<std::uint32_t>(volume_id.size());
  const auto suffix_at = local_path_at + static_cast<std::uint32_t>(local_path.size());
  const auto local_path_utf16_at = suffix_at + static_cast<std::uint32_t>(suffix.size());
  const auto suffix_utf16_at =
      local_path_utf16_at + static_cast<std::uint32_t>(local_path_utf16.size());
  const auto size = suffix_utf16_at + static_cast<std::uint32_t>(suffix_utf16.size());

  std::string out;
  put_u32(out, size);
  put_u32(out, LINK_INFO_HEADER_SIZE);
  put_u32(out, VOLUME_ID_AND_LOCAL_BASE_PATH);
  put_u32(out, volume_at);
  put_u32(out, local_path_at);
  put_u32(out, 0);  // no network share
  put_u32(out, suffix_at);
  put_u32(out, local_path_utf16_at);
  put_u32(out, suffix_utf16_at);
  return out + volume_id + local_path + suffix + local_path_utf16 + suffix_utf16;
}

}  // namespace

Result<std::string, std::error_code> shell_link_bytes(const LinkTarget& target,
                                                      std::string_view working_dir) {
  auto id_list = link_target_id_list(target);
  if (!id_list) return id_list;
  if (id_list->size() > std::numeric_limits<std::uint16_t>::max()) return Err{TOO_LONG};
  const std::u16string working_dir_utf16 = utf16(working_dir);
  if (working_dir_utf16.size() > std::numeric_limits<std::uint16_t>::max()) return Err{TOO_LONG};

  std::uint32_t flags = HAS_LINK_TARGET_ID_LIST | HAS_LINK_INFO | IS_UNICODE;
  if (!working_dir.empty()) flags |= HAS_WORKING_DIR;
  std::string out = header(target, flags);
  put_u16(out, static_cast<std::uint16_t>(id_list->size()));
  out += *id_list;
  out += link_info(target);
  if (!working_dir.empty()) {
    // String data: a count of UTF-16 units, then the units, no terminator.
    put_u16(out, static_cast<std::uint16_t>(working_dir_utf16.size()));
    put_utf16(out, working_dir_utf16);
  }
  put_u32(out, 0);  // the extra data's terminal block
  return out;
}

}  // namespace launcher
