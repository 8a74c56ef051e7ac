#pragma once
// Gadget: the root of every screen, menu, dialog, board, loader and splash.
// A rectangle on the logical 800 by 600 screen that the GadgetManager
// updates once per update, draws once per frame and sends mouse and
// keyboard events to, with positions relative to the gadget's origin.
//
// Create one with new, hand it to GadgetManager::AddGadget (which owns it
// from then on) and end it with Kill; the manager deletes it in the removal
// pass of its next update, never during a walk.

#include "engine/util/PointerList.h"
#include "engine/util/Rect.h"
#include "platform/window/WindowSystem.h"

#include <cstdint>

class App;
class GadgetManager;
class Graphics;
class HotspotRegion;

class Gadget {
 public:
  explicit Gadget(App* app);
  Gadget(const Gadget&) = delete;
  Gadget& operator=(const Gadget&) = delete;
  virtual ~Gadget();

  virtual void Update() {}
  virtual void Draw(Graphics* graphics) {}
  virtual void MouseMove(int32_t x, int32_t y);
  virtual void MouseDrag(int32_t x, int32_t y, int32_t button);
  virtual void MouseDown(int32_t x, int32_t y, int32_t button);
  virtual void MouseUp(int32_t x, int32_t y, int32_t button);
  virtual void MouseWheel(int32_t x, int32_t y, int32_t delta) {}
  virtual void KeyDown(int32_t key) {}
  virtual void KeyUp(int32_t key) {}
  virtual void Char(int32_t character) {}
  virtual void MouseEnter();
  virtual void MouseLeave();
  // The App broadcasts its activation state through this.
  virtual void Notify(bool flag) {}
  virtual void OnAdded(GadgetManager* manager);
  virtual void OnRemoved(GadgetManager* manager);
  virtual void Kill() { mKilled = true; }
  // true: take the keyboard focus (the previous focus is stacked); false:
  // give it back to the previous focus when this gadget holds it. The gadget
  // must be listed.
  virtual void SetFocus(bool take);

  // Sets or clears the held flag of mouse button 0, 1 or 2.
  void SetHeld(int32_t button, bool held);
  // Whether the point (logical screen) is inside the rectangle.
  bool HitTest(float px, float py) const;

  float mX = 0.0f;                   // left on the logical screen
  float mY = 0.0f;                   // top on the logical screen
  float mW = 0.0f;                   // width, logical pixels
  float mH = 0.0f;                   // height, logical pixels
  App* mApp;                         // the application; not owned
  Rect mSpare;                       // zero; free for subclasses
  bool mKilled = false;              // removed and deleted in the next removal pass
  GadgetManager* mManager = nullptr; // set while listed
  PointerList mChildren;             // Gadget*, added and removed with this one; not owned
  PointerList mRegions;              // HotspotRegion*; not owned (the subclass deletes them)
  HotspotRegion* mHoveredRegion = nullptr;  // region found by the last mouse move
  const char* mName = "Generic Gadget";     // object name; static text
  bool mLeftHeld = false;            // button 0 went down here and is not up yet
  bool mRightHeld = false;           // button 1
  bool mMiddleHeld = false;          // button 2
  plat::CursorHandle mDefaultCursor; // shown outside hand and I-beam regions
  bool mFrozen = false;              // skipped by the update pass; still drawn and hit
};
