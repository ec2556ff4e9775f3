// Loaded into the launcher with LD_PRELOAD: the thread creation numbered REFUSE_THREAD_NUMBER
// (1 for the first) fails with EAGAIN, as when the system has no thread to give, and the file
// REFUSE_THREAD_MARK is created to tell the test that it happened.
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace {

using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

std::atomic<long> creations{0};

}  // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*start)(void*), void* argument) {
  static const auto real = reinterpret_cast<Create>(::dlsym(RTLD_NEXT, "pthread_create"));
  const char* refused = std::getenv("REFUSE_THREAD_NUMBER");
  if (refused != nullptr && creations.fetch_add(1) + 1 == std::atol(refused)) {
    if (const char* mark = std::getenv("REFUSE_THREAD_MARK")) {
      ::close(::open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    }
    return EAGAIN;
  }
  return real(thread, attributes, start, argument);
}
