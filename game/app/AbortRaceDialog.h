#pragma once
// AbortRaceDialog: "REALLY ABORT?", asked by the tournament's pause menu before a race is given up: aborting goes back to the standings with the score reset to zero and no high score at the end.

#include "game/app/QuitDialog.h"

class SimpleMenu;

class AbortRaceDialog : public QuitDialog {
 public:
  // Rectangle (113, 150, 575, 350); the buttons' regions at y 259.
  AbortRaceDialog(GameApp* app, SimpleMenu* owner);

  void OnYes() override;
  // NO, as for every yes/no dialog, only closes it.

 protected:
  const char* Title() const override { return "REALLY ABORT?"; }
  int32_t DrawBody(Font* font, int32_t lineHeight) override;

 public:
  SimpleMenu* mOwner;  // the tournament's pause menu; not owned, outlives the dialog
};
