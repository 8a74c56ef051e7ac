/*
 * Cuts lines from a byte range in memory, moving one offset forward and reusing one string for the
 * result.
 */
#include "engine/mesh/TextLineReader.h"

const char* TextLineReader::ReadLine(bool collapse) {
  mLine.clear();
  if (mOffset >= mSize) return nullptr;
  while (mOffset < mSize) {
    const uint8_t byte = mData[mOffset++];
    if (byte == 13) break;
    if (mLine.empty() && byte < 32) continue;
    char stored = static_cast<char>(byte);
    if (collapse) {
      if (byte < 32) stored = ' ';
      // Tests the converted character, so a tab after a space is dropped too.
      if (stored == ' ' && !mLine.empty() && mLine.back() == ' ') continue;
    }
    mLine.push_back(stored);
  }
  return mLine.empty() ? nullptr : mLine.c_str();
}
