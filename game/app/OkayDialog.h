#pragma once
// OkayDialog: the game's modal message box: a title, a word-wrapped
// message and one "OKAY!" button, drawn centred on the logical screen over
// a darkened picture of whatever lies beneath. Once added it is the gadget
// manager's modal gadget (the mouse reaches only it) and holds the keyboard
// focus (the menu beneath stops reacting). A fresh confirm press or a left
// click on the button closes it; closing latches every controller slot, so
// the press that closed it cannot also act on the menu underneath.
//
// Create it with new and add it with GadgetManager::AddGadget; the menu
// that opened it stays alive beneath.

#include "engine/gui/Gadget.h"
#include "engine/gui/HotspotRegion.h"
#include "engine/util/String.h"

#include <cstdint>

class GadgetManager;
class GameApp;
class Graphics;

class OkayDialog : public Gadget {
 public:
  static constexpr int32_t kWrapBufferBytes = 1024;  // the wrapped message is cut to fit

  // The message is wrapped at `wrapWidth` logical pixels in the menus'
  // font; the dialog is sized to the wrapped text.
  OkayDialog(GameApp* app, const char* title, const char* message, int32_t wrapWidth);

  // Confirm presses, with or without the focus; a press seen in the
  // dialog's first update does not close it.
  void Update() override;
  void Draw(Graphics* graphics) override;
  // A left press on the button closes the dialog.
  void MouseDown(int32_t x, int32_t y, int32_t button) override;
  // Becomes the modal gadget and takes the keyboard focus.
  void OnAdded(GadgetManager* manager) override;

  // Kills the dialog and latches all four controller slots.
  virtual void Close();

  GameApp* mGameApp;         // the game application; not owned
  String mTitle;             // owned copy
  String mMessage;           // the message with its line breaks, at most kWrapBufferBytes - 1 bytes
  HotspotRegion mButton;     // "OKAY!", relative to the dialog; listed in mRegions
  bool mIgnorePress = true;  // until the first update without a confirm press
};
