// The links that the writer makes, read back through the system's own link reader.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h:
#include <shlguid.h>
#include <shobjidl.h>

#include <string>

#include "core/platform/platform.h"
#include "core/shortcuts/shell_link.h"
#include "core/tests/temp_dir.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;

struct ReadBack {
  std::wstring path;
  std::wstring working_dir;
};

// The target's path and working folder as IShellLinkW gives them from the link file.
ReadBack read_through_shell(const fs::path& link_file) {
  ReadBack out;
  EXPECT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  IShellLinkW* link = nullptr;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link))) &&
      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
      SUCCEEDED(file->Load(link_file.c_str(), STGM_READ))) {
    wchar_t text[MAX_PATH] = {};
    if (SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH))) out.path = text;
    if (SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH))) out.working_dir = text;
  } else {
    ADD_FAILURE() << "the shell cannot load " << link_file;
  }
  if (file) file->Release();
  if (link) link->Release();
  ::CoUninitialize();
  return out;
}

// A folder whose name has letters of one code page outside ASCII. The system's reader takes
// the link's local path in the system's code page, so each row runs where that is its code
// page; CTest also runs these under a Polish locale, whose code page is 1250.
struct Folder {
  const char* name;
  UINT code_page;
  const wchar_t* folder;
};

void PrintTo(const Folder& folder, std::ostream* out) {
  *out << folder.name;
}

class ShellLinkRead : public testing::TestWithParam<Folder> {};

TEST_P(ShellLinkRead, GivesTheTargetInAFolderWithLettersOutsideAscii) {
  if (::GetACP() != GetParam().code_page)
    GTEST_SKIP() << "needs the system code page " << GetParam().code_page;
  TempDir dir;
  const auto target = dir.write(fs::path(GetParam().folder) / L"Les Vastiers.exe", "launcher");
  auto link = ShellLink::for_target(target);
  ASSERT_TRUE(link.has_value()) << link.error().message();
  link->set_working_dir(platform::path_text(target.parent_path()));
  const auto link_file = dir.path() / L"Les Vastiers.lnk";
  ASSERT_TRUE(link->write(link_file).has_value());

  const ReadBack read = read_through_shell(link_file);
  EXPECT_EQ(platform::path_text(read.path), platform::path_text(fs::canonical(target)));
  EXPECT_EQ(platform::path_text(read.working_dir), platform::path_text(target.parent_path()));
}

INSTANTIATE_TEST_SUITE_P(Folders, ShellLinkRead,
                         testing::Values(Folder{"PolishLetters", 1250,
                                                L"Za\u017C\u00F3\u0142\u0107 g\u0119\u015Bl\u0105"},
                                         Folder{"WesternLetters", 1252,
                                                L"Cr\u00E8me br\u00FBl\u00E9e"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace launcher
