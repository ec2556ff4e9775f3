/*
 * Puts an update error into words in two forms and gives access to the lower-level error inside
 * it. The display form is a short text for people; the debug form names the kind and its fields,
 * with texts quoted and escaped. Both visit the variant with one lambda for each kind, so a kind
 * that is left out fails to compile.
 */
#include "core/errors/update_error.h"

#include <string>

#include "core/platform/platform.h"
#include "core/text/escape.h"

namespace launcher {
namespace {

// Inherits from several lambdas and merges their call operators into one overload set; without the
// using line, a call would be ambiguous between the bases.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// clang 14 does not deduce aggregate template arguments by itself.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

std::string debug_quoted(std::string_view text) {
  // The surrounding quotes are added after the escaping, so they do not pass through it.
  return '"' + escape_text(text, is_ascii_control) + '"';
}

}  // namespace

std::string path_display(const std::filesystem::path& path) {
  return platform::path_text(path);
}

std::string display_update_error(const UpdateError& error) {
  // std::visit needs the same return type from each lambda, which is why the bare word for Paused
  // is wrapped in std::string.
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
            // For a file a.bin with 100 bytes expected and 90 received this gives "a.bin: expected
            // 100 bytes, got 90".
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
            // Code 7 with the message timeout gives Http(7 "timeout").
            return "Http(" + std::to_string(e.error.code) + " " + debug_quoted(e.error.message) +
                   ")";
          },
          [](const UpdateError::HttpStatus& e) {
            return "HttpStatus { url: " + debug_quoted(e.url) +
                   ", status: " + std::to_string(e.status) + " }";
          },
          [](const UpdateError::Io& e) {
            // The category name stands before the number because the same value can mean different
            // errors in different categories, as in generic(2).
            return "Io { path: " + debug_quoted(path_display(e.path)) +
                   ", source: " + e.source.category().name() + "(" +
                   std::to_string(e.source.value()) + ") " + debug_quoted(e.source.message()) +
                   " }";
          },
          [](const UpdateError::Manifest& e) { return "Manifest(" + debug_quoted(e.text) + ")"; },
          [](const UpdateError::HashMismatch& e) {
            // This path is already text and is quoted as it is, unlike the filesystem path of Io,
            // which goes through path_display first.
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
  // Http and Io are the kinds that wrap an error from a lower layer; the others carry only their
  // own data and give nullopt.
  if (const auto* http = error.get_if<UpdateError::Http>()) return ErrorSource{http->error};
  if (const auto* io = error.get_if<UpdateError::Io>()) return ErrorSource{io->source};
  return std::nullopt;
}

std::optional<ErrorSource> update_error_cause(const UpdateError& error) {
  // The cause is the same as the source, so a change to update_error_source changes both answers.
  return update_error_source(error);
}

}  // namespace launcher
