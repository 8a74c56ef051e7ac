#pragma once
// The sockets layer of the HTTP client: a host lookup that never blocks its
// caller, and one TCP connection driven by polling (connect, send and
// receive never wait). The caller's loop polls both and keeps its own
// time-out; nothing here sleeps.
//
// Addresses are IPv4, kept as 32-bit numbers in host byte order.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace plat {

using Ipv4 = uint32_t;

// Dotted-quad text ("127.0.0.1") to an address; false for anything else.
[[nodiscard]] bool ParseIpv4(const char* text, Ipv4* out);

// Looks up one host name. Numeric text is answered at once; a name is
// looked up on a helper thread of the lookup's own, so Poll never waits.
// Abandoning a lookup (Cancel, a new Start or the destructor) leaves the
// helper to finish on its own; its answer is then dropped.
class HostLookup {
 public:
  enum class State {
    kIdle,      // nothing started
    kPending,   // the answer has not come yet
    kFound,     // Address() holds the host's first IPv4 address
    kNotFound,  // the name has no IPv4 address
  };

  // A resolver that answers at once in place of the system's (tests).
  using Resolver = bool (*)(const char* host, Ipv4* out);

  HostLookup() = default;
  HostLookup(const HostLookup&) = delete;
  HostLookup& operator=(const HostLookup&) = delete;
  ~HostLookup();

  // Starts looking up `host`; false when no lookup could be started.
  [[nodiscard]] bool Start(const char* host);
  State Poll();
  Ipv4 Address() const { return mAddress; }
  void Cancel();

  // Names (not numeric text) go to `resolver` when one is set; nullptr
  // gives them back to the system.
  static void SetResolver(Resolver resolver);

  struct Shared;  // what the helper thread and the lookup both hold

 private:
  std::shared_ptr<Shared> mShared;  // the pending lookup's answer; null when none
  State mState = State::kIdle;
  Ipv4 mAddress = 0;                // valid in kFound
};

// One TCP connection. Every operation returns at once.
class TcpConnection {
 public:
  enum class Io {
    kOk,          // done (connected, or bytes moved)
    kWouldBlock,  // nothing yet; poll again
    kClosed,      // the peer closed the connection (receive)
    kError,       // failed; the connection should be closed
  };

  TcpConnection() = default;
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;
  ~TcpConnection();

  // Opens a non-blocking socket and starts connecting; false when the
  // socket cannot be made or the connect fails at once.
  [[nodiscard]] bool StartConnect(Ipv4 address, uint16_t port);
  // kOk once connected, kWouldBlock while connecting, kError when refused.
  Io PollConnect();
  // Sends as much of `data` as the socket takes now; `sent` is the count.
  Io Send(const void* data, size_t size, size_t* sent);
  // Receives up to `capacity` bytes; `received` is the count (kOk only).
  Io Receive(void* buffer, size_t capacity, size_t* received);
  void Close();
  bool IsOpen() const { return mSocket >= 0; }

 private:
  int mSocket = -1;  // the socket descriptor; -1 when closed
};

}  // namespace plat
