#pragma once
// The ranked list of the best tournament scores with the players' names. The
// game keeps one with room for five entries, fills it with its defaults and
// replaces them with "DATA\HS.CFG" when that file can be read.
//
// The file is headerless: the entries in rank order, each a 260-byte record
// of an int32 little-endian score and 256 name bytes (NUL-terminated; the
// bytes after the NUL mean nothing). Entries are kept as read, in file
// order, even more of them than the maximum.

#include <cstdint>

#include "engine/util/PointerList.h"

// One entry: 260 bytes, the record's fields.
struct HighScoreEntry {
  char mName[256];  // NUL-terminated, at most 255 characters
  int32_t mScore;   // the tournament score
};

class HighScoreTable {
 public:
  static constexpr int kNameBytes = 256;    // name bytes per record
  static constexpr int kRecordBytes = 260;  // score and name

  // An empty table that ranks and keeps `maxCount` entries (5 in the game).
  explicit HighScoreTable(int32_t maxCount);
  HighScoreTable(const HighScoreTable&) = delete;
  HighScoreTable& operator=(const HighScoreTable&) = delete;
  virtual ~HighScoreTable();

  // Replaces the entries with the file's records. A file that cannot be
  // opened leaves the table as it was (and returns false). A record cut
  // short inside its name keeps the name bytes read; a cut inside the score
  // ends the list there.
  virtual bool Load(const char* fileName);
  // Writes every entry, replacing the file only once all are written.
  virtual bool Save(const char* fileName);
  // The 1-based place of the first entry with a lower score; 0 when there
  // is none (an equal score ranks below the entry it equals).
  virtual int32_t Rank(int32_t score);
  // Puts the entry after every entry with a greater or equal score when
  // that place is below the maximum, then drops every entry at or past the
  // maximum. The name is cut to 255 characters.
  virtual void Insert(const char* name, int32_t score);

  // The score at the index; 0 out of range.
  int32_t GetScore(int index) const;
  // The name at the index; "Bob" out of range.
  const char* GetName(int index) const;
  int Count() const { return mEntries.Count(); }
  int32_t GetMaxCount() const { return mMaxCount; }

  // Inserts the game's five default entries.
  void InsertDefaults();

 private:
  void DeleteAll();
  HighScoreEntry* EntryAt(int index) const;

  int32_t mMaxCount;       // entries kept by Insert (5 in the game)
  PointerList mEntries;    // HighScoreEntry*, in rank order, owned
};
