#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "core/tests/support/nginx_server.h"
#include "core/tests/support/run_fixture.h"

namespace launcher::test {

inline std::string random_bytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// Whole runs against nginx serving a generated sample game, whose names have spaces and Polish
// letters, with the files beside the manifest in "files" (a relative baseUrl).
class NginxGameFixture : public RunFixture {
 protected:
  void SetUp() override {
    if (!NginxServer::installed()) GTEST_SKIP() << "nginx is not installed";
    for (const auto& f : game) www_.write(local_path(f.path, "patches/files"), f.content);
    auto manifest = nlohmann::json::parse(manifest_body(game));
    manifest["baseUrl"] = "files";
    www_.write("patches/version.json", manifest.dump());
    nginx_ = std::make_unique<NginxServer>(work_.path(), www_.path());
    ASSERT_TRUE(nginx_->available());
  }

  std::string manifest_address() override { return nginx_->url("/patches/version.json"); }

  std::vector<GameFile> game = {
      {"Vyre.exe", random_bytes(70 * 1024, 1)},
      {"data/empty.bin", ""},
      {"data/sub dir/\xC5\xBC\xC3\xB3\xC5\x82w z\xC5\x82oty.pak", random_bytes(1000, 2)},
      {"data/deep/er/big.bin", random_bytes(3 * 1024 * 1024, 3)},
  };
  TempDir work_, www_;
  std::unique_ptr<NginxServer> nginx_;
};

}  // namespace launcher::test
