#include "core/errors/update_error.h"

#include <unicode/ustring.h>

#include <string>
#include <vector>

namespace launcher {
namespace {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};

// Both conversions substitute U+FFFD for what is not valid text, so they cannot fail on input.
std::string utf16_to_utf8_lossy(const UChar* text, int32_t length) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t needed = 0;
  u_strToUTF8WithSub(nullptr, 0, &needed, text, length, 0xFFFD, nullptr, &status);
  std::string out(static_cast<size_t>(needed), '\0');
  status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), needed, nullptr, text, length, 0xFFFD, nullptr, &status);
  return U_SUCCESS(status) ? out : std::string();
}

[[maybe_unused]] std::string utf8_lossy(std::string_view bytes) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t needed = 0;
  const auto length = static_cast<int32_t>(bytes.size());
  u_strFromUTF8WithSub(nullptr, 0, &needed, bytes.data(), length, 0xFFFD, nullptr, &status);
  std::vector<UChar> wide(static_cast<size_t>(needed));
  status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(wide.data(), needed, nullptr, bytes.data(), length, 0xFFFD, nullptr,
                       &status);
  if (U_FAILURE(status)) return std::string();
  return utf16_to_utf8_lossy(wide.data(), needed);
}

std::string debug_quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

}  // namespace

std::string path_display(const std::filesystem::path& path) {
  const auto& native = path.native();
#ifdef _WIN32
  static_assert(sizeof(wchar_t) == sizeof(UChar));
  return utf16_to_utf8_lossy(reinterpret_cast<const UChar*>(native.data()),
                             static_cast<int32_t>(native.size()));
#else
  return utf8_lossy(native);
#endif
}

std::string display_update_error(const UpdateError& error) {
  return std::visit(
      Overloaded{
          [](const UpdateError::Http& e) { return "network error: " + e.error.message; },
          [](const UpdateError::HttpStatus& e) {
            return "HTTP " + std::to_string(e.status) + " for " + e.url;
          },
          [](const UpdateError::Io& e) { return path_display(e.path) + ": " + e.source.message(); },
          [](const UpdateError::Manifest& e) { return "invalid manifest: " + e.text; },
          [](const UpdateError::HashMismatch& e) {
            return e.path + ": downloaded file does not match the manifest hash";
          },
          [](const UpdateError::SizeMismatch& e) {
            return e.path + ": expected " + std::to_string(e.expected) + " bytes, got " +
                   std::to_string(e.actual);
          },
          [](const UpdateError::Paused&) { return std::string("paused"); },
      },
      error.value);
}

std::string debug_update_error(const UpdateError& error) {
  return std::visit(
      Overloaded{
          [](const UpdateError::Http& e) {
            return "Http(" + std::to_string(e.error.code) + " " + debug_quoted(e.error.message) +
                   ")";
          },
          [](const UpdateError::HttpStatus& e) {
            return "HttpStatus { url: " + debug_quoted(e.url) +
                   ", status: " + std::to_string(e.status) + " }";
          },
          [](const UpdateError::Io& e) {
            return "Io { path: " + debug_quoted(path_display(e.path)) +
                   ", source: " + e.source.category().name() + "(" +
                   std::to_string(e.source.value()) + ") " + debug_quoted(e.source.message()) +
                   " }";
          },
          [](const UpdateError::Manifest& e) { return "Manifest(" + debug_quoted(e.text) + ")"; },
          [](const UpdateError::HashMismatch& e) {
            return "HashMismatch { path: " + debug_quoted(e.path) + " }";
          },
          [](const UpdateError::SizeMismatch& e) {
            return "SizeMismatch { path: " + debug_quoted(e.path) +
                   ", expected: " + std::to_string(e.expected) +
                   ", actual: " + std::to_string(e.actual) + " }";
          },
          [](const UpdateError::Paused&) { return std::string("Paused"); },
      },
      error.value);
}

std::optional<ErrorSource> update_error_source(const UpdateError& error) {
  if (const auto* http = error.get_if<UpdateError::Http>()) return ErrorSource{http->error};
  if (const auto* io = error.get_if<UpdateError::Io>()) return ErrorSource{io->source};
  return std::nullopt;
}

std::optional<ErrorSource> update_error_cause(const UpdateError& error) {
  return update_error_source(error);
}

}  // namespace launcher
