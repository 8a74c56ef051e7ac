#pragma once
// TextLineReader: reads the text export line by line. A line ends at a
// carriage return; bytes below 32 before the first stored byte are dropped
// (the line feed left from the previous line, leading tabs). In collapsing
// mode every other control byte becomes a space and a space after a stored
// space is dropped. An empty line reads as none, like the end of the file,
// and so ends the caller's reading. A line feed alone is no line end.

#include <cstddef>
#include <cstdint>
#include <string>

class TextLineReader {
 public:
  // Reads the given bytes (not owned; they must outlive the reader).
  TextLineReader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}

  // The next line, valid until the next call, or nullptr at the end.
  const char* ReadLine(bool collapse);

 private:
  const uint8_t* mData;  // not owned
  size_t mSize;
  size_t mOffset = 0;    // next byte to read
  std::string mLine;     // the line returned last
};
