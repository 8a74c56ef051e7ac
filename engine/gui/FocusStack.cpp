/*
 * Keeps the latest push at index 0, so Pop returns the most recent gadget and drops its
 * duplicates.
 */
#include "engine/gui/FocusStack.h"

void FocusStack::Push(Gadget* gadget) {
  if (gadget != nullptr) mList.Insert(0, gadget);
}

Gadget* FocusStack::Pop() {
  auto* front = static_cast<Gadget*>(mList.At(0));
  if (front != nullptr) mList.Remove(front);
  return front;
}

void FocusStack::Remove(Gadget* gadget) {
  if (gadget != nullptr) mList.Remove(gadget);
}
