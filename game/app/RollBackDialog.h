#pragma once
// RollBackDialog: "REALLY ROLL BACK?", asked by the tournament standings before the last race is undone: rolling back resets the score to zero and rules out a high score at the end.

#include "game/app/QuitDialog.h"

class SimpleMenu;

class RollBackDialog : public QuitDialog {
 public:
  // Rectangle (113, 150, 575, 350); the buttons' regions at y 259.
  RollBackDialog(GameApp* app, SimpleMenu* owner);

  void OnYes() override;
  // NO, as for every yes/no dialog, only closes it.

 protected:
  const char* Title() const override { return "REALLY ROLL BACK?"; }
  int32_t DrawBody(Font* font, int32_t lineHeight) override;

 public:
  SimpleMenu* mOwner;  // the tournament standings; not owned, outlives the dialog
};
