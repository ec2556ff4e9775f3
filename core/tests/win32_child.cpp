// A small Windows program that the Win32 tests start. Its orders come from its arguments or,
// when it has none (as when it is started as the game), from LAUNCHER_TEST_CHILD:
//   report FILE  writes its working folder, the types of its standard handles and its
//                arguments as CommandLineToArgvW reads them, one a line, to FILE; exits 0
//   exit CODE    exits with CODE (decimal or 0x...)
//   wait FILE    exits with 3 once FILE exists
#include <windows.h>
// After windows.h:
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string utf8(const std::wstring& text) {
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                        nullptr, nullptr);
  return out;
}

std::vector<std::wstring> orders(const std::vector<std::wstring>& arguments) {
  if (arguments.size() > 1) return {arguments.begin() + 1, arguments.end()};
  wchar_t text[512] = {};
  ::GetEnvironmentVariableW(L"LAUNCHER_TEST_CHILD", text, 512);
  std::vector<std::wstring> out;
  std::wstring word;
  for (const wchar_t* c = text;; ++c) {
    if (*c != L' ' && *c != L'\0') {
      word += *c;
      continue;
    }
    if (!word.empty()) out.push_back(std::move(word));
    word.clear();
    if (*c == L'\0') break;
  }
  return out;
}

int report(const std::wstring& file, const std::vector<std::wstring>& arguments) {
  std::string text;
  wchar_t folder[MAX_PATH] = {};
  ::GetCurrentDirectoryW(MAX_PATH, folder);
  text += utf8(folder) + "\n";
  for (const DWORD id : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    const HANDLE handle = ::GetStdHandle(id);
    text += std::to_string(handle ? ::GetFileType(handle) : 0xFFFFu) + "\n";
  }
  for (const auto& argument : arguments) text += "[" + utf8(argument) + "]\n";
  FILE* out = ::_wfopen(file.c_str(), L"wb");
  if (!out) return 1;
  std::fwrite(text.data(), 1, text.size(), out);
  std::fclose(out);
  return 0;
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  const std::vector<std::wstring> arguments(argv, argv + count);
  ::LocalFree(argv);
  const auto order = orders(arguments);
  if (order.size() >= 2 && order[0] == L"report") return report(order[1], arguments);
  if (order.size() >= 2 && order[0] == L"exit")
    ::ExitProcess(static_cast<UINT>(std::wcstoul(order[1].c_str(), nullptr, 0)));
  if (order.size() >= 2 && order[0] == L"wait") {
    while (::GetFileAttributesW(order[1].c_str()) == INVALID_FILE_ATTRIBUTES) ::Sleep(5);
    return 3;
  }
  return 100;
}
