#pragma once

// The operating system as the core sees it. One implementation per platform:
// platform_posix.cpp here, platform_win32.cpp on Windows.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "core/platform/unique_handle.h"
#include "core/result.h"

namespace launcher::platform {

template <class T>
using SysResult = Result<T, std::error_code>;

struct FileMetadata {
  std::uint64_t size = 0;
  std::uint64_t modified = 0;  // last-write time, ns since 1970-01-01 UTC; 0 before
  bool is_regular = false;
  bool is_directory = false;
};

// Metadata of `path`, links followed.
SysResult<FileMetadata> file_metadata(const std::filesystem::path& path);

// What tells a file from every other on the machine, whatever path names it (through links,
// in other letter case, by its short name, through a mount point): POSIX: st_dev and st_ino.
// Windows: the volume's serial number and the file's id on it.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::array<std::uint8_t, 16> file{};
  bool operator==(const FileIdentity&) const = default;
};

// The identity of the file that `path` names, links followed.
SysResult<FileIdentity> file_identity(const std::filesystem::path& path);

// Handles held as a number wide enough for any system's, -1 for none; each kind has its own
// close, one per system.
struct NumberHandleTraits {
  using Value = std::intptr_t;
  static constexpr Value none() { return -1; }
  static bool valid(Value handle) { return handle != -1; }
};

// An open file: a file descriptor on POSIX, a HANDLE on Windows.
struct FileHandleTraits : NumberHandleTraits {
  static bool close(Value handle);
};
using FileHandle = UniqueHandle<FileHandleTraits>;

// A started process: its HANDLE on Windows; its id on POSIX, where there is nothing to close
// (the system keeps an ended child until it is waited for).
struct ProcessHandleTraits : NumberHandleTraits {
  static bool close(Value handle);
};
using ProcessHandle = UniqueHandle<ProcessHandleTraits>;

// file_metadata of many files below one folder, each named by a relative UTF-8 path of
// '/'-separated plain names (no empty segment, "." or ".."): the same as of the folder with the
// segments appended one by one, but without a path object built for every file.
class FolderFiles {
 public:
  explicit FolderFiles(const std::filesystem::path& folder)
      : folder_(folder), text_((folder / "x").native()) {
    text_.pop_back();  // keeps the separator that an append puts after the folder, if any
    prefix_ = text_.size();
  }

  const std::filesystem::path& folder() const { return folder_; }
  SysResult<FileMetadata> metadata(std::string_view relative);

 private:
  std::filesystem::path folder_;
  std::filesystem::path::string_type text_;  // the folder's text, then the last file's
  std::size_t prefix_ = 0;
};

// A file opened for reading only; others may read, write and delete it meanwhile.
class ReadFile {
 public:
  static SysResult<ReadFile> open(const std::filesystem::path& path);

  // Bytes read into `buffer`; 0 at the end of the file.
  SysResult<std::size_t> read(std::span<std::byte> buffer);

 private:
  explicit ReadFile(FileHandle handle) : handle_(std::move(handle)) {}
  FileHandle handle_;
};

// ---- Processes ----------------------------------------------------------------------------

// Where a started process's standard input, output and error go.
enum class StdStreams {
  Null,     // all three on the null device
  Inherit,  // the launcher's own
};

// What to start.
struct ProcessLaunch {
  // The executable. A bare name (no folder part) is looked up on the search path; a relative
  // path is taken from the launcher's current folder, never from `working_dir`.
  std::filesystem::path program;
  // The arguments after the program's own name, each passed as one argument. Held as paths so
  // that a path argument reaches the process in its native form.
  std::vector<std::filesystem::path> arguments{};
  // The new process's working folder; empty: the launcher's own.
  std::filesystem::path working_dir{};
  StdStreams streams = StdStreams::Inherit;
};

// A started process. Dropping it lets go of the process without ending it or waiting for it.
class Process {
 public:
  static SysResult<Process> start(const ProcessLaunch& launch);

  // Looks without waiting: none while the process runs, its exit code once it has ended. On
  // POSIX a process ended by a signal gives 128 + the signal number, as a shell reports it.
  // Once an exit code has come back, ask no more.
  SysResult<std::optional<std::uint32_t>> poll_exit();

 private:
  explicit Process(ProcessHandle handle) : handle_(std::move(handle)) {}
  ProcessHandle handle_;
};

// ---- Known folders ------------------------------------------------------------------------

enum class KnownFolder {
  // The user's roaming application data. POSIX: $XDG_DATA_HOME, else ~/.local/share.
  RoamingAppData,
  // The user's desktop. POSIX: $XDG_DESKTOP_DIR, else the XDG_DESKTOP_DIR line of
  // user-dirs.dirs in the XDG config home, else ~/Desktop.
  Desktop,
};

// The folder's path, or an error when the system cannot name it. Whether it exists is not
// checked.
SysResult<std::filesystem::path> known_folder(KnownFolder folder);

// ---- File attribute data ------------------------------------------------------------------

// The attribute bits of the Windows file system, as file_attribute_data reports them.
namespace file_attributes {
inline constexpr std::uint32_t read_only = 0x01;
inline constexpr std::uint32_t directory = 0x10;
inline constexpr std::uint32_t archive = 0x20;
}  // namespace file_attributes

// A file's attributes, times and size as the Windows file system states them; what a shell
// link records of its target.
struct FileAttributeData {
  std::uint32_t attributes = 0;  // file_attributes bits
  // File times: 100 ns intervals since 1601-01-01 UTC; 0 when the system does not know one.
  std::uint64_t created = 0;
  std::uint64_t accessed = 0;
  std::uint64_t written = 0;
  std::uint64_t size = 0;
};

// Attribute data of `path`, links followed. POSIX: `directory` for a folder, `archive` for any
// other file, plus `read_only` when nobody may write it.
SysResult<FileAttributeData> file_attribute_data(const std::filesystem::path& path);

// `path` as UTF-8 text; what is not valid text (bytes that are not UTF-8 on POSIX, unpaired
// surrogates on Windows) becomes U+FFFD, so this cannot fail.
std::string path_text(const std::filesystem::path& path);

// UTF-8 text in the code page that the system's programs read text without a stated encoding
// in (Windows: the system locale's ANSI code page, which a program's own code page does not
// change), each character that the code page cannot show as `stand_in`. None where the
// system has no such code page (POSIX).
std::optional<std::string> system_code_page_text(std::string_view text, char stand_in);

// UTF-8 as UTF-16; what is not valid UTF-8 becomes U+FFFD.
std::u16string utf16_from_utf8(std::string_view text);

// UTF-16 as UTF-8; unpaired surrogates become U+FFFD.
std::string utf8_from_utf16(std::u16string_view text);

// ---- Files: copy, tree removal, error kinds -------------------------------------------------

// Copies `from` to `to` with its permission bits, replacing a file that is already there. When
// writing the copy fails, the error is the system's (ENOSPC: "No space left on device") and the
// partial copy is removed; a `to` that could not be opened is left as it was.
SysResult<void> copy_file_replacing(const std::filesystem::path& from,
                                    const std::filesystem::path& to);

// Deletes the file `path`; one that is not there counts as deleted. Windows: as replace_file, a
// read-only file has its attribute cleared and a brief refusal is retried.
SysResult<void> remove_file(const std::filesystem::path& path);

// Renames `from` to `to`, replacing a file that is already there. Windows: a read-only target
// has its attribute cleared, and a refusal by sharing or access (another process holding one of
// the files for a moment) is retried, within 300 ms in all (retry_refused.h); the error is the
// system's own, with its text.
SysResult<void> replace_file(const std::filesystem::path& from, const std::filesystem::path& to);

// Deletes the folder `path` with everything below it. A symbolic link or junction inside is
// removed as a link; its target is not touched. When `path` exists but is not a folder, nothing
// is deleted and the error is "not a directory" (Windows: ERROR_DIRECTORY, 267). The first
// failure ends the removal; what was deleted before it stays deleted. Windows: read-only entries
// have the attribute cleared, and refusals are retried briefly, as for replace_file.
SysResult<void> remove_tree(const std::filesystem::path& path);

// The error says that the file or folder does not exist. POSIX: ENOENT. Windows: errors 2, 3,
// 15, 53 and 67.
bool is_not_found(const std::error_code& error);

// The error says that the user may not do this, or that the file system is read-only. POSIX:
// EACCES, EPERM, EROFS. Windows: errors 5, 10013 and 19.
bool is_permission_denied(const std::error_code& error);

// ---- The running process ------------------------------------------------------------------

// The path of the running executable.
SysResult<std::filesystem::path> running_executable_path();

// The command line, the program's own name first. POSIX: `argv` as given. Windows: read from
// the system in UTF-16 (`argc` and `argv` unused), so that no path is bent by a code page.
std::vector<std::filesystem::path> command_line_arguments(int argc, char** argv);

// An environment variable's value as the system holds it (bytes on POSIX, UTF-16 on Windows);
// none when it is unset. An empty value is a value.
std::optional<std::filesystem::path::string_type> environment_native(std::string_view name);

// An environment variable's value as UTF-8; none when it is unset or not valid Unicode.
std::optional<std::string> environment_text(std::string_view name);

// The user's preferred UI languages, most preferred first, as language names such as "pl-PL"
// (Windows: GetUserPreferredUILanguages with MUI_LANGUAGE_NAME). POSIX: from LANGUAGE (a
// colon-separated list), else the first set of LC_ALL, LC_MESSAGES and LANG; "pl_PL.UTF-8"
// becomes "pl-PL", and "C" and "POSIX" name no language. Empty when nothing is known.
std::vector<std::string> preferred_ui_languages();

// ---- Writing files ------------------------------------------------------------------------

// A file opened for writing, created when missing; others may read it meanwhile. Windows: a
// refusal by sharing or access (another process holding the file for a moment) is waited out,
// as for replace_file; Truncate keeps the attributes of an existing file (hidden, system).
class WriteFile {
 public:
  enum class Mode { Truncate, Append };
  static SysResult<WriteFile> open(const std::filesystem::path& path, Mode mode);

  // Writes all of `bytes` at the end of what was written before.
  SysResult<void> write(std::span<const std::byte> bytes);
  // Completes the writes (an error the system reports only now) and closes the file.
  SysResult<void> close();

 private:
  explicit WriteFile(FileHandle handle) : handle_(std::move(handle)) {}
  FileHandle handle_;
};

// Creates or truncates `path` and writes `bytes` to it. When a write fails, the file is removed:
// what it holds is only a part.
SysResult<void> write_whole_file(const std::filesystem::path& path, std::string_view bytes);

// ---- Self-replacing executable ------------------------------------------------------------

// Puts a copy of `new_executable` in place of the running executable; `new_executable` stays.
// The copy is made beside the executable first, so that its path never holds a partial file.
// POSIX: the copy renamed over it. Windows: the old file, still in use, is moved aside, the copy
// renamed into place, and the old file removed by a short-lived clean-up process once this
// process has ended; a failure after the move puts the old file back.
SysResult<void> replace_running_executable(const std::filesystem::path& new_executable);

// Called first thing in main, on every platform, before any of the launcher's own code. In the
// clean-up process of replace_running_executable it waits for the process that started it to
// end, removes the old executable and ends the process. Windows, in any other process: removes
// what swaps of processes that no longer run left beside the executable (a copy cut short, an
// old file that no clean-up process removed), then returns. POSIX: returns at once.
void startup_hook(int argc, char** argv);

// ---- Install folder texts ----------------------------------------------------------------

// The folder in which the default install folder is made, as UTF-8 text. Windows:
// "{SystemDrive}\Games", with "C:" when SystemDrive is unset or not valid Unicode. POSIX: "Games"
// in the user's home (HOME when it names an absolute path, else the home of the user's password
// entry, else the root).
std::string default_games_folder();

// The folder text names an absolute path; only the text is looked at, the folder need not exist.
// Windows: a drive letter, a colon and a separator ("\" or "/"), as in C:\Games, or two
// separators, as in \\server\share or \\?\C:\Games (C:Games and \Games are relative).
// POSIX: a text that begins with "/".
bool is_absolute_folder_text(std::string_view text);

// ---- Folder picker ------------------------------------------------------------------------

// Shows the system's folder picker, opened in `start_folder` when given, and blocks until the
// user chooses a folder or cancels: the chosen folder, or none after a cancel or any failure,
// which is not reported. Windows: the shell's file dialog (IFileOpenDialog, FOS_PICKFOLDERS) in
// a single-threaded COM apartment. POSIX: none; there is no system picker to call.
std::optional<std::filesystem::path> pick_folder(
    const std::optional<std::filesystem::path>& start_folder);

// ---- Windows on screen --------------------------------------------------------------------

// Starts the system's move of the top-level window `native_window` (its window handle) with the
// pointer, as a press on its caption would. Windows: the cursor position from GetCursorPos,
// ReleaseCapture, then WM_NCLBUTTONDOWN with HTCAPTION posted to the window. False where the
// system has no such request (POSIX: the GUI toolkit starts the move instead).
bool start_window_move(std::uintptr_t native_window);

}  // namespace launcher::platform
