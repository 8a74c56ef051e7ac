#pragma once
// The App's list of live gadgets, in the order added, with the hover, modal
// and keyboard-focus gadgets. It owns the gadgets it lists: the removal pass
// deletes killed ones, the destructor everything still listed. Walks use
// their own cursors, so code run from a pass may add and kill gadgets.

#include "engine/gui/FocusStack.h"
#include "engine/util/PointerList.h"

class App;
class Gadget;
class Graphics;

class GadgetManager {
 public:
  explicit GadgetManager(App* app);
  GadgetManager(const GadgetManager&) = delete;
  GadgetManager& operator=(const GadgetManager&) = delete;
  virtual ~GadgetManager();

  // Lists the gadget (ignored when already listed) and takes ownership.
  void AddGadget(Gadget* gadget);
  // Update pass, then removal pass.
  void Update();
  // Every gadget not killed, first added first (later ones draw on top).
  void Draw(Graphics* graphics);
  // The gadget under a logical position: only the modal gadget while one is
  // set, else the last added whose rectangle holds it. Killed and frozen
  // gadgets count.
  Gadget* GadgetAt(float x, float y);
  // Gadget::Notify(flag) on every gadget in list order.
  void Broadcast(bool flag);

  bool IsListed(const Gadget* gadget) const { return mGadgets.IndexOf(gadget) >= 0; }

  PointerList mGadgets;             // Gadget*, in the order added; owned
  Gadget* mHoverGadget = nullptr;   // under the mouse
  Gadget* mModalGadget = nullptr;   // while set only it can be hit by the mouse
  Gadget* mFocusGadget = nullptr;   // receives key and character messages
  FocusStack mFocusStack;           // earlier focus gadgets
  App* mApp;                        // the application; not owned

 private:
  void RemoveKilled(Gadget* gadget);
};
