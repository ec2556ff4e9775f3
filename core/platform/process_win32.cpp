#include <windows.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/platform/platform.h"
#include "core/platform/win32_error.h"
#include "core/platform/win32_handle.h"

namespace launcher::platform {
namespace {

namespace fs = std::filesystem;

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

std::wstring command_line(const fs::path& program, const std::vector<fs::path>& arguments) {
  // The program's name is read up to its closing quote, with no escapes; a name cannot hold one.
  std::wstring line = L"\"" + program.native() + L"\"";
  for (const auto& argument : arguments) {
    line += L' ';
    append_quoted(line, argument.native());
  }
  return line;
}

// A bare name is looked up in the folders of PATH only (as posix_spawnp does), never in the
// current folder; like CreateProcessW, ".exe" is added to a name without an extension.
SysResult<fs::path> find_program(const fs::path& program) {
  if (program.has_parent_path()) {
    std::error_code error;
    auto absolute = fs::absolute(program, error);
    if (error) return Err{error};
    return absolute;
  }
  const fs::path name = program.has_extension() ? program : fs::path(program).concat(L".exe");
  const DWORD needed = ::GetEnvironmentVariableW(L"PATH", nullptr, 0);
  std::wstring search(needed, L'\0');
  search.resize(::GetEnvironmentVariableW(L"PATH", search.data(), needed));
  for (std::size_t start = 0; start <= search.size();) {
    const std::size_t end = std::min(search.find(L';', start), search.size());
    const fs::path folder = search.substr(start, end - start);
    start = end + 1;
    if (!folder.is_absolute()) continue;
    const fs::path candidate = folder / name;
    const DWORD attributes = ::GetFileAttributesW(candidate.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
      return candidate;
  }
  return Err{win32_error(ERROR_FILE_NOT_FOUND)};
}

// The three standard handles for the child, made inheritable; null where there is none.
SysResult<std::array<Win32Handle, 3>> child_streams(StdStreams streams) {
  std::array<Win32Handle, 3> handles;
  if (streams == StdStreams::Null) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    Win32Handle null(::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                                   nullptr));
    if (!null) return Err{last_win32_error()};
    handles[0] = std::move(null);
    return handles;
  }
  const DWORD ids[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  for (int i = 0; i < 3; ++i) {
    const HANDLE own = ::GetStdHandle(ids[i]);
    if (own == nullptr || own == INVALID_HANDLE_VALUE) continue;
    HANDLE copy = nullptr;
    if (!::DuplicateHandle(::GetCurrentProcess(), own, ::GetCurrentProcess(), &copy, 0, TRUE,
                           DUPLICATE_SAME_ACCESS))
      continue;  // a stream that cannot be passed on stays closed in the child
    handles[i] = Win32Handle(copy);
  }
  return handles;
}

// Lets the child inherit exactly `handles` and nothing else the launcher holds.
class InheritList {
 public:
  explicit InheritList(std::vector<HANDLE> handles) : handles_(std::move(handles)) {}
  InheritList(const InheritList&) = delete;
  InheritList& operator=(const InheritList&) = delete;
  ~InheritList() {
    if (list_) ::DeleteProcThreadAttributeList(list_);
  }

  SysResult<LPPROC_THREAD_ATTRIBUTE_LIST> get() {
    if (handles_.empty()) return nullptr;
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

SysResult<Process> Process::start(const ProcessSpec& spec) {
  auto program = find_program(spec.program);
  if (!program) return Err{program.error()};
  std::wstring line = command_line(*program, spec.arguments);

  auto streams = child_streams(spec.streams);
  if (!streams) return Err{streams.error()};
  const HANDLE null_or_input = (*streams)[0].get();
  const bool all_null = spec.streams == StdStreams::Null;
  std::vector<HANDLE> inherited;
  for (const auto& handle : *streams)
    if (handle) inherited.push_back(handle.get());
  InheritList inherit(inherited);
  auto list = inherit.get();
  if (!list) return Err{list.error()};

  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = null_or_input;
  startup.StartupInfo.hStdOutput = all_null ? null_or_input : (*streams)[1].get();
  startup.StartupInfo.hStdError = all_null ? null_or_input : (*streams)[2].get();
  startup.lpAttributeList = *list;

  std::wstring working_dir;
  if (!spec.working_dir.empty()) {
    std::error_code error;
    working_dir = fs::absolute(spec.working_dir, error).native();
    if (error) return Err{error};
  }

  PROCESS_INFORMATION info{};
  const DWORD flags = *list != nullptr ? EXTENDED_STARTUPINFO_PRESENT : 0;
  if (!::CreateProcessW(program->c_str(), line.data(), nullptr, nullptr, *list != nullptr, flags,
                        nullptr, working_dir.empty() ? nullptr : working_dir.c_str(),
                        &startup.StartupInfo, &info))
    return Err{last_win32_error()};
  Win32Handle thread(info.hThread);
  return Process(reinterpret_cast<std::intptr_t>(info.hProcess));
}

Process::Process(Process&& other) noexcept : handle_(other.handle_) {
  other.handle_ = 0;
}

Process& Process::operator=(Process&& other) noexcept {
  if (this != &other) {
    Win32Handle closed(reinterpret_cast<HANDLE>(handle_));
    handle_ = other.handle_;
    other.handle_ = 0;
  }
  return *this;
}

Process::~Process() {
  Win32Handle closed(reinterpret_cast<HANDLE>(handle_));
}

SysResult<std::optional<std::uint32_t>> Process::poll_exit() {
  const HANDLE process = reinterpret_cast<HANDLE>(handle_);
  switch (::WaitForSingleObject(process, 0)) {
    case WAIT_TIMEOUT:
      return std::optional<std::uint32_t>{};
    case WAIT_OBJECT_0: {
      DWORD code = 0;
      if (!::GetExitCodeProcess(process, &code)) return Err{last_win32_error()};
      return std::optional<std::uint32_t>{code};
    }
    default:
      return Err{last_win32_error()};
  }
}

}  // namespace launcher::platform
