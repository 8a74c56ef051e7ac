#include "engine/report/WebClient.h"
#include "platform/clock/Clock.h"
#include "tests/platform/net/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

constexpr int kPollLimit = 3000;  // passes of 1 ms: every wait ends

// Counts the state changes it is told about.
class CountingClient : public WebClient {
 public:
  explicit CountingClient(plat::Clock& clock = plat::SystemClock::Instance()) : WebClient(clock) {}
  void OnStateChanged() override { mChanges.push_back(mState); }
  std::vector<int32_t> mChanges;
};

// Polls until the request ends (or the pass limit), with a short real pause
// so the loopback server's thread gets its turn.
void RunToEnd(WebClient& client, plat::VirtualClock* clock = nullptr) {
  for (int i = 0; i < kPollLimit && client.mState == WebClient::kBusy; ++i) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (clock != nullptr) clock->Advance(1);
  }
}

std::string Url(uint16_t port, const std::string& rest) {
  return "http://127.0.0.1:" + std::to_string(port) + rest;
}

}  // namespace

TEST(WebClient, RequestLineHeadersAndEncoding) {
  testnet::LoopbackServer server({{{"HTTP/1.0 200 OK\r\n\r\n<RESULT>OK</RESULT>"}}});
  CountingClient client;
  client.SetName("OakhollowBugTracker");
  // Three spaces, a quote, angle brackets, a CR LF that would split the
  // request, a byte above 126; '%' escapes already made stay as they are.
  const std::string url =
      Url(server.Port(), "/cgi-bin/errorreport.cgi?\"a b  c<X>\r\nHost: evil\xE9%20\"");
  client.Get(url.c_str(), 5000, 65535);
  RunToEnd(client);

  ASSERT_EQ(client.mState, WebClient::kDone) << client.mText.Text();
  EXPECT_STREQ(client.mText.Text(), "HTTP/1.0 200 OK\r\n\r\n<RESULT>OK</RESULT>");
  EXPECT_EQ(client.mChanges, (std::vector<int32_t>{WebClient::kBusy, WebClient::kDone}));
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0],
            "GET " + Url(server.Port(), "/cgi-bin/errorreport.cgi?%22a%20b%20%20c%3CX%3E%0D%0AHost:%20evil%E9%20%22") +
                " HTTP/1.0\r\nUser-Agent:OakhollowBugTracker\r\n\r\n");

  // Spaces alone become "%20" and nothing else changes; the default name.
  WebClient plain(plat::SystemClock::Instance());
  EXPECT_STREQ(WebClient::EncodeUrl("http://h/a b c d?x=1&y=%41").Text(),
               "http://h/a%20b%20c%20d?x=1&y=%41");
  EXPECT_STREQ(plain.mName.Text(), "Oakhollowware");
}

TEST(WebClient, ReplyAssembledFromEveryChunkAndCutAtTheLimit) {
  const std::vector<std::string> chunks = {"HTTP/1.0 200 OK\r\n", "Content-Type: text/xml\r\n",
                                           "\r\n", "<RES", "ULT>", "OK", "</RESULT>"};
  std::string whole;
  for (const std::string& chunk : chunks) whole += chunk;
  testnet::LoopbackServer server({{chunks, 20}, {chunks, 5}});

  WebClient client(plat::SystemClock::Instance());
  client.Get(Url(server.Port(), "/").c_str(), 5000, 65535);
  RunToEnd(client);
  ASSERT_EQ(client.mState, WebClient::kDone) << client.mText.Text();
  EXPECT_EQ(std::string(client.mText.Text()), whole);

  client.Get(Url(server.Port(), "/").c_str(), 5000, 10);
  RunToEnd(client);
  ASSERT_EQ(client.mState, WebClient::kDone) << client.mText.Text();
  EXPECT_EQ(std::string(client.mText.Text()), whole.substr(0, 10));
}

TEST(WebClient, FailuresEndOnceWithTheirText) {
  struct Case {
    const char* name;
    std::vector<testnet::Script> scripts;  // the server's; none: nothing listens
    std::string path;                      // appended to the server's address
    int32_t expectState;
    const char* expectText;
  };
  const Case cases[] = {
      {"silent server", {{{}, 0, true}}, "/", WebClient::kTimeOut, "Time-out"},
      {"refused", {}, "/", WebClient::kError, "Could not connect to server"},
      {"closed without a reply", {{{}, 0}}, "/", WebClient::kError,
       "Could not receive server response"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testnet::LoopbackServer server(c.scripts);
    const uint16_t port = c.scripts.empty() ? testnet::LoopbackServer::ClosedPort() : server.Port();
    plat::VirtualClock clock(1000);
    CountingClient client(clock);
    client.Get(Url(port, c.path).c_str(), 200, 65535);
    RunToEnd(client, &clock);
    EXPECT_EQ(client.mState, c.expectState);
    EXPECT_STREQ(client.mText.Text(), c.expectText);
    // One start and one end: a failed connect does not flip to a time-out
    // later, because every end closes the request.
    clock.Advance(1000);
    client.Poll();
    EXPECT_EQ(client.mChanges, (std::vector<int32_t>{WebClient::kBusy, c.expectState}));
  }

  CountingClient client;
  client.Get("ftp://127.0.0.1/", 100, 100);
  EXPECT_EQ(client.mState, WebClient::kError);
  EXPECT_STREQ(client.mText.Text(), "Invalid URL (no http://)");
  EXPECT_EQ(client.mChanges, (std::vector<int32_t>{WebClient::kError}));

  plat::HostLookup::SetResolver([](const char*, plat::Ipv4*) { return false; });
  client.Get("http://reports.test/cgi-bin/errorreport.cgi", 100, 100);
  RunToEnd(client);
  plat::HostLookup::SetResolver(nullptr);
  EXPECT_EQ(client.mState, WebClient::kError);
  EXPECT_STREQ(client.mText.Text(), "Host was not found");
}
