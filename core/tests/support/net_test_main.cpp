#include <gtest/gtest.h>
#include <stdlib.h>

// GoogleTest for the programs whose tests talk to servers on loopback: a proxy named in the
// caller's environment would come between them, so the proxy variables are cleared first (the
// proxy tests set their own).
int main(int argc, char** argv) {
  for (const char* name : {"HTTP_PROXY", "http_proxy", "HTTPS_PROXY", "https_proxy", "ALL_PROXY",
                           "all_proxy", "NO_PROXY", "no_proxy"}) {
    ::unsetenv(name);
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
