/*
 * Passes a gadget's mouse events on to its regions, and carries listing, removal and keyboard
 * focus into the manager's shared fields. MouseMove stores the hovered region; down, drag and up
 * go to that stored region without a new hit test, so a move has to come first. OnAdded and
 * OnRemoved recurse through the children, editing the manager's list, focus and hover directly.
 */
#include "engine/gui/Gadget.h"

#include "engine/app/App.h"
#include "engine/gui/FocusStack.h"
#include "engine/gui/GadgetManager.h"
#include "engine/gui/HotspotRegion.h"

#include <cmath>

Gadget::Gadget(App* app)
    : mApp(app), mDefaultCursor(app ? app->mArrowCursor : plat::CursorKind::Arrow) {}

Gadget::~Gadget() = default;

// ---------------------------------------------------------------------------
// Mouse: the hovered region picks the cursor and takes the clicks.

void Gadget::MouseMove(int32_t x, int32_t y) {
  mHoveredRegion = nullptr;
  plat::CursorHandle cursor = mDefaultCursor;
  for (ListWalk<HotspotRegion> walk(mRegions); HotspotRegion* region = walk.Item();
       walk.Advance()) {
    if (!region->mEnabled) continue;
    if (!region->Contains(static_cast<float>(x), static_cast<float>(y))) continue;
    mHoveredRegion = region;  // the last region that holds the point wins
    if (mApp != nullptr) {
      // The I-beam test comes second, so it wins when a region sets both flags. A region with
      // neither flag leaves the cursor picked by an earlier region under the same point.
      if (region->mHandCursor) cursor = mApp->mHandCursor;
      if (region->mIBeamCursor) cursor = mApp->mIBeamCursor;
    }
  }
  if (mApp != nullptr) mApp->SetCursor(cursor);
}

void Gadget::MouseDrag(int32_t x, int32_t y, int32_t button) {
  if (mHoveredRegion != nullptr) mHoveredRegion->MouseDrag();
}

void Gadget::MouseDown(int32_t x, int32_t y, int32_t button) {
  if (mHoveredRegion == nullptr) return;
  // x, y are already relative to this gadget; the region wants them relative
  // to its own origin.
  mHoveredRegion->MouseDown(static_cast<int32_t>(std::trunc(static_cast<float>(x) - mHoveredRegion->x)),
                            static_cast<int32_t>(std::trunc(static_cast<float>(y) - mHoveredRegion->y)),
                            button);
}

void Gadget::MouseUp(int32_t x, int32_t y, int32_t button) {
  if (mHoveredRegion != nullptr) mHoveredRegion->MouseUp();
}

// Forgetting the region on entry and exit means presses reach no region until the next MouseMove
// finds one.
void Gadget::MouseEnter() { mHoveredRegion = nullptr; }
void Gadget::MouseLeave() { mHoveredRegion = nullptr; }

// ---------------------------------------------------------------------------
// Children follow their parent into and out of the manager.

void Gadget::OnAdded(GadgetManager* manager) {
  for (ListWalk<Gadget> walk(mChildren); Gadget* child = walk.Item(); walk.Advance()) {
    // A child that is already listed is skipped along with its own children, so nothing is listed
    // twice.
    if (manager->mGadgets.IndexOf(child) >= 0) continue;
    manager->mGadgets.Add(child);
    child->mManager = manager;
    if (mApp != nullptr) mApp->RefreshMouse();
    child->OnAdded(manager);
  }
}

void Gadget::OnRemoved(GadgetManager* manager) {
  for (ListWalk<Gadget> walk(mChildren); Gadget* child = walk.Item(); walk.Advance()) {
    // The child leaves the stack before Pop runs below; otherwise Pop could hand the focus
    // straight back to it.
    manager->mFocusStack.Remove(child);
    if (manager->mHoverGadget == child) manager->mHoverGadget = nullptr;
    if (manager->mFocusGadget == child) manager->mFocusGadget = manager->mFocusStack.Pop();
    manager->mGadgets.Remove(child);
    child->mManager = nullptr;
    if (mApp != nullptr) mApp->RefreshMouse();
    // The child is only unlisted, not deleted, and its own children follow through this call.
    child->OnRemoved(manager);
  }
}

void Gadget::SetFocus(bool take) {
  GadgetManager* manager = mManager;
  if (manager == nullptr) return;
  if (take) {
    // Push ignores null, so taking the focus when no gadget holds it stacks nothing.
    manager->mFocusStack.Push(manager->mFocusGadget);
    manager->mFocusGadget = this;
  } else if (manager->mFocusGadget == this) {
    manager->mFocusGadget = manager->mFocusStack.Pop();
  }
}

// ---------------------------------------------------------------------------

void Gadget::SetHeld(int32_t button, bool held) {
  switch (button) {
    case plat::kMouseLeft: mLeftHeld = held; break;
    case plat::kMouseRight: mRightHeld = held; break;
    case plat::kMouseMiddle: mMiddleHeld = held; break;
    default: break;
  }
}

bool Gadget::HitTest(float px, float py) const {
  // The right and bottom edges are outside: with mX 10 and mW 5, x 14.9 hits and x 15 misses.
  return px >= mX && py >= mY && px < mX + mW && py < mY + mH;
}
