#pragma once
// RemapMenu: binds the keyboard's six keys (up, down, left, right and the
// two actions), opened from the OptionsMenu, which stays alive but hidden
// behind it. Choosing a key's row starts a capture: the menu first waits
// until no key at all is down (so the key that chose the row is not taken),
// then binds the first key it sees down, in key-code order; any key may be
// bound, Esc included. The Keyboard writes its bindings to the settings
// store when it is destroyed.

#include "game/app/SimpleMenu.h"

#include <cstdint>

class GameApp;
class Keyboard;
class OptionsMenu;

class RemapMenu : public SimpleMenu {
 public:
  // Object name "Remap Menu", title "Remap Keyboard"; the rows show the
  // names of the bound keys.
  RemapMenu(GameApp* app, OptionsMenu* optionsMenu);
  // The options menu forgets this menu.
  ~RemapMenu() override;

  // While capturing: the wait for release, then the capture; else the
  // menu's own update.
  void Update() override;
  // Mouse and navigation are ignored while capturing.
  void MouseMove(int32_t x, int32_t y) override;
  void MouseDown(int32_t x, int32_t y, int32_t button) override;
  void KeyDown(int32_t code) override;
  void OnItemChosen(const char* id) override;

  // Rewrites the six key rows with the names of the bound keys.
  void ShowBindings();

 private:
  Keyboard* GetKeyboard() const;

 public:
  OptionsMenu* mOptionsMenu;         // the menu that opened this one; not owned; null once it is gone
  bool mCapturing = false;           // a key row waits for its key
  int32_t* mCaptureBinding = nullptr;  // the Keyboard binding being captured; not owned
  bool mWaitingForRelease = false;   // the capture waits until every key is up
};
