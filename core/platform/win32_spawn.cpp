#include "core/platform/win32_spawn.h"

#include <algorithm>

#include "core/platform/win32_error.h"

namespace launcher::platform {
namespace {

// One argument as the C runtime's and CommandLineToArgvW's parsers read it back: quoted when it
// is empty or holds a blank or a quote; backslashes doubled only where a quote follows them.
void append_quoted(std::wstring& line, const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += argument;
    return;
  }
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(2 * backslashes, L'\\');
  line += L'"';
}

// Lets the child inherit exactly `handles`.
class InheritList {
 public:
  InheritList() = default;
  InheritList(const InheritList&) = delete;
  InheritList& operator=(const InheritList&) = delete;
  ~InheritList() {
    if (list_) ::DeleteProcThreadAttributeList(list_);
  }

  SysResult<LPPROC_THREAD_ATTRIBUTE_LIST> make(std::vector<HANDLE> handles) {
    handles_ = std::move(handles);
    SIZE_T size = 0;
    ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    storage_.resize(size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.data());
    if (!::InitializeProcThreadAttributeList(list, 1, 0, &size)) return Err{last_win32_error()};
    list_ = list;
    if (!::UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles_.data(),
                                     handles_.size() * sizeof(HANDLE), nullptr, nullptr))
      return Err{last_win32_error()};
    return list;
  }

 private:
  std::vector<HANDLE> handles_;
  std::vector<unsigned char> storage_;
  LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
};

}  // namespace

std::wstring command_line(const std::filesystem::path& program,
                          const std::vector<std::filesystem::path>& arguments) {
  // The program's name is read up to its closing quote, with no escapes; a name cannot hold one.
  std::wstring line = L"\"" + program.native() + L"\"";
  for (const auto& argument : arguments) {
    line += L' ';
    append_quoted(line, argument.native());
  }
  return line;
}

SysResult<Win32Handle> spawn(const Spawn& spawn) {
  std::vector<HANDLE> inherited = spawn.also_inherited;
  for (const HANDLE handle : spawn.std_handles) {
    if (handle && std::find(inherited.begin(), inherited.end(), handle) == inherited.end())
      inherited.push_back(handle);
  }
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = spawn.std_handles[0];
  startup.StartupInfo.hStdOutput = spawn.std_handles[1];
  startup.StartupInfo.hStdError = spawn.std_handles[2];
  InheritList inherit;
  if (!inherited.empty()) {
    auto list = inherit.make(std::move(inherited));
    if (!list) return Err{list.error()};
    startup.lpAttributeList = *list;
  }
  std::wstring line = spawn.command_line;
  PROCESS_INFORMATION info{};
  const bool inherits = startup.lpAttributeList != nullptr;
  if (!::CreateProcessW(spawn.program.c_str(), line.data(), nullptr, nullptr, inherits,
                        inherits ? EXTENDED_STARTUPINFO_PRESENT : 0, nullptr,
                        spawn.working_dir.empty() ? nullptr : spawn.working_dir.c_str(),
                        &startup.StartupInfo, &info))
    return Err{last_win32_error()};
  Win32Handle thread(info.hThread);
  return Win32Handle(info.hProcess);
}

}  // namespace launcher::platform
