/*
 * Hands a message box to the dialogs in use, or to stderr when there are none, and gives access to
 * the recorder's list of boxes.
 */
#include "platform/window/MessageBox.h"

#include <SDL2/SDL.h>

#include <cstdio>

namespace plat {

void ShowMessageBox(const char* caption, const char* text) {
  // Nulls become empty strings here, because DesktopDialogs passes both straight to a %s.
  const char* c = caption ? caption : "";
  const char* t = text ? text : "";
  if (Dialogs* dialogs = DialogsInUse()) {
    dialogs->ShowMessageBox(c, t);
    return;
  }
  std::fprintf(stderr, "[%s] %s\n", c, t);
}

const std::vector<MessageBoxRecord>& RecordedMessageBoxes() {
  static const std::vector<MessageBoxRecord> kNone;
  const DialogRecorder* recorder = DialogRecorderInUse();
  return recorder != nullptr ? recorder->mBoxes : kNone;
}

void ClearRecordedMessageBoxes() {
  if (DialogRecorder* recorder = DialogRecorderInUse()) recorder->mBoxes.clear();
}

void DesktopDialogs::ShowMessageBox(const char* caption, const char* text) {
  // Written first, since the SDL call below blocks until the box is dismissed.
  std::fprintf(stderr, "[%s] %s\n", caption, text);
  // Without a display SDL cannot show the box; the line on stderr remains.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
}

}  // namespace plat
