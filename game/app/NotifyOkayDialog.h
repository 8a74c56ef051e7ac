#pragma once
// NotifyOkayDialog: an OkayDialog that tells the menu that opened it when
// it closes (SimpleMenu::OnDialogClosed with no answer).

#include "game/app/OkayDialog.h"

class SimpleMenu;

class NotifyOkayDialog : public OkayDialog {
 public:
  NotifyOkayDialog(GameApp* app, const char* title, const char* message, int32_t wrapWidth,
                   SimpleMenu* owner);

  // The owner hears first, then the dialog closes as an OkayDialog does.
  void Close() override;

  SimpleMenu* mOwner;  // the menu that opened the dialog; not owned, outlives it
};
