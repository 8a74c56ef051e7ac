#pragma once
// The earlier keyboard-focus gadgets, newest first. Never owns them.

#include "engine/util/PointerList.h"

class Gadget;

class FocusStack {
 public:
  FocusStack() = default;
  FocusStack(const FocusStack&) = delete;
  FocusStack& operator=(const FocusStack&) = delete;

  // Inserts at the front; none is ignored.
  void Push(Gadget* gadget);
  // The front gadget (none when empty); every occurrence of it leaves the stack.
  Gadget* Pop();
  // Removes every occurrence.
  void Remove(Gadget* gadget);
  int Count() const { return mList.Count(); }

 private:
  PointerList mList;  // Gadget*, newest first; not owned
};
