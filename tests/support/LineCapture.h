#pragma once
// A debug-log sink for tests: each line the log sends is kept, in order, in
// the caller's vector. The log sends a line with its terminating NUL; an
// empty send (size 0) is kept as an empty line, or dropped when asked.

#include "engine/report/DebugLog.h"

#include <cstdint>
#include <string>
#include <vector>

class LineCapture final : public DebugLogSink {
 public:
  enum class Empty { kKeep, kDrop };

  explicit LineCapture(std::vector<std::string>* lines, Empty empty = Empty::kKeep)
      : mLines(lines), mEmpty(empty) {}
  void Send(const void* data, uint32_t size) override {
    if (size == 0) {
      if (mEmpty == Empty::kKeep) mLines->emplace_back();
      return;
    }
    mLines->emplace_back(static_cast<const char*>(data));
  }

 private:
  std::vector<std::string>* mLines;  // not owned
  Empty mEmpty;
};
