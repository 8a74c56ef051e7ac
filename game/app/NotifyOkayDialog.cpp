/*
 * Puts a call to the owning menu, with a null answer, ahead of the normal OkayDialog close;
 * without an owner only the normal close happens.
 */
#include "game/app/NotifyOkayDialog.h"

#include "game/app/SimpleMenu.h"

NotifyOkayDialog::NotifyOkayDialog(GameApp* app, const char* title, const char* message,
                                   int32_t wrapWidth, SimpleMenu* owner)
    : OkayDialog(app, title, message, wrapWidth), mOwner(owner) {}

void NotifyOkayDialog::Close() {
  if (mOwner != nullptr) mOwner->OnDialogClosed(nullptr);
  OkayDialog::Close();
}
