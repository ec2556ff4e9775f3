#include "core/platform/folder_picker_win32.h"

#include <gtest/gtest.h>

#include <ios>
#include <string>

#include "core/platform/platform.h"
#include "core/tests/temp_dir.h"

namespace launcher::platform {
namespace {

namespace fs = std::filesystem;

// Acts as the user: once the dialog shows its first folder, notes that folder and the dialog's
// options, types `name` into the name field (when given) and presses the button `command` (IDOK
// or IDCANCEL).
class User final : public IFileDialogEvents {
 public:
  User(std::wstring name, WPARAM command) : name_(std::move(name)), command_(command) {}

  fs::path first_folder;
  FILEOPENDIALOGOPTIONS options = 0;

  HRESULT STDMETHODCALLTYPE OnFolderChange(IFileDialog* dialog) override {
    if (acted_) return S_OK;
    acted_ = true;
    dialog->GetOptions(&options);
    IShellItem* folder = nullptr;
    if (SUCCEEDED(dialog->GetFolder(&folder))) {
      wchar_t* text = nullptr;
      if (SUCCEEDED(folder->GetDisplayName(SIGDN_FILESYSPATH, &text))) first_folder = text;
      ::CoTaskMemFree(text);
      folder->Release();
    }
    if (!name_.empty()) dialog->SetFileName(name_.c_str());
    IOleWindow* window = nullptr;
    HWND handle = nullptr;
    if (SUCCEEDED(dialog->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&window)))) {
      window->GetWindow(&handle);
      window->Release();
    }
    ::PostMessageW(handle, WM_COMMAND, command_, 0);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (id == IID_IUnknown || id == IID_IFileDialogEvents) {
      *out = static_cast<IFileDialogEvents*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // Lives on the test's stack; the dialog's references do not own it.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE OnFileOk(IFileDialog*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnFolderChanging(IFileDialog*, IShellItem*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnSelectionChange(IFileDialog*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShareViolation(IFileDialog*, IShellItem*,
                                             FDE_SHAREVIOLATION_RESPONSE*) override {
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnTypeChange(IFileDialog*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnOverwrite(IFileDialog*, IShellItem*,
                                        FDE_OVERWRITE_RESPONSE*) override {
    return S_OK;
  }

 private:
  std::wstring name_;
  WPARAM command_;
  bool acted_ = false;
};

// The dialog needs a display; scripts/test-wine gives Wine one (Xvfb).
bool have_display() {
  return ::GetEnvironmentVariableW(L"DISPLAY", nullptr, 0) > 0;
}

// The options that a new open dialog starts with.
FILEOPENDIALOGOPTIONS default_options() {
  const bool com = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  FILEOPENDIALOGOPTIONS options = 0;
  IFileOpenDialog* dialog = nullptr;
  if (SUCCEEDED(::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IFileOpenDialog, reinterpret_cast<void**>(&dialog)))) {
    dialog->GetOptions(&options);
    dialog->Release();
  }
  if (com) ::CoUninitialize();
  return options;
}

TEST(FolderPicker, OpensInTheStartFolderAndGivesTheChosenOne) {
  if (!have_display()) GTEST_SKIP() << "no display for the dialog";
  TempDir dir;
  fs::create_directory(dir.path() / "chosen");
  // The long-path prefix is taken off before the shell sees the start folder.
  for (const fs::path& start : {dir.path(), fs::path(LR"(\\?\)" + dir.path().native())}) {
    User user(L"chosen", IDOK);
    const auto chosen = pick_folder_watched(start, &user);
    ASSERT_TRUE(chosen.has_value()) << start;
    EXPECT_TRUE(fs::equivalent(*chosen, dir.path() / "chosen")) << *chosen;
    EXPECT_TRUE(fs::equivalent(user.first_folder, dir.path())) << user.first_folder;
    // Folders only, of the file system only, and the dialog's defaults kept.
    const FILEOPENDIALOGOPTIONS wanted = default_options() | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM;
    EXPECT_EQ(user.options & wanted, wanted) << std::hex << user.options;
  }
}

TEST(FolderPicker, CancelGivesNothing) {
  if (!have_display()) GTEST_SKIP() << "no display for the dialog";
  TempDir dir;
  // A start folder that does not exist is skipped; the dialog opens all the same.
  for (const fs::path& start : {dir.path(), dir.path() / "missing"}) {
    User user(L"", IDCANCEL);
    EXPECT_EQ(pick_folder_watched(start, &user), std::nullopt) << start;
    EXPECT_FALSE(user.first_folder.empty());
  }
}

}  // namespace
}  // namespace launcher::platform
