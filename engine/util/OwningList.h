#pragma once
// OwningList: a PointerList of records (the override Material lists of
// boards and meshes). An owning list (the default) stores its own copy of
// every record added and deletes the copies; a list marked non-owning
// stores the given pointers and never deletes them.

#include "engine/util/PointerList.h"

template <class T>
class OwningList : public PointerList {
 public:
  OwningList() : PointerList(0) {}
  ~OwningList() override { Clear(); }

  // Owning: stores a new copy of *record. Non-owning: stores record itself.
  void Add(T* record) {
    if (record == nullptr) return;
    PointerList::Add(mNonOwning ? record : new T(*record));
  }

  // Deletes the records when owning, then empties the list.
  void Clear() {
    if (!mNonOwning) {
      for (int i = 0; i < Count(); ++i) delete static_cast<T*>(At(i));
    }
    PointerList::Clear();
  }

  T* Get(int index) const { return static_cast<T*>(At(index)); }

  // Set before the first Add; switching with records listed would leak or
  // delete records the list does not own.
  void SetNonOwning(bool nonOwning) { mNonOwning = nonOwning; }
  bool IsNonOwning() const { return mNonOwning; }

 private:
  bool mNonOwning = false;  // true: the records belong to the caller
};
