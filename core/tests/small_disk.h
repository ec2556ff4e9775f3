#pragma once

// Linux only: a real full disk for the tests of failed writes.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace launcher {

// A tmpfs of a few pages mounted on `folder` (created here) in a mount namespace of this test
// process's own, so that nobody else sees it and it goes with the process at the latest. Needs
// root or unprivileged user namespaces; mounted() says whether it worked (skip the test if not).
// Call it while the process has one thread only.
class SmallDisk {
 public:
  SmallDisk(const std::filesystem::path& folder, std::size_t bytes) : folder_(folder) {
    std::filesystem::create_directories(folder);
    const std::string options = "size=" + std::to_string(bytes);
    mounted_ = enter_own_mount_namespace() &&
               ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  ~SmallDisk() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }

  bool mounted() const { return mounted_; }

 private:
  static bool write_proc(const char* file, const std::string& text) {
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
  }

  // Root gets a mount namespace; anyone else first a user namespace in which they are
  // themselves, with the rights to mount there.
  static bool enter_own_mount_namespace() {
    if (::geteuid() == 0) {
      if (::unshare(CLONE_NEWNS) != 0) return false;
    } else {
      const auto uid = std::to_string(::geteuid());
      const auto gid = std::to_string(::getegid());
      if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
      if (!write_proc("/proc/self/setgroups", "deny") ||
          !write_proc("/proc/self/uid_map", uid + " " + uid + " 1") ||
          !write_proc("/proc/self/gid_map", gid + " " + gid + " 1")) {
        return false;
      }
    }
    // Mounts made here must not reach the namespace this one was copied from.
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  }

  std::filesystem::path folder_;
  bool mounted_ = false;
};

}  // namespace launcher
