/*
 * Runs one HTTP GET at a time as a state machine that the owner drives by calling Poll. Get checks
 * the URL, builds the request and starts the host lookup; Poll then moves through lookup, connect,
 * send and receive, each step running the next as soon as it succeeds. A started request that
 * succeeds, fails or times out ends in Finish, which releases the lookup and connection, sets the
 * state and text, and calls OnStateChanged. One time limit, counted from Get, covers all the
 * steps.
 */
#include "engine/report/WebClient.h"

#include "platform/clock/Clock.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kDefaultName = "Oakhollowware";
constexpr const char* kScheme = "http://";
constexpr size_t kReceiveChunkBytes = 16384;  // the most one receive call asks for

// Bytes that may not stand in a request line as they are.
bool NeedsEncoding(unsigned char byte) {
  if (byte <= 0x20 || byte >= 0x7F) return true;
  // '%' is not in the set, so escapes already in the URL are not encoded twice.
  return std::strchr("\"#<>\\^`{|}", byte) != nullptr;
}

}  // namespace

WebClient::WebClient(plat::Clock& clock) : mClock(&clock) { mName.Assign(kDefaultName); }

WebClient::~WebClient() { Close(); }

void WebClient::SetName(const char* name) { mName.Assign(name); }

// ---------------------------------------------------------------------------
// URLs

String WebClient::EncodeUrl(const char* url) {
  static const char kHex[] = "0123456789ABCDEF";
  String out;
  out.Assign("");
  if (url == nullptr) return out;
  char escaped[4] = {'%', 0, 0, 0};
  for (const char* p = url; *p != '\0'; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    if (NeedsEncoding(byte)) {
      // A blank, 0x20, splits into 2 and 0 and becomes "%20".
      escaped[1] = kHex[byte >> 4];
      escaped[2] = kHex[byte & 15];
      out.Append(escaped);
    } else {
      out.AppendN(1, p);
    }
  }
  return out;
}

bool WebClient::UrlHost(const char* url, String& host) {
  const char* start = url != nullptr ? std::strstr(url, kScheme) : nullptr;
  if (start == nullptr) return false;
  start += std::strlen(kScheme);
  const char* end = std::strchr(start, '/');
  // A port stays in the host: "localhost:8080/x" after the scheme gives "localhost:8080", which
  // Get splits.
  const size_t length = end != nullptr ? static_cast<size_t>(end - start) : std::strlen(start);
  host.AssignN(static_cast<int>(length), start);
  return true;
}

// ---------------------------------------------------------------------------
// The request

void WebClient::Get(const char* url, int32_t timeOutMs, int32_t maxBytes) {
  Close();
  String host;
  if (!UrlHost(url, host)) {
    mState = kError;
    mText.Assign("Invalid URL (no http://)");
    OnStateChanged();
    return;
  }
  // "host:port" names a port of its own.
  mPort = kDefaultPort;
  const char* colon = std::strchr(host.Text(), ':');
  if (colon != nullptr) {
    char* end = nullptr;
    const long port = std::strtol(colon + 1, &end, 10);
    // Refuses an empty port, trailing characters as in "80x", and numbers outside 1 to 65535.
    // Checking before the cast keeps 65616 from turning into 80.
    if (end == colon + 1 || *end != '\0' || port <= 0 || port > 65535) {
      mState = kError;
      mText.Assign("Invalid URL (bad port)");
      OnStateChanged();
      return;
    }
    mPort = static_cast<uint16_t>(port);
    host.Truncate(static_cast<int>(colon - host.Text()));
  }

  mRequest.Assign("GET ");
  // The request line carries the whole URL, scheme and host included, not just the path.
  mRequest.AppendString(EncodeUrl(url));
  // Under HTTP/1.0 without keep-alive the server closes the connection after its reply, which
  // PollReceive takes as the end.
  mRequest.Append(" HTTP/1.0\r\nUser-Agent:");
  mRequest.AppendString(mName);
  mRequest.Append("\r\n\r\n");

  // Negative limits count as 0. With a zero time-out, a request that does not finish within the
  // first Poll ends there; with zero bytes, the reply text is empty.
  mTimeOutMs = timeOutMs > 0 ? timeOutMs : 0;
  mMaxBytes = maxBytes > 0 ? maxBytes : 0;
  mStartTick = mClock->Ticks();
  mSentBytes = 0;
  mReplyBytes = 0;
  mReply.reset();
  mState = kBusy;
  mText.Assign("");
  OnStateChanged();

  if (host.Length() == 0) {
    Finish(kError, "Host was not found");
    return;
  }
  if (!mLookup.Start(host.Text())) {
    Finish(kError, "Could not start the host lookup");
    return;
  }
  mStep = Step::kLookup;
  // The first step runs at once, so the request may already have ended when Get returns.
  Poll();
}

// Leaves mState and mText alone and reports nothing, so Get, Finish and the destructor can all use
// it.
void WebClient::Close() {
  mLookup.Cancel();
  mConnection.Close();
  mStep = Step::kNone;
}

void WebClient::Finish(State state, const char* text) {
  Close();
  mState = state;
  // Null keeps the text already there, which is how PollReceive delivers the reply.
  if (text != nullptr) mText.Assign(text);
  OnStateChanged();
}

// ---------------------------------------------------------------------------
// Polling

void WebClient::Poll() {
  if (mState != kBusy) return;
  switch (mStep) {
    case Step::kLookup: PollLookup(); break;
    case Step::kConnect: PollConnect(); break;
    case Step::kSend: PollSend(); break;
    case Step::kReceive: PollReceive(); break;
    case Step::kNone: break;
  }
  // Tested after the step, so a reply completed in this call wins over the time limit.
  if (mState == kBusy && plat::TickDiff(mClock->Ticks(), mStartTick) >= mTimeOutMs) {
    Finish(kTimeOut, "Time-out");
  }
}

void WebClient::PollLookup() {
  switch (mLookup.Poll()) {
    case plat::HostLookup::State::kPending: return;
    case plat::HostLookup::State::kFound: break;
    case plat::HostLookup::State::kNotFound:
    case plat::HostLookup::State::kIdle:
      Finish(kError, "Host was not found");
      return;
  }
  const plat::Ipv4 address = mLookup.Address();
  mLookup.Cancel();
  if (!mConnection.StartConnect(address, mPort)) {
    Finish(kError, "Could not connect to server");
    return;
  }
  mStep = Step::kConnect;
  PollConnect();
}

void WebClient::PollConnect() {
  switch (mConnection.PollConnect()) {
    case plat::TcpConnection::Io::kWouldBlock: return;
    case plat::TcpConnection::Io::kOk: break;
    default:
      Finish(kError, "Could not connect to server");
      return;
  }
  mStep = Step::kSend;
  PollSend();
}

void WebClient::PollSend() {
  const size_t total = static_cast<size_t>(mRequest.Length());
  // A socket that takes part of the request now gets the rest later.
  while (mSentBytes < total) {
    size_t sent = 0;
    const auto io = mConnection.Send(mRequest.Text() + mSentBytes, total - mSentBytes, &sent);
    if (io == plat::TcpConnection::Io::kWouldBlock) return;
    if (io != plat::TcpConnection::Io::kOk) {
      Finish(kError, "Could not send URL request");
      return;
    }
    mSentBytes += sent;
  }
  // The extra byte holds the terminating zero when the reply fills the limit.
  mReply = std::make_unique<char[]>(static_cast<size_t>(mMaxBytes) + 1);
  mReplyBytes = 0;
  mStep = Step::kReceive;
  PollReceive();
}

void WebClient::PollReceive() {
  const size_t limit = static_cast<size_t>(mMaxBytes);
  // At the limit the loop ends without waiting for the server to close. With 65535 bytes allowed
  // and full reads, it asks for 16384 three times, then for 16383.
  while (mReplyBytes < limit) {
    size_t room = limit - mReplyBytes;
    if (room > kReceiveChunkBytes) room = kReceiveChunkBytes;
    size_t received = 0;
    const auto io = mConnection.Receive(mReply.get() + mReplyBytes, room, &received);
    if (io == plat::TcpConnection::Io::kWouldBlock) return;
    if (io == plat::TcpConnection::Io::kOk) {
      mReplyBytes += received;
      continue;
    }
    if (io == plat::TcpConnection::Io::kClosed && mReplyBytes > 0) break;
    // An error, or a server that closed without sending a byte: there is
    // no reply to report as done.
    Finish(kError, "Could not receive server response");
    return;
  }
  // The whole reply (or its first mMaxBytes bytes), zero-terminated.
  mReply[mReplyBytes] = '\0';
  // The reply is stored raw, status line and headers included.
  mText.AssignN(static_cast<int>(mReplyBytes), mReply.get());
  mReply.reset();
  Finish(kDone, nullptr);
}
