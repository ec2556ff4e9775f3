#pragma once

// Listing a folder with FindFirstFileExW, inside the Win32 side of the platform layer only.

#include <windows.h>

#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/platform/win32_error.h"
#include "core/platform/win32_handle.h"
#include "core/platform/win32_long_path.h"

namespace launcher::platform {

// The entries of one folder whose names match `pattern` (the system's wildcards).
class FolderEntries {
 public:
  explicit FolderEntries(const std::filesystem::path& folder, std::wstring_view pattern = L"*")
      : find_(FindHandle(::FindFirstFileExW(system_path(folder / pattern).c_str(), FindExInfoBasic,
                                            &entry_, FindExSearchNameMatch, nullptr, 0))),
        open_error_(find_ ? ERROR_SUCCESS : ::GetLastError()) {}

  // The next entry other than "." and ".."; null at the end (or after an error, in `error`).
  // No match at all is the end, not an error.
  const WIN32_FIND_DATAW* next(std::error_code& error) {
    for (;;) {
      if (!find_) {
        if (open_error_ != ERROR_FILE_NOT_FOUND) error = win32_error(open_error_);
        return nullptr;
      }
      if (started_ && !::FindNextFileW(find_.get(), &entry_)) {
        if (::GetLastError() != ERROR_NO_MORE_FILES) error = last_win32_error();
        return nullptr;
      }
      started_ = true;
      const std::wstring_view name = entry_.cFileName;
      if (name != L"." && name != L"..") return &entry_;
    }
  }

 private:
  WIN32_FIND_DATAW entry_{};
  FindHandle find_;
  DWORD open_error_;
  bool started_ = false;
};

}  // namespace launcher::platform
