#pragma once
// PointerList: the framework's container of untyped, non-owned pointers.
// Many walks of one list may be open at once (nested or re-entrant) while
// items are added and removed, because every walk has its own cursor and
// Remove/AddSorted move every cursor:
//
//   const int k = list.NextCursor();
//   for (void* item = list.First(k); item != nullptr; item = list.Next(k)) { ... }
//
// or, holding the cursor for the walk's lifetime so that no nested walk can
// be handed the same slot:
//
//   for (ListWalk<Ball> walk(list); Ball* ball = walk.Item(); walk.Advance()) { ... }
//
// During a visit: removing the visited item continues with its follower;
// removing the next item continues with the one after it; removing an item
// already visited changes nothing; appended items are reached. Every item is
// visited at most once per walk unless it is re-added behind the cursor.
//
// A sorted list (sort mode not 0) keeps its items ordered on a signed 32-bit
// key stored mKeyOffset bytes into each item: mode 1 ascending, any other
// value descending; among equal keys the newest goes last. The list never
// deletes its items; its destructor frees only the array.

#include <cstdint>

class PointerList {
 public:
  static constexpr int kCursorCount = 256;  // cursor slots; 0 is never handed out

  explicit PointerList(int sortMode = 0);
  PointerList(const PointerList&) = delete;
  PointerList& operator=(const PointerList&) = delete;
  virtual ~PointerList();

  // Appends (or, in a sorted list, AddSorted). Adding to an empty list
  // resets every cursor.
  void Add(void* item);
  // Inserts before the first item whose key compares strictly past the new
  // one (after all equal keys); cursors beyond the place move with the items.
  void AddSorted(void* item);
  // Inserts at the index clamped to 0..count; cursors are not adjusted.
  void Insert(int index, void* item);
  // Adds every item of the other list in its order (sorted into a sorted list).
  void AddAll(PointerList& other);
  // Removes every occurrence of the item; true when anything was removed.
  bool Remove(void* item);
  // Empties the list without deleting the items; every cursor returns to 0.
  void Clear();

  // The item at the index, nullptr when the index is out of range.
  void* At(int index) const;
  // Index of the first occurrence, -1 when the item is not listed.
  int IndexOf(const void* item) const;
  int Count() const { return mCount; }

  // Hands out the next cursor slot, 1..255 round-robin, skipping slots held
  // by open ListWalks.
  int NextCursor();
  // Starts walk k: the first item (cursor k = 1), nullptr for an empty list.
  void* First(int cursor);
  // Continues walk k: the item at cursor k (which then advances), nullptr
  // when the walk has passed the last item.
  void* Next(int cursor);

  void SetKeyOffset(int bytes) { mKeyOffset = bytes; }
  int KeyOffset() const { return mKeyOffset; }
  void SetSortMode(int sortMode) { mSortMode = sortMode; }
  int SortMode() const { return mSortMode; }

  // Cursor slots held by ListWalk for the duration of a walk.
  int AcquireCursor();
  void ReleaseCursor(int cursor);

 private:
  int32_t KeyOf(const void* item) const;
  void InsertAt(int index, void* item);

  int32_t mCount = 0;                   // number of items
  int32_t mCursors[kCursorCount] = {};  // cursor k: index of the next item walk k visits
  int32_t mCursorIndex = 0;             // last slot handed out, 1..255 (0 before the first)
  void** mItems = nullptr;              // owned array of exactly mCount entries; nullptr when empty
  int32_t mKeyOffset = 0;               // byte offset of the int32 sort key inside each item
  int32_t mSortMode = 0;                // 0 unsorted, 1 ascending, other descending
  bool mHeld[kCursorCount] = {};        // slots held by open ListWalks
};

// A walk of a PointerList over items of type T that holds its cursor until
// it is destroyed. The list must outlive the walk.
template <class T>
class ListWalk {
 public:
  explicit ListWalk(PointerList& list)
      : mList(list), mCursor(list.AcquireCursor()), mItem(static_cast<T*>(list.First(mCursor))) {}
  ListWalk(const ListWalk&) = delete;
  ListWalk& operator=(const ListWalk&) = delete;
  ~ListWalk() { mList.ReleaseCursor(mCursor); }

  T* Item() const { return mItem; }
  void Advance() { mItem = static_cast<T*>(mList.Next(mCursor)); }

 private:
  PointerList& mList;  // the list walked; not owned
  int mCursor;         // the cursor slot held, 1..255
  T* mItem;            // the item being visited; nullptr once the walk ended
};
