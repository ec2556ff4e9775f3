#include <windows.h>
// After windows.h:
#include <knownfolders.h>
#include <shlobj.h>

#include "core/platform/platform.h"
#include "core/platform/win32_error.h"

namespace launcher::platform {

SysResult<std::filesystem::path> known_folder(KnownFolder folder) {
  const KNOWNFOLDERID& id =
      folder == KnownFolder::RoamingAppData ? FOLDERID_RoamingAppData : FOLDERID_Desktop;
  wchar_t* text = nullptr;
  const HRESULT result = ::SHGetKnownFolderPath(id, 0, nullptr, &text);
  // The text is released whether or not the call succeeded, as the call requires.
  std::filesystem::path path =
      SUCCEEDED(result) ? std::filesystem::path(text) : std::filesystem::path();
  ::CoTaskMemFree(text);
  if (FAILED(result)) return Err{hresult_error(result)};
  return path;
}

}  // namespace launcher::platform
