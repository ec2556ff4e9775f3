#include "core/platform/folder_picker_win32.h"

#include <memory>
#include <string_view>

#include "core/platform/platform.h"

namespace launcher::platform {
namespace {

struct ComRelease {
  void operator()(IUnknown* object) const { object->Release(); }
};
template <class T>
using ComPtr = std::unique_ptr<T, ComRelease>;

// CoInitializeEx for one scope; CoUninitialize only after it succeeded.
class ComApartment {
 public:
  ComApartment()
      : ok_(SUCCEEDED(
            ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment() {
    if (ok_) ::CoUninitialize();
  }
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

// The start folder's shell item; none when the shell cannot name it.
ComPtr<IShellItem> shell_item(const std::filesystem::path& folder) {
  std::wstring_view text = folder.native();
  // The shell does not parse the long-path prefix.
  if (text.starts_with(LR"(\\?\)")) text.remove_prefix(4);
  IShellItem* item = nullptr;
  const std::wstring name(text);
  if (FAILED(::SHCreateItemFromParsingName(name.c_str(), nullptr, IID_IShellItem,
                                           reinterpret_cast<void**>(&item))))
    return nullptr;
  return ComPtr<IShellItem>(item);
}

std::optional<std::filesystem::path> chosen_folder(IFileOpenDialog& dialog) {
  IShellItem* raw = nullptr;
  if (FAILED(dialog.GetResult(&raw))) return std::nullopt;
  ComPtr<IShellItem> result(raw);
  wchar_t* text = nullptr;
  if (FAILED(result->GetDisplayName(SIGDN_FILESYSPATH, &text))) return std::nullopt;
  std::filesystem::path path(text);
  ::CoTaskMemFree(text);
  return path;
}

// Advises `events` on the dialog for one scope.
class Advised {
 public:
  Advised(IFileDialog& dialog, IFileDialogEvents* events) : dialog_(dialog) {
    if (events && FAILED(dialog.Advise(events, &cookie_))) cookie_ = 0;
  }
  Advised(const Advised&) = delete;
  Advised& operator=(const Advised&) = delete;
  ~Advised() {
    if (cookie_) dialog_.Unadvise(cookie_);
  }

 private:
  IFileDialog& dialog_;
  DWORD cookie_ = 0;
};

}  // namespace

std::optional<std::filesystem::path> pick_folder_watched(
    const std::optional<std::filesystem::path>& start_folder, IFileDialogEvents* events) {
  const ComApartment apartment;
  if (!apartment.ok()) return std::nullopt;
  IFileOpenDialog* raw = nullptr;
  if (FAILED(::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IFileOpenDialog, reinterpret_cast<void**>(&raw))))
    return std::nullopt;
  const ComPtr<IFileOpenDialog> dialog(raw);
  if (start_folder) {
    // A start folder that the shell cannot name is skipped; one it refuses ends the pick.
    if (const auto item = shell_item(*start_folder)) {
      if (FAILED(dialog->SetFolder(item.get()))) return std::nullopt;
    }
  }
  // The dialog's own defaults stay; only a folder of the file system can be chosen, since a
  // virtual one (This PC, a library) has no path to give back.
  FILEOPENDIALOGOPTIONS options = 0;
  if (FAILED(dialog->GetOptions(&options))) return std::nullopt;
  if (FAILED(dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM)))
    return std::nullopt;
  const Advised advised(*dialog, events);
  if (FAILED(dialog->Show(nullptr))) return std::nullopt;
  return chosen_folder(*dialog);
}

std::optional<std::filesystem::path> pick_folder(
    const std::optional<std::filesystem::path>& start_folder) {
  return pick_folder_watched(start_folder, nullptr);
}

}  // namespace launcher::platform
