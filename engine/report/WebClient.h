#pragma once
// WebClient: sends one HTTP/1.0 GET and collects the reply without blocking
// its caller. Get starts the request; the caller's own loop then calls Poll,
// which moves the request on (host lookup, connect, send, receive) and
// watches the time-out, and reads mState and mText. The crash reporter's
// upload is its one user.
//
// The reply is kept raw, headers included, up to the largest size given to
// Get: every chunk is appended until the server closes the connection, the
// size is reached (the reply is cut there) or the time-out ends the request.
// Every end of a request (done, error, time-out) closes the connection.

#include "engine/util/String.h"
#include "platform/net/Net.h"

#include <cstdint>
#include <memory>

namespace plat {
class Clock;
}  // namespace plat

class WebClient {
 public:
  enum State : int32_t {
    kIdle = 0,
    kDone = 1,     // mText holds the reply
    kBusy = 2,     // a request is under way
    kError = 3,    // mText tells what failed
    kTimeOut = 4,  // mText is "Time-out"
  };

  // The port used when the URL names none.
  static constexpr uint16_t kDefaultPort = 80;

  // `clock` times the requests out (not owned; it must outlive the client).
  explicit WebClient(plat::Clock& clock);
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;
  virtual ~WebClient();
  // Called after each change of state: when a request starts (kBusy) and
  // once when it ends (kDone, kError or kTimeOut).
  virtual void OnStateChanged() {}

  // The User-Agent text.
  void SetName(const char* name);
  // Starts a request for `url` ("http://host[:port]/path?query"), ending it
  // after `timeOutMs` milliseconds and keeping at most `maxBytes` of reply.
  // Any earlier request is closed first.
  void Get(const char* url, int32_t timeOutMs, int32_t maxBytes);
  // Abandons the request under way (lookup and connection).
  void Close();
  // Moves the request on; does nothing unless busy. Never waits.
  void Poll();

  // The request line's target: `url` with every byte that may not stand in
  // a request line percent-encoded (controls, space, bytes above 126 and
  // "\"#<>\\^`{|}"); '%' and the rest are left as they are.
  static String EncodeUrl(const char* url);
  // The host part of an URL: after "http://" up to the next '/'; false when
  // the URL holds no "http://".
  [[nodiscard]] static bool UrlHost(const char* url, String& host);

 private:
  enum class Step { kNone, kLookup, kConnect, kSend, kReceive };

  // Closes, sets the state and text, and tells OnStateChanged.
  void Finish(State state, const char* text);
  void PollLookup();
  void PollConnect();
  void PollSend();
  void PollReceive();

 public:
  // --- fields; the caller reads mState and mText ---
  int32_t mState = kIdle;  // State
  String mText;            // the reply when done, else the status or error text
  String mRequest;         // the request being sent
  String mName;            // the User-Agent text; "Oakhollowware" by default

 private:
  plat::Clock* mClock;             // time source of the time-out; not owned
  Step mStep = Step::kNone;        // what Poll does next
  plat::HostLookup mLookup;        // the host lookup under way
  plat::TcpConnection mConnection; // the connection to the server
  uint16_t mPort = kDefaultPort;   // the server's port
  uint32_t mStartTick = 0;         // when Get started, ms
  int32_t mTimeOutMs = 0;          // the request's time-out, ms
  int32_t mMaxBytes = 0;           // the largest reply kept, bytes
  size_t mSentBytes = 0;           // bytes of mRequest sent so far
  std::unique_ptr<char[]> mReply;  // the reply so far, mMaxBytes + 1 bytes
  size_t mReplyBytes = 0;          // bytes in mReply
};
