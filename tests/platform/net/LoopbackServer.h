#pragma once
// A small TCP server on 127.0.0.1 for tests, on a port the system picks. It
// serves its scripted connections in order on a thread of its own: for each
// one it reads the request head (up to the blank line), keeps it, and then
// plays that connection's script: the reply chunks, with a pause before each
// one, then closes; or it holds the connection open without a word until the
// server stops. Every wait is bounded, so a test can never hang on it.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testnet {

struct Script {
  std::vector<std::string> chunks;  // sent in order after the request head
  int pauseMs = 0;                  // before each chunk
  bool neverAnswer = false;         // hold the connection open, send nothing
};

class LoopbackServer {
 public:
  explicit LoopbackServer(std::vector<Script> scripts) : mScripts(std::move(scripts)) {
    mListen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (mListen < 0 || bind(mListen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(mListen, 8) != 0) {
      return;
    }
    socklen_t size = sizeof(address);
    getsockname(mListen, reinterpret_cast<sockaddr*>(&address), &size);
    mPort = ntohs(address.sin_port);
    mThread = std::thread([this] { Serve(); });
  }

  ~LoopbackServer() {
    mStop = true;
    if (mThread.joinable()) mThread.join();
    if (mListen >= 0) close(mListen);
  }

  uint16_t Port() const { return mPort; }

  // The request heads received so far, in order.
  std::vector<std::string> Requests() {
    std::lock_guard<std::mutex> lock(mMutex);
    return mRequests;
  }

  // A port on 127.0.0.1 that nothing listens on (connecting is refused).
  static uint16_t ClosedPort() {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t size = sizeof(address);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    close(s);
    return ntohs(address.sin_port);
  }

 private:
  static constexpr int kSliceMs = 10;          // every wait is made of these
  static constexpr int kRequestWaitMs = 3000;  // the longest wait for a request head
  static constexpr int kAcceptWaitMs = 10000;  // the longest wait for a connection

  // Waits up to `ms` for `fd` to be readable; false on stop or time-out.
  bool WaitReadable(int fd, int ms) {
    for (int waited = 0; waited < ms && !mStop; waited += kSliceMs) {
      pollfd entry = {fd, POLLIN, 0};
      if (poll(&entry, 1, kSliceMs) > 0) return true;
    }
    return false;
  }

  void Pause(int ms) {
    for (int waited = 0; waited < ms && !mStop; waited += kSliceMs) {
      std::this_thread::sleep_for(std::chrono::milliseconds(kSliceMs));
    }
  }

  void Serve() {
    for (const Script& script : mScripts) {
      if (!WaitReadable(mListen, kAcceptWaitMs)) return;
      const int peer = accept4(mListen, nullptr, nullptr, SOCK_CLOEXEC);
      if (peer < 0) return;
      int one = 1;
      setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
      std::string head;
      while (head.find("\r\n\r\n") == std::string::npos && WaitReadable(peer, kRequestWaitMs)) {
        char buffer[4096];
        const ssize_t count = recv(peer, buffer, sizeof(buffer), 0);
        if (count <= 0) break;
        head.append(buffer, static_cast<size_t>(count));
      }
      {
        std::lock_guard<std::mutex> lock(mMutex);
        mRequests.push_back(head);
      }
      if (script.neverAnswer) {
        while (!mStop) Pause(kSliceMs);
      } else {
        for (const std::string& chunk : script.chunks) {
          Pause(script.pauseMs);
          send(peer, chunk.data(), chunk.size(), MSG_NOSIGNAL);
        }
      }
      close(peer);
    }
  }

  std::vector<Script> mScripts;
  int mListen = -1;
  uint16_t mPort = 0;
  std::atomic<bool> mStop{false};
  std::mutex mMutex;
  std::vector<std::string> mRequests;
  std::thread mThread;
};

}  // namespace testnet
