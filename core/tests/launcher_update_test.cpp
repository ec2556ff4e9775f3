#include "core/selfupdate/launcher_update.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/errors/update_error.h"
#include "core/selfupdate/self_update_step.h"
#include "core/tests/support/http_test_server.h"
#include "core/tests/support/net_test_support.h"
#include "core/tests/support/nginx_server.h"
#include "core/tests/temp_dir.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using test::reply;
using test::sha256_of;

const std::string HASH(64, 'a');

LauncherInfo record(std::string version, std::string key = "windows-x64",
                    std::string path = "bin/launcher.exe") {
  return LauncherInfo{std::move(version), {{std::move(key), ManifestFile{path, HASH, 7}}}};
}

// The address of the update, "" for none, or "error: " and the display text.
std::string decision(const LauncherInfo& info) {
  auto checked = check_launcher_update(
      info, test::url_of("https://h.example/patches/launcher.json"), PLATFORM_KEY, "0.1.0");
  if (!checked) return "error: " + display_update_error(checked.error());
  if (!*checked) return "";
  EXPECT_EQ((*checked)->version, info.version);
  EXPECT_EQ((*checked)->file, info.files.at("windows-x64"));
  return (*checked)->url.text();
}

TEST(CheckLauncherUpdate, UpdatesOnlyToAGreaterVersionWithAnEntryForThisPlatform) {
  const std::string updated = "https://h.example/patches/bin/launcher.exe";
  const struct {
    LauncherInfo info;
    std::string decision;
  } cases[] = {
      {record("0.1.0"), ""},
      {record("v0.1.0"), ""},
      {record("0.+1.0"), ""},
      {record("0.0.9"), ""},
      {record("0.1.0-rc1"), ""},
      {record("0.1.0.0"), updated},
      {record("0.1.1"), updated},
      {record("v1"), updated},
      {record("0.2", "linux-x64"), ""},
      {record("0.2", "windows-x64", "../up.exe"),
       "error: invalid manifest: path \"../up.exe\" is not a plain relative path"},
      // Resolved as a URL reference: "?" starts the query.
      {record("0.2", "windows-x64", "bin/new.exe?v=2"),
       "https://h.example/patches/bin/new.exe?v=2"},
  };
  for (const auto& c : cases) EXPECT_EQ(decision(c.info), c.decision) << c.info.version;
}

TEST(CheckLauncherUpdate, PathThatIsNoUrlReferenceIsRefused) {
  EXPECT_TRUE(decision(record("0.2", "windows-x64", "a b"))
                  .starts_with("error: invalid manifest: launcher path \"a b\": "));
}

// The step in this process, for the cases that end before any download.
class SelfUpdateStep : public testing::Test {
 protected:
  // Runs the step and gives what it wrote to standard error.
  std::string run(std::string manifest_url = "") {
    SelfUpdateInputs in;
    in.progress = std::make_shared<const UpdateEventSink>([](UpdateEvent) {});
    in.post_status = [this] { ++posted_; };
    in.post_quit = [this] { ++posted_; };
    in.manifest_url = [&] {
      return manifest_url.empty() ? server_.url("/patches/version.json") : manifest_url;
    };
    in.game_dir = [this] { return dir_.path(); };
    in.http = test::quick_options();
    testing::internal::CaptureStderr();
    EXPECT_EQ(self_update_step(in, std::stop_token{}), SelfUpdateEnd::GoOn);
    return testing::internal::GetCapturedStderr();
  }

  TempDir dir_;
  test::HttpTestServer server_;
  std::atomic<int> posted_{0};
};

TEST_F(SelfUpdateStep, EndsSilentlyWithoutANewerLauncher) {
  const std::string bodies[] = {
      R"({"version":"0.1.0","files":{"windows-x64":["a.exe",")" + HASH + R"(",1]}})",
      R"({"version":"0.2","files":{"linux-x64":["a.exe",")" + HASH + R"(",1]}})",
      R"({"version":"not a version","files":{}})",
  };
  server_.add(reply(404));
  for (const auto& body : bodies) server_.add(reply(200, body));
  for (std::size_t i = 0; i < 1 + std::size(bodies); ++i) EXPECT_EQ(run(), "") << i;
  for (const auto& request : server_.requests()) {
    EXPECT_EQ(request.target, "/patches/launcher.json");
    EXPECT_EQ(request.header("cache-control"), "no-cache");
  }
  EXPECT_EQ(posted_, 0);
}

TEST_F(SelfUpdateStep, ReportsFailuresOnOneLineAndGoesOn) {
  server_.add(reply(200, "{"));
  EXPECT_TRUE(run().starts_with("launcher self-update: invalid manifest: launcher.json: "));
  server_.add(reply(403));
  EXPECT_EQ(run(), "launcher self-update: " +
                       display_update_error(UpdateError{
                           UpdateError::HttpStatus{server_.url("/patches/launcher.json"), 403}}) +
                       "\n");
  const auto unparsable = run("not a url");
  EXPECT_TRUE(unparsable.starts_with("launcher self-update: ")) << unparsable;
  EXPECT_EQ(std::count(unparsable.begin(), unparsable.end(), '\n'), 1);
  EXPECT_EQ(posted_, 0);
}

// The stand-in launcher, copied into a folder of its own, updated from this process's server.
class SelfUpdateSwap : public testing::Test {
 protected:
  SelfUpdateSwap() {
    fs::create_directories(game_);
    fs::create_directories(launcher_.parent_path());
    fs::copy_file(SELF_UPDATE_PROBE, launcher_);
  }

  std::string launcher_record(const std::string& hash) const {
    const nlohmann::json info = {
        {"version", "9.0"},
        {"files",
         {{"windows-x64",
           {{"path", "bin/new-launcher"}, {"hash", hash}, {"size", NEW_LAUNCHER.size()}}}}}};
    return info.dump();
  }

  void publish(const std::string& hash) { server_.add(reply(200, launcher_record(hash))); }

  // Runs the launcher copy and reads its output, and that of what it starts, up to the end.
  std::string run_launcher() { return run_launcher(server_.url("/patches/version.json"), ""); }
  std::string run_launcher(const std::string& manifest_url, const std::string& argument) {
    const std::string command = "LAUNCHER_MANIFEST_URL='" + manifest_url + "' LAUNCHER_GAME_DIR='" +
                                game_.string() + "' '" + launcher_.string() + "' " + argument +
                                " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (pipe == nullptr) return "";
    std::string output;
    char buffer[256];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      output.append(buffer, n);
    ::pclose(pipe);
    return output;
  }

  // The old launcher's lines of `output`: the new one's may come between them.
  static std::vector<std::string> old_launcher_lines(const std::string& output) {
    std::vector<std::string> old_lines;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
      if (!line.starts_with("new launcher ") && !line.starts_with("in ")) old_lines.push_back(line);
    }
    return old_lines;
  }

  // The new launcher: says how it was started. Its output goes to the old one's pipe, so the
  // pipe ends only once it has ended too.
  const std::string NEW_LAUNCHER = "#!/bin/sh\necho \"new launcher $*\"\necho \"in $(pwd)\"\n";
  TempDir dir_;
  fs::path game_ = dir_.path() / "game";
  fs::path launcher_ = dir_.path() / "install" / "launcher";
  test::HttpTestServer server_;
};

TEST_F(SelfUpdateSwap, NewerLauncherReplacesTheRunningOneAndStartsWithUpdated) {
  publish(sha256_of(NEW_LAUNCHER));
  server_.add(reply(200, NEW_LAUNCHER));
  const std::string output = run_launcher();
  EXPECT_EQ(old_launcher_lines(output),
            (std::vector<std::string>{"updating the launcher", "quit", "restarted"}))
      << output;
  EXPECT_NE(output.find("new launcher --updated\n"), std::string::npos) << output;
  EXPECT_NE(output.find("in " + fs::canonical(game_).string() + "\n"), std::string::npos) << output;
  EXPECT_EQ(test::read_text(launcher_), NEW_LAUNCHER);
  EXPECT_FALSE(fs::exists(game_ / ".launcher-update"));
  EXPECT_FALSE(fs::exists(game_ / ".launcher-update.part"));
  EXPECT_EQ(server_.requests().at(1).target, "/patches/bin/new-launcher");
}

TEST_F(SelfUpdateSwap, UpperCaseHashNeverMatchesAndLeavesTheLauncherAlone) {
  std::string hash = sha256_of(NEW_LAUNCHER);
  for (char& c : hash) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  publish(hash);
  for (int i = 0; i < 3; ++i) server_.add(reply(200, NEW_LAUNCHER));
  const std::string output = run_launcher();
  EXPECT_NE(output.find("updating the launcher\nlauncher self-update: "), std::string::npos)
      << output;
  EXPECT_TRUE(output.ends_with("go on\n")) << output;
  EXPECT_EQ(output.find("quit"), std::string::npos) << output;
  EXPECT_EQ(test::read_text(launcher_), test::read_text(SELF_UPDATE_PROBE));
}

// The first run of a process against nginx, which publishes the record and the new launcher:
// the swap and the restart end the run there, with no result posted, the busy flag still set
// and the manifest never asked for (nginx has none, so a run that went on would post an error).
TEST_F(SelfUpdateSwap, NewerLauncherFromNginxEndsTheFirstRunInTheRestart) {
  if (!test::NginxServer::installed()) GTEST_SKIP() << "nginx is not installed";
  TempDir www, work;
  www.write("patches/launcher.json", launcher_record(sha256_of(NEW_LAUNCHER)));
  www.write("patches/bin/new-launcher", NEW_LAUNCHER);
  test::NginxServer nginx(work.path(), www.path());
  ASSERT_TRUE(nginx.available());
  const std::string output = run_launcher(nginx.url("/patches/version.json"), "--whole-run");
  EXPECT_EQ(old_launcher_lines(output),
            (std::vector<std::string>{"updating the launcher", "quit", "busy"}))
      << output;
  EXPECT_NE(output.find("new launcher --updated\n"), std::string::npos) << output;
  EXPECT_NE(output.find("in " + fs::canonical(game_).string() + "\n"), std::string::npos) << output;
  EXPECT_EQ(test::read_text(launcher_), NEW_LAUNCHER);
  EXPECT_FALSE(fs::exists(game_ / ".launcher-update"));
}

}  // namespace
}  // namespace launcher
