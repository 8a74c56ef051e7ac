// Writes the seed corpus of the saved-tournament target: records at the
// edges of what a saved tournament may hold (first and last race, every
// difficulty, marks set, unusual floats) and a few that are no saved
// tournament (one byte short or long, a mark of 2).
//   fuzz_gameapp_seeds <corpus folder> [<sample-data folder>]
#include "fuzz/util/Seeds.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr size_t kSaveSize = 151;

void Put(std::vector<uint8_t>& bytes, size_t at, const void* value) { std::memcpy(&bytes[at], value, 4); }

std::vector<uint8_t> Record(int32_t race, int32_t difficulty, uint8_t marks, float bonus, float score) {
  std::vector<uint8_t> bytes(kSaveSize, 0);
  Put(bytes, 0, &race);
  Put(bytes, 4, &bonus);
  for (int32_t i = 0; i < 15; ++i) {
    const int32_t pool = 1000 * i - 3000;
    const int32_t snapshot = -i;
    Put(bytes, 8 + 4 * i, &pool);
    Put(bytes, 68 + 4 * i, &snapshot);
  }
  const int32_t scroll = 3, pool = 54321, broken = 7;
  Put(bytes, 128, &scroll);
  bytes[132] = marks & 1;
  bytes[133] = (marks >> 1) & 1;
  bytes[134] = (marks >> 2) & 1;
  Put(bytes, 135, &difficulty);
  Put(bytes, 139, &pool);
  Put(bytes, 143, &score);
  Put(bytes, 147, &broken);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (!fuzz::HasCorpusArgument(argc, argv)) return 2;
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "tournament";
  bool ok = true;
  ok &= fuzz::WriteSeed(folder, "first.sav", Record(0, 0, 0, 0.0f, 0.0f));
  ok &= fuzz::WriteSeed(folder, "last.sav", Record(11, 2, 7, 3500.0f, 123456.5f));
  ok &= fuzz::WriteSeed(folder, "odd-floats.sav",
                        Record(5, 1, 5, std::numeric_limits<float>::quiet_NaN(),
                               -std::numeric_limits<float>::infinity()));
  std::vector<uint8_t> shortRecord = Record(3, 1, 0, 1.0f, 2.0f);
  shortRecord.pop_back();
  ok &= fuzz::WriteSeed(folder, "short.sav", shortRecord);
  std::vector<uint8_t> longRecord = Record(3, 1, 0, 1.0f, 2.0f);
  longRecord.push_back(0);
  ok &= fuzz::WriteSeed(folder, "long.sav", longRecord);
  std::vector<uint8_t> badMark = Record(3, 1, 0, 1.0f, 2.0f);
  badMark[133] = 2;
  ok &= fuzz::WriteSeed(folder, "bad-mark.sav", badMark);
  return ok ? 0 : 1;
}
