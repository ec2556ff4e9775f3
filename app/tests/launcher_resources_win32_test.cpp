// This program links the launcher's resource script, so it carries the launcher's manifest and
// version record; it reads them back from its own image, as Windows does at start.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/selfupdate/launcher_version.h"

namespace launcher {
namespace {

// Kept as plain numbers; MAKEINTRESOURCEW turns them into the pointer form that the resource calls
// take.
constexpr WORD MANIFEST_TYPE = 24;
constexpr WORD PROCESS_MANIFEST_ID = 1;

// The version as Windows keeps it, four numbers.
const std::string FOUR_PART_VERSION = std::string(LAUNCHER_VERSION) + ".0";

// The null module means this program's own image. The view points into that image, so it stays
// valid while the program runs and nothing has to be freed. The resource must have been found
// first, as the manifest test asserts.
std::string_view resource_bytes(HRSRC resource) {
  const HGLOBAL loaded = ::LoadResource(nullptr, resource);
  const auto* bytes = static_cast<const char*>(::LockResource(loaded));
  return {bytes, ::SizeofResource(nullptr, resource)};
}

TEST(LauncherResources, TheProcessManifestIsTheOnlyOne) {
  std::vector<ULONG_PTR> ids;
  ::EnumResourceNamesW(
      nullptr, MAKEINTRESOURCEW(MANIFEST_TYPE),
      [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) -> BOOL {
        // For a resource with a number as its name, the pointer value is the number itself. The
        // lambda captures nothing, since it has to become a plain callback, so the vector travels
        // through the LONG_PTR argument.
        reinterpret_cast<std::vector<ULONG_PTR>*>(found)->push_back(
            reinterpret_cast<ULONG_PTR>(name));
        // TRUE asks for the next name; FALSE would stop at the first and hide a second manifest.
        return TRUE;
      },
      reinterpret_cast<LONG_PTR>(&ids));
  // Comparing the whole list catches a missing manifest as well as an extra one.
  EXPECT_EQ(ids, std::vector<ULONG_PTR>{PROCESS_MANIFEST_ID});
}

TEST(LauncherResources, ManifestDeclaresWhatTheLauncherReliesOn) {
  const HRSRC resource = ::FindResourceW(nullptr, MAKEINTRESOURCEW(PROCESS_MANIFEST_ID),
                                         MAKEINTRESOURCEW(MANIFEST_TYPE));
  ASSERT_NE(resource, nullptr) << "no manifest resource";
  const std::string manifest(resource_bytes(resource));
  struct Case {
    const char* name;
    std::string element;
  };
  // Each element is searched for as exact text, so another order of attributes, other quotes or
  // other spacing in the manifest fails the case even if the meaning is the same.
  const Case cases[] = {
      {"version", R"(name="GameLauncher" version=")" + FOUR_PART_VERSION + '"'},
      {"as invoker", R"(<requestedExecutionLevel level="asInvoker" uiAccess="false"/>)"},
      {"Windows 10 and 11", R"(<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>)"},
      {"per-monitor DPI v2", R"(2016/WindowsSettings">PerMonitorV2</dpiAwareness>)"},
      {"long paths", R"(<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/)"
                     R"(WindowsSettings">true</longPathAware>)"},
      {"UTF-8 code page", R"(<activeCodePage xmlns="http://schemas.microsoft.com/SMI/2019/)"
                          R"(WindowsSettings">UTF-8</activeCodePage>)"},
  };
  for (const auto& c : cases) {
    EXPECT_NE(manifest.find(c.element), std::string::npos) << c.name << "\n" << manifest;
  }
}

// The system applied the manifest: the narrow texts of the system's "A" calls, and of MSVC's
// C++ library, which converts through the same code page, are UTF-8.
TEST(LauncherResources, NarrowCodePageIsUtf8) {
  EXPECT_EQ(::GetACP(), UINT{CP_UTF8});
  char narrow[16] = {};
  // With -1 as the input length the returned size counts the closing zero: three letters of two
  // bytes, one of one byte and the zero make 8. On failure the size is 0 and the empty text below
  // fails the comparison.
  const int size = ::WideCharToMultiByte(CP_ACP, 0, L"\u017C\u00F3\u0142w", -1, narrow,
                                         int(sizeof narrow), nullptr, nullptr);
  EXPECT_EQ(std::string(narrow, size > 0 ? size - 1 : 0), "\u017C\u00F3\u0142w");
  EXPECT_EQ(std::filesystem::path(L"C:\\Gry\\\u017C\u00F3\u0142w").string(),
            "C:\\Gry\\\u017C\u00F3\u0142w");
}

TEST(LauncherResources, VersionRecordHasTheLauncherVersion) {
  wchar_t path[MAX_PATH];
  ASSERT_GT(::GetModuleFileNameW(nullptr, path, MAX_PATH), 0u);
  // The size is 0 when the file has no version record, which leaves the vector empty for the next
  // check.
  std::vector<char> record(::GetFileVersionInfoSizeW(path, nullptr));
  ASSERT_FALSE(record.empty()) << "no version record";
  ASSERT_TRUE(::GetFileVersionInfoW(path, 0, DWORD(record.size()), record.data()));

  // VerQueryValueW returns pointers into record, so the vector must stay alive and unchanged while
  // they are used.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixed_size = 0;
  ASSERT_TRUE(
      ::VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixed_size));
  const auto number = [](DWORD half, bool high) {
    return std::to_string(high ? HIWORD(half) : LOWORD(half));
  };
  EXPECT_EQ(number(fixed->dwFileVersionMS, true) + "." + number(fixed->dwFileVersionMS, false) +
                "." + number(fixed->dwFileVersionLS, true) + "." +
                number(fixed->dwFileVersionLS, false),
            FOUR_PART_VERSION);
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);

  for (const wchar_t* name : {L"FileVersion", L"ProductVersion"}) {
    wchar_t* text = nullptr;
    UINT length = 0;
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    ASSERT_TRUE(
        ::VerQueryValueW(record.data(), key.c_str(), reinterpret_cast<void**>(&text), &length));
    // The text fields carry the launcher version without the added ".0" of the fixed numbers.
    // Widening char by char is enough for digits and dots.
    EXPECT_EQ(std::wstring(text), std::wstring(LAUNCHER_VERSION.begin(), LAUNCHER_VERSION.end()))
        << name;
  }
}

}  // namespace
}  // namespace launcher
