/*
 * Checks how debug lines travel from a DebugLog to a utility window, played here by a Unix
 * datagram socket. The log looks for that socket when it is constructed, so a test must bind it
 * first to receive anything. DebugPrint goes through the current log, which the constructor
 * registers and the destructor clears after sending the end line. Each test gets its own runtime
 * folder, so the socket path is never shared.
 */
#include "engine/report/DebugLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/logwindow/LogWindow.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A utility window of our own: a datagram socket bound under the title's
// name in a private runtime folder.
class UtilitySocket {
 public:
  // A constructor cannot return a failure, so the outcome of bind is kept for IsBound, which tests
  // assert before they rely on the socket.
  explicit UtilitySocket(const std::string& path) : mPath(path) {
    mFd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // Copying at most size - 1 bytes into the zeroed address keeps the path terminated.
    strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    mBound = bind(mFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  ~UtilitySocket() {
    close(mFd);
    // Closing the descriptor leaves the socket's file behind, so it is removed separately.
    unlink(mPath.c_str());
  }
  bool IsBound() const { return mBound; }
  // Every record waiting, each as its raw bytes.
  std::vector<std::string> Drain() {
    std::vector<std::string> records;
    char buffer[8192];
    for (;;) {
      ssize_t got = recv(mFd, buffer, sizeof buffer, MSG_DONTWAIT);
      // Only a negative result ends the loop, which is what MSG_DONTWAIT gives once the queue is
      // empty. Zero is a valid empty datagram, and the session starts with one.
      if (got < 0) break;
      records.emplace_back(buffer, static_cast<size_t>(got));
    }
    return records;
  }

 private:
  std::string mPath;    // the bound socket's path
  int mFd = -1;         // the receiving socket
  bool mBound = false;  // bind succeeded
};

class DebugLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the finished name over the X's, so the pattern must be a writable array.
    char pattern[] = "/tmp/tw-log-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mRuntime = pattern;
    // This must be set before a DebugLog is constructed, because the log derives the socket path
    // from it.
    setenv("XDG_RUNTIME_DIR", mRuntime.c_str(), 1);
  }
  void TearDown() override { ASSERT_EQ(system(("rm -rf '" + mRuntime + "'").c_str()), 0); }

  std::string mRuntime;  // stands for $XDG_RUNTIME_DIR
};

class CaptureSink final : public DebugLogSink {
 public:
  explicit CaptureSink(std::vector<std::string>* lines) : mLines(lines) {}
  void Send(const void* data, uint32_t size) override {
    // Drops the terminating zero that each line is sent with; size must be at least 1.
    mLines->emplace_back(static_cast<const char*>(data), size - 1);
  }

 private:
  std::vector<std::string>* mLines;  // not owned
};

// The bytes of a line as sent, terminator included: "abc" gives 4 bytes.
std::string Line(const char* text) { return std::string(text, strlen(text) + 1); }

TEST_F(DebugLogTest, UtilityReceivesTheSessionInOrder) {
  ASSERT_EQ(plat::LogWindowPath(DebugLog::kUtilityTitle), mRuntime + "/Oakhollow Utility");
  UtilitySocket utility(mRuntime + "/Oakhollow Utility");
  ASSERT_TRUE(utility.IsBound());
  {
    DebugLog log;
    EXPECT_EQ(DebugLog::Current(), &log);
    log.Print("Music Initialization Error: %s", "no device");
    DebugPrint("Strip[0] = %d %d %d ?? %d %d %d", 1, 2, 3, 4, 5, 6);
  }
  // Leaving the block destroyed the log, which sent the end line, so the records are drained only
  // now.
  EXPECT_EQ(DebugLog::Current(), nullptr);
  std::vector<std::string> expect = {
      "",  // the empty record comes first
      Line("*** BEGIN SESSION ***"),
      Line("Music Initialization Error: no device"),
      Line("Strip[0] = 1 2 3 ?? 4 5 6"),
      Line("*** END SESSION NORMALLY ***"),
  };
  EXPECT_EQ(utility.Drain(), expect);
}

TEST_F(DebugLogTest, UtilityStartedAfterTheLogReceivesNothing) {
  std::vector<std::string> captured;  // outlives the log, whose end line it gets
  DebugLog log;
  UtilitySocket utility(mRuntime + "/Oakhollow Utility");
  ASSERT_TRUE(utility.IsBound());
  log.Print("Bad Cache Version");
  DebugPrint("WINDING FACTS");
  EXPECT_TRUE(utility.Drain().empty());

  // A sink set by hand receives the lines from then on.
  log.ReplaceSink(std::make_unique<CaptureSink>(&captured));
  DebugPrint("Use Old Key!");
  // The begin line went out at construction, so the new sink sees just what is printed after the
  // swap.
  EXPECT_EQ(captured, std::vector<std::string>{"Use Old Key!"});
  EXPECT_TRUE(utility.Drain().empty());
}

TEST_F(DebugLogTest, LongLineIsCutToTheLimit) {
  UtilitySocket utility(mRuntime + "/Oakhollow Utility");
  ASSERT_TRUE(utility.IsBound());
  {
    DebugLog log;
    log.Print("%s", std::string(3000, 'x').c_str());
  }
  std::vector<std::string> records = utility.Drain();
  // The empty record, the begin line, the long line and the end line, which puts the cut one at
  // index 2.
  ASSERT_EQ(records.size(), 4u);
  // The limit counts characters without the terminator, which is still sent after the cut.
  EXPECT_EQ(records[2], std::string(DebugLog::kMaxLineLength, 'x') + '\0');
}

}  // namespace
