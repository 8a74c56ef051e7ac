/*
 * Resolves host names and moves bytes over TCP without making the caller wait. A name lookup runs
 * in a detached thread that writes its answer into a block held by shared pointers on both sides;
 * Poll copies the answer out under the block's mutex. The address then goes to StartConnect,
 * PollConnect is repeated until it reports kOk, and Send and Receive follow. Addresses stay in
 * host byte order and are swapped only where they meet the system's structures.
 */
#include "platform/net/Net.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plat {

namespace {

std::atomic<HostLookup::Resolver> gResolver{nullptr};  // test resolver; null: the system's

// What the helper thread is handed: its share of the answer and the name.
struct LookupJob {
  std::shared_ptr<HostLookup::Shared> shared;
  std::string host;
};

}  // namespace

// Outlives whichever holder lets go first, so a helper still inside getaddrinfo after a Cancel has
// somewhere valid to write.
struct HostLookup::Shared {
  std::mutex mutex;    // guards the fields below
  bool done = false;   // the helper has answered
  bool found = false;  // ... with an address
  Ipv4 address = 0;
};

namespace {

void* RunLookup(void* argument) {
  std::unique_ptr<LookupJob> job(static_cast<LookupJob*>(argument));
  addrinfo hints = {};
  hints.ai_family = AF_INET;
  // Without a socket type, getaddrinfo may list the same address once per type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* result = nullptr;
  const int error = getaddrinfo(job->host.c_str(), nullptr, &hints, &result);
  Ipv4 address = 0;
  bool found = false;
  if (error == 0) {
    for (addrinfo* entry = result; entry != nullptr; entry = entry->ai_next) {
      if (entry->ai_family == AF_INET && entry->ai_addr != nullptr) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        address = ntohl(in->sin_addr.s_addr);
        found = true;
        break;
      }
    }
    freeaddrinfo(result);
  }
  // Declared after job, so the lock is released before job drops what may be the last reference to
  // the mutex. Setting all three fields under it means Poll cannot see done without the matching
  // address.
  std::lock_guard<std::mutex> lock(job->shared->mutex);
  job->shared->found = found;
  job->shared->address = address;
  job->shared->done = true;
  return nullptr;
}

}  // namespace

bool ParseIpv4(const char* text, Ipv4* out) {
  if (text == nullptr) return false;
  in_addr address = {};
  if (inet_pton(AF_INET, text, &address) != 1) return false;
  *out = ntohl(address.s_addr);
  return true;
}

// ---------------------------------------------------------------------------
// HostLookup

HostLookup::~HostLookup() { Cancel(); }

bool HostLookup::Start(const char* host) {
  // Forgets the previous lookup first, so a Start that returns false leaves kIdle and address 0.
  Cancel();
  if (host == nullptr || host[0] == '\0') return false;
  if (ParseIpv4(host, &mAddress)) {
    mState = State::kFound;
    return true;
  }
  if (Resolver resolver = gResolver.load(); resolver != nullptr) {
    mState = resolver(host, &mAddress) ? State::kFound : State::kNotFound;
    return true;
  }
  auto shared = std::make_shared<Shared>();
  auto job = std::make_unique<LookupJob>(LookupJob{shared, host});
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  pthread_t thread;
  const int error = pthread_create(&thread, &attributes, RunLookup, job.get());
  pthread_attr_destroy(&attributes);
  if (error != 0) return false;
  // Given up only once the thread exists; on the earlier failures the unique_ptr still frees the
  // job. The helper may already have deleted it by now, which is harmless because release does not
  // touch the object.
  job.release();  // the helper owns it now
  mShared = std::move(shared);
  mState = State::kPending;
  return true;
}

HostLookup::State HostLookup::Poll() {
  // mShared is certain to be non-null only while pending, so this test must precede the lock.
  if (mState != State::kPending) return mState;
  std::lock_guard<std::mutex> lock(mShared->mutex);
  if (mShared->done) {
    mState = mShared->found ? State::kFound : State::kNotFound;
    mAddress = mShared->address;
  }
  return mState;
}

void HostLookup::Cancel() {
  mShared.reset();
  mState = State::kIdle;
  mAddress = 0;
}

void HostLookup::SetResolver(Resolver resolver) { gResolver.store(resolver); }

// ---------------------------------------------------------------------------
// TcpConnection

TcpConnection::~TcpConnection() { Close(); }

bool TcpConnection::StartConnect(Ipv4 address, uint16_t port) {
  Close();
  mSocket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (mSocket < 0) return false;
  sockaddr_in peer = {};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  peer.sin_addr.s_addr = htonl(address);
  if (connect(mSocket, reinterpret_cast<const sockaddr*>(&peer), sizeof(peer)) == 0) return true;
  // The usual result for a non-blocking socket: the handshake goes on and PollConnect reports how
  // it ends.
  if (errno == EINPROGRESS) return true;
  Close();
  return false;
}

TcpConnection::Io TcpConnection::PollConnect() {
  if (mSocket < 0) return Io::kError;
  pollfd entry = {mSocket, POLLOUT, 0};
  const int ready = poll(&entry, 1, 0);
  if (ready < 0) return errno == EINTR ? Io::kWouldBlock : Io::kError;
  if (ready == 0) return Io::kWouldBlock;
  int error = 0;
  socklen_t size = sizeof(error);
  // A socket turns writable when the connect fails as well as when it succeeds; SO_ERROR tells the
  // two apart.
  if (getsockopt(mSocket, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
    return Io::kError;
  }
  return Io::kOk;
}

TcpConnection::Io TcpConnection::Send(const void* data, size_t size, size_t* sent) {
  *sent = 0;
  if (mSocket < 0) return Io::kError;
  // No SIGPIPE when the peer has gone: the error comes back as a result.
  const ssize_t count = send(mSocket, data, size, MSG_NOSIGNAL);
  if (count >= 0) {
    *sent = static_cast<size_t>(count);
    return Io::kOk;
  }
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return Io::kWouldBlock;
  return Io::kError;
}

TcpConnection::Io TcpConnection::Receive(void* buffer, size_t capacity, size_t* received) {
  *received = 0;
  if (mSocket < 0) return Io::kError;
  const ssize_t count = recv(mSocket, buffer, capacity, 0);
  if (count > 0) {
    *received = static_cast<size_t>(count);
    return Io::kOk;
  }
  // A zero count means the peer has closed, unless no bytes were asked for.
  if (count == 0) return capacity == 0 ? Io::kOk : Io::kClosed;
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return Io::kWouldBlock;
  return Io::kError;
}

void TcpConnection::Close() {
  if (mSocket >= 0) {
    close(mSocket);
    // Makes a second Close do nothing, rather than close a descriptor number the system has since
    // reused.
    mSocket = -1;
  }
}

}  // namespace plat
