/*
 * Downloads and fetches go through the real client code to a live nginx, over plain http and over
 * TLS. SetUp writes seeded random content below the served folder and starts the server; a test
 * then picks client options and a manifest address, and download() derives the file's address from
 * it and saves into the game folder. Results are judged by the bytes on disk, the tracker's
 * counters, the error text and the server's TLS log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "core/hash/sha256.h"
#include "core/net/download_file.h"
#include "core/net/fetch_bytes.h"
#include "core/tests/support/net_test_support.h"
#include "core/tests/support/nginx_server.h"
#include "core/tests/temp_dir.h"
#include "core/update/file_url.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using test::read_text;
using test::sha256_of;

// A real peer: nginx serving a folder with one 3 MiB file under a name that needs escaping.
class Nginx : public testing::Test {
 protected:
  // The blank, %, # and ? would change or break a URL if left as they are, and the last letters
  // are UTF-8 bytes. The final \x82 ends only because w is no hex digit; a letter from a to f
  // there would be read into the escape.
  static constexpr const char* PATH = "Data dir/a b%#?\xc5\xbc\xc3\xb3\xc5\x82w.bin";

  void SetUp() override {
    // A skip here also skips the test body, so no test meets a null nginx_.
    if (!test::NginxServer::installed()) GTEST_SKIP() << "nginx is not installed";
    std::mt19937 random(7);
    content_.resize(3 * 1024 * 1024 + 5);
    for (char& c : content_) c = static_cast<char>(random());
    www_.write(PATH, content_);
    nginx_ = std::make_unique<test::NginxServer>(work_.path(), www_.path());
    ASSERT_TRUE(nginx_->available());
  }

  Result<FileRecord> download(const HttpClient& client, const std::string& manifest) {
    auto url = file_url(test::url_of(manifest), "", PATH);
    EXPECT_TRUE(url.has_value());
    return download_file(client, *url, game_.path(), file(), tracker_, {});
  }
  ManifestFile file() const { return {PATH, sha256_of(content_), content_.size()}; }
  fs::path target() const {
    return game_.path() / "Data dir" / "a b%#?\xc5\xbc\xc3\xb3\xc5\x82w.bin";
  }

  TempDir work_, www_, game_;
  std::string content_;
  std::unique_ptr<test::NginxServer> nginx_;
  // One file is expected, and the byte total must stay equal to the size SetUp gives content_. The
  // sink drops the events because the tests read the counters directly.
  ProgressTracker tracker_{std::make_shared<const UpdateEventSink>([](UpdateEvent) {}), 1,
                           3 * 1024 * 1024 + 5};
};

TEST_F(Nginx, DownloadsAnEscapedPathFromScratch) {
  const auto client = test::quick_client();
  auto record = download(client, nginx_->url("/version.json"));
  ASSERT_TRUE(record.has_value()) << debug_update_error(record.error());
  EXPECT_EQ(read_text(target()), content_);
  EXPECT_EQ(tracker_.bytes_received, content_.size());
}

TEST_F(Nginx, ResumesAfterACutWithTheRange) {
  const std::size_t kept = 1024 * 1024 + 17;
  auto part = target();
  // += extends the file name itself, giving "w.bin.part" at its end; /= would name an entry inside
  // a folder.
  part += ".part";
  fs::create_directories(part.parent_path());
  // The unnamed stream is flushed and closed at the end of this statement, so the whole part is on
  // disk before the download looks for it.
  std::ofstream(part, std::ios::binary).write(content_.data(), static_cast<std::streamsize>(kept));
  const auto client = test::quick_client();
  auto record = download(client, nginx_->url("/version.json"));
  ASSERT_TRUE(record.has_value()) << debug_update_error(record.error());
  EXPECT_EQ(read_text(target()), content_);
  // Only bytes from the network count as received: 3145733 - 1048593 = 2097140. The reused part
  // counts as done, so bytes_done still reaches the full size.
  EXPECT_EQ(tracker_.bytes_received, content_.size() - kept);
  EXPECT_EQ(tracker_.bytes_done, content_.size());
}

TEST_F(Nginx, VerifiesTlsAgainstTheTrustStore) {
  auto options = test::quick_options();
  options.trust_file = nginx_->trust_file().string();
  auto record = download(test::quick_client(options), nginx_->tls_url("/version.json"));
  ASSERT_TRUE(record.has_value()) << debug_update_error(record.error());
  // nginx offers h2 as well, so it picks http/1.1 only because the client offers nothing else.
  EXPECT_EQ(read_text(nginx_->tls_log()), "http/1.1 HTTP/1.1\n");

  // The system's trust store does not know the test's certificate.
  auto untrusted = fetch_bytes(test::quick_client(), test::url_of(nginx_->tls_url("/")), {});
  ASSERT_FALSE(untrusted.has_value());
  EXPECT_TRUE(untrusted.error().is<UpdateError::Http>());
}

TEST_F(Nginx, NeverFollowsARedirectFromHttpsToPlainHttpNorTriesAgain) {
  auto options = test::quick_options();
  options.trust_file = nginx_->trust_file().string();
  const auto client = test::quick_client(options);
  const std::string refusal = "network error: the server redirected an https address to plain http";
  auto fetched = fetch_bytes(client, test::url_of(nginx_->tls_url("/to-plain/x")), {});
  ASSERT_FALSE(fetched.has_value());
  EXPECT_EQ(display_update_error(fetched.error()), refusal);
  auto downloaded = download(client, nginx_->tls_url("/to-plain/version.json"));
  ASSERT_FALSE(downloaded.has_value());
  EXPECT_EQ(display_update_error(downloaded.error()), refusal);
  // One request each.
  EXPECT_EQ(read_text(nginx_->tls_log()), "http/1.1 HTTP/1.1\nhttp/1.1 HTTP/1.1\n");
}

}  // namespace
}  // namespace launcher
