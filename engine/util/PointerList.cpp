/*
 * Keeps an ordered array of untyped pointers that can change while walks of it are open. A walk is
 * just an index in mCursors naming the item it visits next: First and Next move it, while
 * AddSorted and Remove correct the indexes when items shift under them. Additions end in InsertAt,
 * which replaces the array by one a slot larger, so the cost of adding grows with the count. A
 * null item would end a walk early, because nullptr also means the end.
 */
#include "engine/util/PointerList.h"

#include "platform/base/Assert.h"

#include <cstring>

namespace {

bool ValidCursor(int cursor) { return cursor >= 0 && cursor < PointerList::kCursorCount; }

}  // namespace

PointerList::PointerList(int sortMode) : mSortMode(sortMode) {}

PointerList::~PointerList() { delete[] mItems; }

// ---------------------------------------------------------------------------

void PointerList::Add(void* item) {
  if (mSortMode != 0) {
    AddSorted(item);
    return;
  }
  InsertAt(mCount, item);
}

void PointerList::AddSorted(void* item) {
  if (mCount == 0) {
    InsertAt(0, item);
    return;
  }
  const int32_t key = KeyOf(item);
  int place = mCount;
  for (int i = 0; i < mCount; ++i) {
    const int32_t other = KeyOf(mItems[i]);
    // The strict comparison passes over equal keys: adding 20 to an ascending 10, 20, 20, 30 gives
    // place 3. Called directly on a list with mode 0, this uses the descending test.
    if (mSortMode == 1 ? other > key : other < key) {
      place = i;
      break;
    }
  }
  InsertAt(place, item);
  if (place < mCount - 1) {
    for (int k = 0; k < kCursorCount; ++k) {
      // Without this a walk would see its current item again. With keys 10, 20, 30 and cursor 2,
      // adding 15 at place 1 moves the cursor to 3, still on 30. A cursor equal to place stays, so
      // the new item is visited next.
      if (mCursors[k] > place) ++mCursors[k];
    }
  }
}

void PointerList::Insert(int index, void* item) {
  if (index < 0) index = 0;
  if (index > mCount) index = mCount;
  // A walk whose cursor lies beyond the index meets its current item a second time, since the
  // items shift and the cursor does not.
  InsertAt(index, item);
}

void PointerList::AddAll(PointerList& other) {
  if (&other == this) {
    // Walking a list while appending to it would never end; take a copy.
    const int count = mCount;
    void** copy = new void*[count];
    std::memcpy(copy, mItems, sizeof(void*) * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) Add(copy[i]);
    delete[] copy;
    return;
  }
  if (mSortMode != 0) {
    const int k = other.NextCursor();
    for (void* item = other.First(k); item != nullptr; item = other.Next(k)) AddSorted(item);
    return;
  }
  for (int i = 0; i < other.mCount; ++i) InsertAt(mCount, other.mItems[i]);
}

bool PointerList::Remove(void* item) {
  int removed = 0;
  for (int i = 0; i < mCount; ++i) {
    if (mItems[i] == item) ++removed;
  }
  if (removed == 0) return false;
  // Each cursor moves down by the number of removed slots below it. A cursor
  // on a removed slot itself already names the follower once the item is
  // gone, so that slot does not count: the walk neither skips nor repeats.
  for (int k = 0; k < kCursorCount; ++k) {
    const int cursor = mCursors[k];
    // Counted on the old array, so this has to happen before the array is replaced. For A, X, B, X
    // with cursor 3, removing X counts one slot below and gives cursor 2, the end of the remaining
    // A, B.
    int below = 0;
    for (int i = 0; i < cursor && i < mCount; ++i) {
      if (mItems[i] == item) ++below;
    }
    mCursors[k] = cursor - below < 0 ? 0 : cursor - below;
  }
  const int newCount = mCount - removed;
  void** items = nullptr;
  if (newCount > 0) {
    items = new void*[newCount];
    int n = 0;
    for (int i = 0; i < mCount; ++i) {
      if (mItems[i] != item) items[n++] = mItems[i];
    }
  }
  delete[] mItems;
  mItems = items;
  mCount = newCount;
  return true;
}

void PointerList::Clear() {
  delete[] mItems;
  mItems = nullptr;
  mCount = 0;
  for (int k = 0; k < kCursorCount; ++k) mCursors[k] = 0;
}

// ---------------------------------------------------------------------------

void* PointerList::At(int index) const {
  if (index < 0 || index >= mCount) return nullptr;
  return mItems[index];
}

int PointerList::IndexOf(const void* item) const {
  for (int i = 0; i < mCount; ++i) {
    if (mItems[i] == item) return i;
  }
  return -1;
}

int PointerList::NextCursor() {
  for (int tries = 0; tries < kCursorCount - 1; ++tries) {
    // Wraps from 255 to 1. A slot taken without AcquireCursor is not marked as held, so it can be
    // handed out again once the numbering comes round.
    mCursorIndex = mCursorIndex >= kCursorCount - 1 ? 1 : mCursorIndex + 1;
    if (!mHeld[mCursorIndex]) return mCursorIndex;
  }
  // Every slot is held by an open walk: share the next one.
  return mCursorIndex;
}

void* PointerList::First(int cursor) {
  TW_ASSERT(ValidCursor(cursor));
  if (!ValidCursor(cursor)) return nullptr;
  // Stays 0 on an empty list, so a later Next reaches an item added meanwhile.
  mCursors[cursor] = 0;
  if (mCount == 0) return nullptr;
  mCursors[cursor] = 1;
  return mItems[0];
}

void* PointerList::Next(int cursor) {
  TW_ASSERT(ValidCursor(cursor));
  if (!ValidCursor(cursor)) return nullptr;
  const int i = mCursors[cursor];
  // The cursor is not moved past the end, so a walk that has ended can go on with items appended
  // later.
  if (i >= mCount) return nullptr;
  mCursors[cursor] = i + 1;
  return mItems[i];
}

int PointerList::AcquireCursor() {
  const int cursor = NextCursor();
  mHeld[cursor] = true;
  return cursor;
}

void PointerList::ReleaseCursor(int cursor) {
  if (ValidCursor(cursor)) mHeld[cursor] = false;
}

// ---------------------------------------------------------------------------

int32_t PointerList::KeyOf(const void* item) const {
  int32_t key = 0;
  // The copy works for a key at any alignment. The item must be non-null and have four readable
  // bytes at mKeyOffset.
  std::memcpy(&key, static_cast<const char*>(item) + mKeyOffset, sizeof(key));
  return key;
}

// The index must already lie in 0..mCount; Insert clamps it for outside callers.
void PointerList::InsertAt(int index, void* item) {
  if (mCount == 0) {
    // A fresh list: walks that ended on the empty list must not skip the
    // new first item.
    for (int k = 0; k < kCursorCount; ++k) mCursors[k] = 0;
  }
  void** items = new void*[mCount + 1];
  for (int i = 0; i < index; ++i) items[i] = mItems[i];
  items[index] = item;
  for (int i = index; i < mCount; ++i) items[i + 1] = mItems[i];
  delete[] mItems;
  mItems = items;
  ++mCount;
}
