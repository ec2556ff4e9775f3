#include "core/shortcuts/shell_link_format.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <array>
#include <chrono>
#include <fstream>
#include <map>

#include "core/tests/link_reader.h"
#include "core/tests/temp_dir.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;

// A file time from a UTC calendar time.
std::uint64_t filetime(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
  using namespace std::chrono;
  const auto time = sys_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm} + seconds{ss};
  return static_cast<std::uint64_t>(time.time_since_epoch().count() + 11'644'473'600) * 10'000'000u;
}

LinkTarget windows_target() {
  return {
      .path = "C:\\Games\\Vyre\\Launcher.exe",
      .volume = "C:\\",
      .components = {"Games", "Vyre", "Launcher.exe"},
      .data = {.attributes = 0x20,
               .created = filetime(2022, 6, 18, 4, 26, 40),
               .accessed = filetime(2022, 6, 18, 4, 26, 41),
               .written = filetime(2022, 6, 18, 4, 26, 42),
               .size = 0x1'0001'E240},  // above 32 bits: the header keeps the low 32
  };
}

TEST(DosDateTime, PacksTheUtcCalendarTime) {
  const struct {
    std::uint64_t filetime;
    std::uint32_t expected;
  } cases[] = {
      {filetime(1980, 1, 1, 0, 0, 0), 0x0000'0021},
      // 2022-06-18: (42 << 9) | (6 << 5) | 18; 04:26:42: (4 << 11) | (26 << 5) | 21
      {filetime(2022, 6, 18, 4, 26, 42), (0x2355u << 16) | 0x54D2u},
      {filetime(2107, 12, 31, 23, 59, 58), (0xBF7Du << 16) | 0xFF9Fu},
      {filetime(1979, 12, 31, 23, 59, 59), 0},
      {filetime(2108, 1, 1, 0, 0, 0), 0},
      {0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(dos_date_time(c.filetime), c.expected) << c.filetime;
}

TEST(ShellLinkBytes, HeaderHoldsFlagsAttributesTimesAndSize) {
  const auto target = windows_target();
  auto bytes = shell_link_bytes(target, "C:\\Games\\Vyre");
  ASSERT_TRUE(bytes.has_value());
  const LinkBytes link(*bytes);
  EXPECT_EQ(link.u32(0), 0x4Cu);
  constexpr std::array<unsigned char, 16> clsid = {0x01, 0x14, 0x02, 0, 0, 0, 0, 0,
                                                   0xC0, 0,    0,    0, 0, 0, 0, 0x46};
  EXPECT_EQ(link.slice(4, 16), std::string_view(reinterpret_cast<const char*>(clsid.data()), 16));
  // ID list, link info, working folder, Unicode strings.
  EXPECT_EQ(link.u32(20), 0x01u | 0x02u | 0x10u | 0x80u);
  EXPECT_EQ(link.u32(24), 0x20u);
  EXPECT_EQ(link.u64(28), target.data.created);
  EXPECT_EQ(link.u64(36), target.data.accessed);
  EXPECT_EQ(link.u64(44), target.data.written);
  EXPECT_EQ(link.u32(52), 0x0001'E240u);
  EXPECT_EQ(link.u32(56), 0u);                           // icon index
  EXPECT_EQ(link.u32(60), 1u);                           // shown normally
  EXPECT_EQ(link.slice(64, 12), std::string(12, '\0'));  // no hot key; reserved
}

TEST(ShellLinkBytes, IdListLinkInfoAndWorkingFolder) {
  auto target = windows_target();
  target.path = "C:\\Gry\\Żółw\\Vyre.exe";
  target.components = {"Gry", "Żółw", "Vyre.exe"};
  auto bytes = shell_link_bytes(target, "C:\\Gry\\Żółw");
  ASSERT_TRUE(bytes.has_value());
  const ReadLink link = read_link(*bytes);
  EXPECT_EQ(link.end, bytes->size());

  ASSERT_EQ(link.items.size(), 5u);
  std::vector<unsigned> types;
  for (auto item : link.items) types.push_back(static_cast<unsigned char>(item[2]));
  EXPECT_EQ(types, (std::vector<unsigned>{0x1F, 0x2F, 0x31, 0x31, 0x32}));
  // My Computer, then the volume's name in a 20-byte field.
  EXPECT_EQ(LinkBytes(link.items[0]).u16(4), 0x4FE0u);
  EXPECT_EQ(link.items[0].size(), 20u);
  EXPECT_EQ(link.items[1].size(), 25u);
  EXPECT_EQ(link.items[1].substr(3, 4), std::string_view("C:\\\0", 4));

  EXPECT_EQ(link.items[2].substr(14, 4), std::string_view("Gry\0", 4));
  EXPECT_EQ(link.items[3].substr(14, 5), std::string_view("___w\0", 5));  // short form: ASCII
  EXPECT_EQ(file_entry_long_name(link.items[3]), u"Żółw");
  const LinkBytes file(link.items[4]);
  EXPECT_EQ(file.u32(4), 0x0001'E240u);
  EXPECT_EQ(file.u32(8), dos_date_time(target.data.written));
  EXPECT_EQ(file.u16(12), 0x20u);
  EXPECT_EQ(file_entry_long_name(link.items[4]), u"Vyre.exe");
  const std::size_t block = file.u16(link.items[4].size() - 2);
  EXPECT_EQ(file.u32(block + 4), 0xBEEF0004u);
  EXPECT_EQ(file.u32(block + 8), dos_date_time(target.data.created));

  EXPECT_EQ(link.local_path, "C:\\Gry\\???w\\Vyre.exe");
  EXPECT_EQ(link.local_path_utf16, u"C:\\Gry\\Żółw\\Vyre.exe");
  EXPECT_EQ(link.working_dir, std::u16string(u"C:\\Gry\\Żółw"));
}

TEST(ShellLinkBytes, NoWorkingFolderMeansNoFlagAndNoString) {
  auto bytes = shell_link_bytes(windows_target(), "");
  ASSERT_TRUE(bytes.has_value());
  const ReadLink link = read_link(*bytes);
  EXPECT_EQ(link.flags, 0x01u | 0x02u | 0x80u);
  EXPECT_EQ(link.working_dir, std::nullopt);
  EXPECT_EQ(link.end, bytes->size());
}

TEST(ShellLinkBytes, NameBeyondTheSizeFieldsIsRefused) {
  auto target = windows_target();
  target.components[1] = std::string(40'000, 'a');
  auto bytes = shell_link_bytes(target, "");
  ASSERT_FALSE(bytes.has_value());
  EXPECT_TRUE(bytes.error() == std::errc::filename_too_long);
}

// The "name : value" lines of lnkinfo's report, the first of each name.
std::map<std::string, std::string> lnkinfo_fields(const fs::path& link) {
  std::map<std::string, std::string> fields;
  const std::string command = "lnkinfo '" + link.string() + "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return fields;
  std::string output;
  std::array<char, 4096> buffer{};
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
    output.append(buffer.data(), n);
  ::pclose(pipe);
  std::size_t at = 0;
  while (at < output.size()) {
    std::size_t end = output.find('\n', at);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(at, end - at);
    at = end + 1;
    const auto colon = line.find(": ");
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon);
    name.erase(0, name.find_first_not_of('\t'));
    name.erase(name.find_last_not_of(" \t") + 1);
    fields.emplace(name, line.substr(colon + 2));
  }
  return fields;
}

std::string field(const std::map<std::string, std::string>& fields, const std::string& name) {
  const auto found = fields.find(name);
  return found == fields.end() ? "(not reported)" : found->second;
}

TEST(ShellLinkBytes, LnkinfoReadsTargetWorkingFolderAndSize) {
  if (std::system("command -v lnkinfo >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "lnkinfo (liblnk-utils) is not installed";
  }
  TempDir dir;
  auto target = windows_target();
  target.data.size = 123'456;
  auto bytes = shell_link_bytes(target, "C:\\Games\\Vyre");
  ASSERT_TRUE(bytes.has_value());
  const auto path = dir.write("Vyre.lnk", *bytes);

  const auto fields = lnkinfo_fields(path);
  EXPECT_EQ(field(fields, "Local path"), "C:\\Games\\Vyre\\Launcher.exe");
  EXPECT_EQ(field(fields, "Working directory"), "C:\\Games\\Vyre");
  EXPECT_EQ(field(fields, "File size"), "123456 bytes");
  EXPECT_EQ(field(fields, "File attribute flags"), "0x00000020");
  EXPECT_EQ(field(fields, "Number of items"), "5");
  EXPECT_EQ(field(fields, "Volume name"), "C:\\");
  EXPECT_EQ(field(fields, "Creation time"), "Jun 18, 2022 04:26:40.000000000 UTC");
}

}  // namespace
}  // namespace launcher
