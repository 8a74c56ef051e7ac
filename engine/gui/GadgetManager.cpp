/*
 * Updates, draws, hit-tests and finally deletes the listed gadgets. Update makes two passes: the
 * first runs the gadgets, which may kill themselves or others, and the second removes the killed
 * ones. Draw walks the list forwards and GadgetAt backwards, so the gadget drawn last is the first
 * one tested for a hit.
 */
#include "engine/gui/GadgetManager.h"

#include "engine/app/App.h"
#include "engine/gui/Gadget.h"

GadgetManager::GadgetManager(App* app) : mApp(app) {}

GadgetManager::~GadgetManager() {
  // Deleted last first is not required; the list is simply emptied front to
  // back, each gadget taken out before it is deleted.
  while (mGadgets.Count() > 0) {
    auto* gadget = static_cast<Gadget*>(mGadgets.At(0));
    mGadgets.Remove(gadget);
    if (gadget->mManager == this) gadget->mManager = nullptr;
    delete gadget;
  }
}

void GadgetManager::AddGadget(Gadget* gadget) {
  if (gadget == nullptr || IsListed(gadget)) return;
  mGadgets.Add(gadget);
  gadget->mManager = this;
  if (mApp != nullptr) mApp->RefreshMouse();
  // Called last, once the gadget is listed and mManager is set, so an override can rely on both.
  gadget->OnAdded(this);
}

// ---------------------------------------------------------------------------

void GadgetManager::Update() {
  for (ListWalk<Gadget> walk(mGadgets); Gadget* gadget = walk.Item(); walk.Advance()) {
    // A gadget killed earlier in this pass is skipped. A frozen one misses its update, but the
    // pass below still removes it once killed.
    if (gadget->mKilled || gadget->mFrozen) continue;
    if (mApp != nullptr) mApp->mCurrentObject = gadget->mName;
    gadget->Update();
  }
  for (ListWalk<Gadget> walk(mGadgets); Gadget* gadget = walk.Item(); walk.Advance()) {
    if (gadget->mKilled) RemoveKilled(gadget);
  }
}

void GadgetManager::RemoveKilled(Gadget* gadget) {
  if (mApp != nullptr) {
    mApp->mCurrentObject = gadget->mName;
    mApp->mCurrentOperation = "Remove Object";
  }
  if (mHoverGadget == gadget) {
    // Moving the mouse off every gadget ends the hover.
    if (mApp != nullptr) mApp->MouseMove(-9999, -9999);
    gadget->MouseLeave();
    mHoverGadget = nullptr;
  }
  if (mModalGadget == gadget) mModalGadget = nullptr;
  if (mApp != nullptr && mApp->mCapturedGadget == gadget) mApp->ReleaseMouse();
  // Purge the stack before popping, so Pop cannot return the gadget about to be deleted.
  mFocusStack.Remove(gadget);
  if (mFocusGadget == gadget) mFocusGadget = mFocusStack.Pop();
  mGadgets.Remove(gadget);
  gadget->mManager = nullptr;
  if (mApp != nullptr) mApp->RefreshMouse();
  // Needs the gadget alive, so the delete comes after. mManager is already null, which is why the
  // manager is passed as an argument.
  gadget->OnRemoved(this);
  delete gadget;
  if (mApp != nullptr) mApp->mCurrentOperation = "Update";
}

void GadgetManager::Draw(Graphics* graphics) {
  for (ListWalk<Gadget> walk(mGadgets); Gadget* gadget = walk.Item(); walk.Advance()) {
    if (gadget->mKilled) continue;
    if (mApp != nullptr) mApp->mCurrentObject = gadget->mName;
    gadget->Draw(graphics);
  }
}

Gadget* GadgetManager::GadgetAt(float x, float y) {
  // A point outside the modal gadget gives null, not the gadget beneath it.
  if (mModalGadget != nullptr) return mModalGadget->HitTest(x, y) ? mModalGadget : nullptr;
  for (int i = mGadgets.Count() - 1; i >= 0; --i) {
    auto* gadget = static_cast<Gadget*>(mGadgets.At(i));
    if (gadget->HitTest(x, y)) return gadget;
  }
  return nullptr;
}

void GadgetManager::Broadcast(bool flag) {
  for (ListWalk<Gadget> walk(mGadgets); Gadget* gadget = walk.Item(); walk.Advance()) {
    gadget->Notify(flag);
  }
}
