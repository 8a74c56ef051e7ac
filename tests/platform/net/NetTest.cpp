/*
 * Drives non-blocking TCP connections and host lookups by polling, against a scripted server that
 * runs on a thread of its own on 127.0.0.1. A connection goes through StartConnect, then
 * PollConnect until it stops answering kWouldBlock, and only then Send and Receive. Loops nap 1 ms
 * after a kWouldBlock and stop after a fixed number of passes, so a stalled peer fails a check
 * instead of hanging the run.
 */
#include "platform/net/Net.h"
#include "tests/platform/net/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

constexpr plat::Ipv4 kLoopback = 0x7F000001;  // 127.0.0.1
constexpr int kPollLimit = 2000;               // passes of 1 ms: every loop ends

void Nap() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

// Running out of passes returns kWouldBlock, which matches neither the kOk nor the kError its
// callers expect.
plat::TcpConnection::Io WaitConnected(plat::TcpConnection& connection) {
  auto io = plat::TcpConnection::Io::kWouldBlock;
  for (int i = 0; i < kPollLimit && io == plat::TcpConnection::Io::kWouldBlock; ++i) {
    io = connection.PollConnect();
    if (io == plat::TcpConnection::Io::kWouldBlock) Nap();
  }
  return io;
}

}  // namespace

TEST(Net, RefusedConnectIsAnErrorNotAWait) {
  plat::TcpConnection connection;
  // The connect may fail at once or when polled; either way it never waits.
  if (connection.StartConnect(kLoopback, testnet::LoopbackServer::ClosedPort())) {
    EXPECT_EQ(WaitConnected(connection), plat::TcpConnection::Io::kError);
  }
}

TEST(Net, ExchangeAcrossChunksUntilThePeerCloses) {
  // The blank line that ends the reply head is split over the first two chunks, and the 15 ms
  // pauses make them likely to arrive separately.
  testnet::LoopbackServer server({{{"HTTP/1.0 200 OK\r\n", "\r\n<RESULT>", "OK</RESULT>"}, 15}});
  plat::TcpConnection connection;
  ASSERT_TRUE(connection.StartConnect(kLoopback, server.Port()));
  ASSERT_EQ(WaitConnected(connection), plat::TcpConnection::Io::kOk);

  const std::string request = "GET / HTTP/1.0\r\n\r\n";
  size_t sent = 0;
  ASSERT_EQ(connection.Send(request.data(), request.size(), &sent), plat::TcpConnection::Io::kOk);
  ASSERT_EQ(sent, request.size());

  std::string reply;
  auto io = plat::TcpConnection::Io::kWouldBlock;
  // The peer's close marks the end of the reply, so a kOk only adds bytes and the loop goes on.
  for (int i = 0; i < kPollLimit && io != plat::TcpConnection::Io::kClosed; ++i) {
    char buffer[64];
    size_t received = 0;
    io = connection.Receive(buffer, sizeof(buffer), &received);
    ASSERT_NE(io, plat::TcpConnection::Io::kError);
    if (io == plat::TcpConnection::Io::kOk) reply.append(buffer, received);
    if (io == plat::TcpConnection::Io::kWouldBlock) Nap();
  }
  EXPECT_EQ(io, plat::TcpConnection::Io::kClosed);
  EXPECT_EQ(reply, "HTTP/1.0 200 OK\r\n\r\n<RESULT>OK</RESULT>");
  EXPECT_EQ(server.Requests().at(0), request);
}

TEST(Net, LookupAnswersNumericTextAtOnceAndNamesThroughTheResolver) {
  plat::HostLookup lookup;
  ASSERT_TRUE(lookup.Start("127.0.0.1"));
  EXPECT_EQ(lookup.Poll(), plat::HostLookup::State::kFound);
  EXPECT_EQ(lookup.Address(), kLoopback);

  plat::HostLookup::SetResolver([](const char* host, plat::Ipv4* out) {
    *out = kLoopback;
    return std::string(host) == "reports.test";
  });
  ASSERT_TRUE(lookup.Start("reports.test"));
  EXPECT_EQ(lookup.Poll(), plat::HostLookup::State::kFound);
  // The stub fills in the address even for this name, so kNotFound has to come from its false
  // return.
  ASSERT_TRUE(lookup.Start("elsewhere.test"));
  EXPECT_EQ(lookup.Poll(), plat::HostLookup::State::kNotFound);
  // The resolver is set on the class, not on this lookup, so it is put back for later users.
  plat::HostLookup::SetResolver(nullptr);

  EXPECT_FALSE(lookup.Start(""));
}
