#include "core/net/fetch_bytes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/selfupdate/launcher_version.h"
#include "core/tests/support/http_test_server.h"
#include "core/tests/support/net_test_support.h"

namespace launcher {
namespace {

using test::HttpTestServer;
using test::quick_client;
using test::reply;
using test::url_of;

std::string text_of(const std::vector<std::byte>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

Result<std::vector<std::byte>> fetch(HttpTestServer& server, const std::string& path = "/doc") {
  const auto client = quick_client();
  return fetch_bytes(client, url_of(server.url(path)), {});
}

std::uint16_t status_of(const UpdateError& error) {
  const auto* status = error.get_if<UpdateError::HttpStatus>();
  return status != nullptr ? status->status : 0;
}

TEST(FetchBytes, SendsTheLaunchersHeadersOverHttp11) {
  HttpTestServer server({reply(200, "body")});
  auto body = fetch(server);
  ASSERT_TRUE(body.has_value()) << debug_update_error(body.error());
  EXPECT_EQ(text_of(*body), "body");
  const auto request = server.requests().at(0);
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.version, "HTTP/1.1");
  EXPECT_EQ(request.header("user-agent"), "velmo-launcher/" + std::string(LAUNCHER_VERSION));
  EXPECT_EQ(request.header("accept"), "*/*");
  EXPECT_EQ(request.header("cache-control"), "no-cache");
  EXPECT_FALSE(request.has("accept-encoding"));
  EXPECT_FALSE(request.has("range"));
}

struct StatusCase {
  const char* name;
  std::vector<int> statuses;  // the last one of 2xx carries the body "ok"
  std::size_t requests;
  int failure;  // 0: success
};

void PrintTo(const StatusCase& c, std::ostream* os) {
  *os << c.name;
}

class FetchStatuses : public testing::TestWithParam<StatusCase> {};

TEST_P(FetchStatuses, RetriesOnlyWhatMayPass) {
  const auto& c = GetParam();
  HttpTestServer server;
  for (int status : c.statuses) server.add(reply(status, status < 300 ? "ok" : "no"));
  auto body = fetch(server);
  EXPECT_EQ(server.requests().size(), c.requests);
  if (c.failure == 0) {
    ASSERT_TRUE(body.has_value());
    EXPECT_EQ(text_of(*body), "ok");
  } else {
    ASSERT_FALSE(body.has_value());
    EXPECT_EQ(status_of(body.error()), c.failure);
    EXPECT_EQ(body.error().get_if<UpdateError::HttpStatus>()->url, server.url("/doc"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FetchStatuses,
    testing::Values(StatusCase{"NotFoundAtOnce", {404}, 1, 404},
                    StatusCase{"TwoUnavailableThenOk", {503, 503, 200}, 3, 0},
                    StatusCase{"ThreeServerErrors", {500, 500, 500}, 3, 500},
                    StatusCase{"TooManyThenForbidden", {429, 403}, 2, 403},
                    StatusCase{"TimeoutThenOk", {408, 200}, 2, 0},
                    // No upper bound to the server errors.
                    StatusCase{"AboveTheServerErrors", {599, 600, 200}, 3, 0},
                    StatusCase{"HighStatusesUntilTheTriesRunOut", {700, 999, 999}, 3, 999},
                    StatusCase{"PartialContentIsSuccess", {206}, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FetchBytes, ReportsTheRequestedUrlAfterARedirect) {
  HttpTestServer server;
  server.add(test::redirect(301, server.url("/moved")));
  server.add(reply(404));
  auto body = fetch(server, "/first");
  ASSERT_FALSE(body.has_value());
  EXPECT_EQ(status_of(body.error()), 404);
  EXPECT_EQ(body.error().get_if<UpdateError::HttpStatus>()->url, server.url("/first"));
  EXPECT_EQ(server.requests().at(1).target, "/moved");
}

TEST(FetchBytes, ARedirectWithNowhereToGoIsTheFinalReply) {
  const std::pair<test::ScriptedReply, int> replies[] = {
      {reply(302), 302}, {test::redirect(302, ""), 302}, {test::redirect(301, " \t "), 301}};
  for (const auto& [final_reply, status] : replies) {
    SCOPED_TRACE(final_reply.pieces.front());
    HttpTestServer server({final_reply, reply(200, "not asked for")});
    auto body = fetch(server);
    ASSERT_FALSE(body.has_value());
    EXPECT_EQ(status_of(body.error()), status) << debug_update_error(body.error());
    EXPECT_EQ(server.requests().size(), 1u);
  }
  // A blank location before a real one: the real one is followed.
  HttpTestServer server(
      {reply(302, {}, {{"Location", ""}, {"Location", "/moved"}}), reply(200, "moved")});
  auto body = fetch(server);
  ASSERT_TRUE(body.has_value()) << debug_update_error(body.error());
  EXPECT_EQ(text_of(*body), "moved");
  EXPECT_EQ(server.requests().at(1).target, "/moved");
}

TEST(FetchBytes, FollowsTenRedirectsButNotEleven) {
  HttpTestServer ten;
  for (int i = 0; i < 10; ++i) ten.add(test::redirect(302, "/r" + std::to_string(i)));
  ten.add(reply(200, "ok"));
  auto body = fetch(ten);
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(text_of(*body), "ok");

  HttpTestServer eleven;
  // Every try meets one redirect too many; the three tries give 3 × 11 requests.
  for (int i = 0; i < 33; ++i) eleven.add(test::redirect(302, "/r" + std::to_string(i)));
  auto failed = fetch(eleven);
  ASSERT_FALSE(failed.has_value());
  EXPECT_TRUE(failed.error().is<UpdateError::Http>());
  EXPECT_EQ(eleven.requests().size(), 33u);
}

TEST(FetchBytes, EmptyChunkedAndEncodedBodiesAreTakenAsTheyCome) {
  HttpTestServer server({reply(200, ""), test::chunked_reply(200, {"ab", "", "cde"}),
                         reply(200, "\x1f\x8b raw", {{"Content-Encoding", "gzip"}})});
  auto empty = fetch(server);
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
  auto chunked = fetch(server);
  ASSERT_TRUE(chunked.has_value());
  EXPECT_EQ(text_of(*chunked), "ab");  // an empty chunk ends a chunked body
  auto encoded = fetch(server);
  ASSERT_TRUE(encoded.has_value());
  EXPECT_EQ(text_of(*encoded), "\x1f\x8b raw");
}

TEST(FetchBytes, ABodyCutShortIsRetried) {
  HttpTestServer server;
  for (int i = 0; i < 2; ++i) server.add(test::reply_with_length(200, "12345", 10));
  server.add(reply(200, "1234567890"));
  auto body = fetch(server);
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(text_of(*body), "1234567890");
  EXPECT_EQ(server.requests().size(), 3u);
}

TEST(FetchBytes, NoServerFailsThreeTimesAsTransportError) {
  const auto client = quick_client();
  auto body = fetch_bytes(
      client, url_of("http://127.0.0.1:" + std::to_string(test::unused_port()) + "/"), {});
  ASSERT_FALSE(body.has_value());
  ASSERT_TRUE(body.error().is<UpdateError::Http>());
  EXPECT_FALSE(is_cancelled(body.error()));
}

TEST(FetchBytes, SendsUrlCredentialsAsBasicAuthButNeverShowsThePassword) {
  HttpTestServer server({reply(401)});
  const auto client = quick_client();
  const std::string url = "http://user:secret@127.0.0.1:" + std::to_string(server.port()) + "/d";
  auto body = fetch_bytes(client, url_of(url), {});
  EXPECT_EQ(server.requests().at(0).header("authorization"), "Basic dXNlcjpzZWNyZXQ=");
  ASSERT_FALSE(body.has_value());
  const std::string shown = display_update_error(body.error());
  EXPECT_EQ(shown.find("secret"), std::string::npos) << shown;
  EXPECT_NE(shown.find("user@127.0.0.1"), std::string::npos) << shown;
}

TEST(FetchBytes, ServerSilenceIsAReadTimeout) {
  auto options = test::quick_options();
  options.read_timeout = std::chrono::milliseconds{200};
  const auto client = quick_client(options);
  test::ScriptedReply no_head;
  no_head.stall = true;
  test::ScriptedReply half_body = test::reply_with_length(200, "12345", 10);
  half_body.stall = true;
  for (auto& stalled : {no_head, half_body}) {
    HttpTestServer server({stalled, stalled, stalled});
    auto body = fetch_bytes(client, url_of(server.url("/d")), {});
    ASSERT_FALSE(body.has_value());
    ASSERT_TRUE(body.error().is<UpdateError::Http>());
    EXPECT_EQ(body.error().get_if<UpdateError::Http>()->error.code, 28);  // timed out
    EXPECT_EQ(server.requests().size(), 3u);
  }
}

// Fetches, requesting stop as soon as the server has the first request; the fetch must end as
// cancelled without a second request.
void expect_cancelled_by_stop(HttpTestServer& server, const HttpClient& client) {
  std::stop_source stop;
  std::jthread stopper([&] {
    server.wait_for_requests(1);
    stop.request_stop();
  });
  auto body = fetch_bytes(client, url_of(server.url("/d")), stop.get_token());
  ASSERT_FALSE(body.has_value());
  EXPECT_TRUE(is_cancelled(body.error()));
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST(FetchBytes, AStopRequestEndsAStalledRequestAtOnce) {
  test::ScriptedReply stalled = test::reply_with_length(200, "12345", 10);
  stalled.stall = true;
  HttpTestServer server({stalled});
  expect_cancelled_by_stop(server, quick_client());  // read timeout 10 s: only the stop ends it
}

TEST(FetchBytes, AStopRequestEndsTheWaitBeforeARetryAtOnce) {
  HttpTestServer server({reply(503), reply(200, "never asked for")});
  auto options = test::quick_options();
  options.retry_wait = std::chrono::hours{1};  // the stop must end this wait, not the clock
  expect_cancelled_by_stop(server, quick_client(options));
}

TEST(BuildHttpClient, TwoThreadsBuildAtOnce) {
  Result<HttpClient> first = Err{cancelled_error()};
  Result<HttpClient> second = Err{cancelled_error()};
  {
    std::jthread a([&] { first = build_http_client(); });
    std::jthread b([&] { second = build_http_client(); });
  }
  EXPECT_TRUE(first.has_value());
  EXPECT_TRUE(second.has_value());
}

}  // namespace
}  // namespace launcher
