#include "core/shortcuts/create_shortcuts.h"

#include "core/platform/platform.h"
#include "core/shortcuts/shell_link.h"
#include "core/shortcuts/shortcut_name.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;

// A writer error shown as its category, "io", a colon and the system error's own text; equal
// to the same conditions as the system error.
class LinkWriterCategory : public std::error_category {
 public:
  explicit LinkWriterCategory(const std::error_category& base) : base_(base) {}
  const char* name() const noexcept override { return "shell link"; }
  std::string message(int value) const override { return "io:" + base_.message(value); }
  std::error_condition default_error_condition(int value) const noexcept override {
    return base_.default_error_condition(value);
  }

 private:
  const std::error_category& base_;
};

const std::error_category& link_writer_category(const std::error_category& base) {
  static const LinkWriterCategory system(std::system_category());
  static const LinkWriterCategory generic(std::generic_category());
  return base == std::generic_category() ? generic : system;
}

fs::path utf8_path(const std::string& text) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

std::vector<fs::path> shortcut_folders(const fs::path& app_data) {
  std::vector<fs::path> folders{app_data / "Microsoft" / "Windows" / "Start Menu" / "Programs"};
  auto desktop = platform::known_folder(platform::KnownFolder::Desktop);
  std::error_code error;
  if (desktop && fs::is_directory(*desktop, error)) folders.push_back(*desktop);
  return folders;
}

}  // namespace

UpdateError link_write_error(const fs::path& path, std::error_code writer_error) {
  return UpdateError::Io{
      path, std::error_code(writer_error.value(), link_writer_category(writer_error.category()))};
}

Result<std::vector<fs::path>> create_shortcuts(const ShortcutRequest& request) {
  const fs::path link_name = utf8_path(sanitize_shortcut_name(request.display_name) + ".lnk");
  auto app_data = platform::known_folder(platform::KnownFolder::RoamingAppData);
  if (!app_data) {
    return Err{
        UpdateError::Io{"Start Menu", std::make_error_code(std::errc::no_such_file_or_directory)}};
  }

  std::vector<fs::path> written;
  for (const fs::path& folder : shortcut_folders(*app_data)) {
    const fs::path link_path = folder / link_name;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return Err{UpdateError::Io{folder, error}};

    auto link = ShellLink::for_target(request.target);
    if (!link) return Err{link_write_error(request.target, link.error())};
    // The target's own folder as passed in, not made canonical.
    if (request.target.has_parent_path()) {
      link->set_working_dir(path_display(request.target.parent_path()));
    }
    if (auto wrote = link->write(link_path); !wrote) {
      return Err{link_write_error(link_path, wrote.error())};
    }
    written.push_back(link_path);
  }
  return written;
}

}  // namespace launcher
