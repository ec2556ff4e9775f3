#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "core/platform/platform.h"

extern char** environ;

namespace launcher::platform {
namespace {

std::error_code system_error(int code) {
  return {code, std::system_category()};
}

// A posix_spawn set-up object, destroyed with its scope when it could be made.
template <class T, int (*Init)(T*), int (*Destroy)(T*)>
class SpawnObject {
 public:
  SpawnObject() { ok_ = Init(&object_) == 0; }
  SpawnObject(const SpawnObject&) = delete;
  SpawnObject& operator=(const SpawnObject&) = delete;
  ~SpawnObject() {
    if (ok_) Destroy(&object_);
  }
  bool ok() const { return ok_; }
  T* get() { return &object_; }

 private:
  T object_{};
  bool ok_ = false;
};

using SpawnActions = SpawnObject<posix_spawn_file_actions_t, ::posix_spawn_file_actions_init,
                                 ::posix_spawn_file_actions_destroy>;
using SpawnAttributes =
    SpawnObject<posix_spawnattr_t, ::posix_spawnattr_init, ::posix_spawnattr_destroy>;

// 0 or the error number of the first file action that could not be queued.
int add_file_actions(posix_spawn_file_actions_t* actions, const ProcessLaunch& launch) {
  if (!launch.working_dir.empty()) {
    if (const int e = ::posix_spawn_file_actions_addchdir_np(actions, launch.working_dir.c_str())) {
      return e;
    }
  }
  if (launch.streams == StdStreams::Null) {
    const struct {
      int fd;
      int flags;
    } streams[] = {{STDIN_FILENO, O_RDONLY}, {STDOUT_FILENO, O_WRONLY}, {STDERR_FILENO, O_WRONLY}};
    for (const auto& s : streams) {
      if (const int e =
              ::posix_spawn_file_actions_addopen(actions, s.fd, "/dev/null", s.flags, 0)) {
        return e;
      }
    }
  }
  return 0;
}

// The launcher's threads may block signals; the new process starts with none blocked.
int clear_signal_mask(posix_spawnattr_t* attributes) {
  sigset_t none;
  sigemptyset(&none);
  if (const int e = ::posix_spawnattr_setsigmask(attributes, &none)) return e;
  return ::posix_spawnattr_setflags(attributes, POSIX_SPAWN_SETSIGMASK);
}

}  // namespace

SysResult<Process> Process::start(const ProcessLaunch& launch) {
  // The working folder is entered before the program is looked up, so a relative program path
  // is fixed against the launcher's own folder first.
  std::filesystem::path program = launch.program;
  if (program.is_relative() && program.has_parent_path()) {
    std::error_code error;
    program = std::filesystem::absolute(program, error);
    if (error) return Err{error};
  }

  std::vector<std::string> arguments{program.native()};
  for (const auto& argument : launch.arguments) arguments.push_back(argument.native());
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  SpawnActions actions;
  if (!actions.ok()) return Err{system_error(ENOMEM)};
  if (const int e = add_file_actions(actions.get(), launch)) return Err{system_error(e)};
  SpawnAttributes attributes;
  if (!attributes.ok()) return Err{system_error(ENOMEM)};
  if (const int e = clear_signal_mask(attributes.get())) return Err{system_error(e)};

  pid_t pid = 0;
  // posix_spawnp searches the path only for a bare name, like a shell.
  const int e =
      ::posix_spawnp(&pid, program.c_str(), actions.get(), attributes.get(), argv.data(), environ);
  if (e != 0) return Err{system_error(e)};
  return Process(ProcessHandle(pid));
}

// A child that is never polled to its end stays a zombie until the launcher exits; that is the
// price of not waiting for it.
bool ProcessHandleTraits::close(Value) {
  return true;
}

SysResult<std::optional<std::uint32_t>> Process::poll_exit() {
  int status = 0;
  pid_t pid = 0;
  do {
    pid = ::waitpid(static_cast<pid_t>(handle_.get()), &status, WNOHANG);
  } while (pid < 0 && errno == EINTR);
  if (pid < 0) return Err{system_error(errno)};
  if (pid == 0) return std::optional<std::uint32_t>{};
  if (WIFSIGNALED(status)) return std::optional<std::uint32_t>{128u + WTERMSIG(status)};
  return std::optional<std::uint32_t>{static_cast<std::uint32_t>(WEXITSTATUS(status))};
}

}  // namespace launcher::platform
