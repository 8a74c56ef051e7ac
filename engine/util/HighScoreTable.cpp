/*
 * Keeps a list of heap-allocated score entries that the table owns, and moves it to and from a
 * file of fixed-size records. Insert finds each entry's place by score and trims the list to the
 * maximum, whereas Load appends records as they come, without sorting or trimming. Rank and Insert
 * both scan from the front, so they rely on the entries running from highest to lowest score.
 */
#include "engine/util/HighScoreTable.h"

#include <cstring>
#include <vector>

#include "engine/report/DebugLog.h"
#include "platform/base/LittleEndian.h"
#include "platform/files/Files.h"

// Checks the size only: the struct holds the name first, the file the score first, so Load and
// Save handle the two fields separately.
static_assert(sizeof(HighScoreEntry) == HighScoreTable::kRecordBytes);

namespace {

struct DefaultEntry {
  const char* name;
  int32_t score;
};

constexpr DefaultEntry kDefaults[] = {
    {"T. MOSSLEY", 70045}, {"REDUVAZ", 45322},   {"DARERIRERERI", 26424},
    {"DOZADAV", 16877},    {"MR. BRANDLE", 18},
};

}  // namespace

HighScoreTable::HighScoreTable(int32_t maxCount) : mMaxCount(maxCount) {}

HighScoreTable::~HighScoreTable() { DeleteAll(); }

void HighScoreTable::DeleteAll() {
  for (int i = 0; i < mEntries.Count(); ++i) {
    delete EntryAt(i);
  }
  mEntries.Clear();
}

HighScoreEntry* HighScoreTable::EntryAt(int index) const {
  return static_cast<HighScoreEntry*>(mEntries.At(index));
}

// ---------------------------------------------------------------------------

bool HighScoreTable::Load(const char* fileName) {
  plat::File file;
  if (fileName == nullptr) return false;
  if (!file.OpenRead(fileName)) {
    // No table yet is the usual case of a first start; anything else is told.
    if (plat::FileExists(fileName)) DebugPrint("High scores not read: %s", plat::LastFileError().c_str());
    return false;
  }
  // Old entries go only once the file is open, so a failed open keeps the current table.
  DeleteAll();
  for (;;) {
    uint8_t scoreBytes[4];
    if (file.ReadFull(scoreBytes, 4) != 4) {
      break;  // the end, or a score cut short: no entry
    }
    auto* entry = new HighScoreEntry();  // zero-filled: unread name bytes stay 0
    entry->mScore = le::ReadI32(scoreBytes);
    size_t nameCount = file.ReadFull(entry->mName, kNameBytes);
    // A name from the file need not be terminated; it is cut to 255 bytes.
    entry->mName[kNameBytes - 1] = '\0';
    mEntries.Add(entry);
    // A short name marks the end of the file, but its entry is already added. A 300-byte file
    // gives two entries, the second with 36 name bytes.
    if (nameCount != static_cast<size_t>(kNameBytes)) {
      break;
    }
  }
  return true;
}

bool HighScoreTable::Save(const char* fileName) {
  if (fileName == nullptr) return false;
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(mEntries.Count()) * kRecordBytes);
  for (int i = 0; i < mEntries.Count(); ++i) {
    const HighScoreEntry* entry = EntryAt(i);
    le::Writer(bytes).I32(entry->mScore);
    const uint8_t* name = reinterpret_cast<const uint8_t*>(entry->mName);
    bytes.insert(bytes.end(), name, name + kNameBytes);
  }
  // The records are built in memory first, so the file is replaced in a single call.
  if (plat::WriteFileAtomic(fileName, bytes.data(), bytes.size())) return true;
  DebugPrint("High scores not saved: %s", plat::LastFileError().c_str());
  return false;
}

int32_t HighScoreTable::Rank(int32_t score) {
  for (int i = 0; i < mEntries.Count(); ++i) {
    // Against the defaults, 20000 gives 4, while 18 or less gives 0, as does any score on an empty
    // table. The maximum plays no part here.
    if (EntryAt(i)->mScore < score) return i + 1;
  }
  return 0;
}

void HighScoreTable::Insert(const char* name, int32_t score) {
  int place = 0;
  // Passing equal scores as well leaves the earlier holder of a score ahead of the newcomer.
  while (place < mEntries.Count() && EntryAt(place)->mScore >= score) {
    ++place;
  }
  if (place < mMaxCount) {
    auto* entry = new HighScoreEntry();
    if (name != nullptr) {
      // strncpy adds no NUL when the name fills the count; the zero-filled last byte ends it.
      strncpy(entry->mName, name, kNameBytes - 1);
    }
    entry->mScore = score;
    mEntries.Insert(place, entry);
  }
  // A loop, because a loaded file may have left several entries too many; it runs even when the
  // new score found no place. The second test stops it at an empty list if the maximum is
  // negative.
  while (mEntries.Count() > mMaxCount && mEntries.Count() > 0) {
    HighScoreEntry* last = EntryAt(mEntries.Count() - 1);
    // Taken off the list before it is freed, so the list never holds a dangling pointer.
    mEntries.Remove(last);
    delete last;
  }
}

// ---------------------------------------------------------------------------

int32_t HighScoreTable::GetScore(int index) const {
  if (index < 0 || index >= mEntries.Count()) return 0;
  return EntryAt(index)->mScore;
}

const char* HighScoreTable::GetName(int index) const {
  if (index < 0 || index >= mEntries.Count()) return "Bob";
  return EntryAt(index)->mName;
}

void HighScoreTable::InsertDefaults() {
  // Existing entries stay and compete with the defaults, since each goes through Insert.
  for (const DefaultEntry& entry : kDefaults) {
    Insert(entry.name, entry.score);
  }
}
