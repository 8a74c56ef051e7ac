#pragma once
// ContinueTourneyDialog: "CONTINUE TOURNAMENT?", asked by the game menu
// when a saved tournament is on disk. YES reports "YES" to the menu; NO
// removes the saved tournament first and then reports "NO".

#include "game/app/QuitDialog.h"

class SimpleMenu;

class ContinueTourneyDialog : public QuitDialog {
 public:
  static constexpr const char* kSaveFile = "DATA\\tournament.sav";

  // Rectangle (113, 150, 600, 350); the buttons' regions at y 234.
  ContinueTourneyDialog(GameApp* app, SimpleMenu* owner);

  void OnYes() override;
  void OnNo() override;

 protected:
  const char* Title() const override { return "CONTINUE TOURNAMENT?"; }
  int32_t DrawBody(Font* font, int32_t lineHeight) override;

 public:
  SimpleMenu* mOwner;  // the menu that asked; not owned, outlives the dialog
};
