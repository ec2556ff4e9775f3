#include <unicode/utf8.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "core/platform/platform.h"

namespace launcher::platform {

namespace fs = std::filesystem;

namespace {

bool is_valid_utf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  for (std::int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) return false;
  }
  return true;
}

}  // namespace

SysResult<fs::path> running_executable_path() {
  std::error_code error;
  auto path = fs::read_symlink("/proc/self/exe", error);
  if (error) return Err{error};
  return path;
}

std::vector<fs::path> command_line_arguments(int argc, char** argv) {
  std::vector<fs::path> arguments;
  arguments.reserve(argc > 0 ? static_cast<std::size_t>(argc) : 0);
  for (int i = 0; i < argc; ++i) arguments.emplace_back(argv[i]);
  return arguments;
}

std::optional<fs::path::string_type> environment_native(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> environment_text(std::string_view name) {
  auto value = environment_native(name);
  if (!value || !is_valid_utf8(*value)) return std::nullopt;
  return value;
}

namespace {

// "pl_PL.UTF-8@euro" as "pl-PL"; none for "C", "POSIX" and empty names.
std::optional<std::string> locale_language_name(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return std::nullopt;
  std::string name(locale);
  for (char& c : name) {
    if (c == '_') c = '-';
  }
  return name;
}

}  // namespace

std::vector<std::string> preferred_ui_languages() {
  std::vector<std::string> names;
  // LANGUAGE is gettext's list of choices; the single locale variables follow in their order
  // of precedence.
  if (auto list = environment_text("LANGUAGE"); list && !list->empty()) {
    std::string_view rest(*list);
    while (!rest.empty()) {
      const auto end = rest.find(':');
      if (auto name = locale_language_name(rest.substr(0, end))) names.push_back(*name);
      rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    if (!names.empty()) return names;
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    auto value = environment_text(variable);
    if (!value || value->empty()) continue;
    if (auto name = locale_language_name(*value)) names.push_back(*name);
    break;
  }
  return names;
}

bool start_window_move(std::uintptr_t) {
  return false;
}

}  // namespace launcher::platform
