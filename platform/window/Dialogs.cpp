/*
 * Keeps the program-wide pointer to the dialogs in use, and implements the recorder that stores
 * requests instead of showing them.
 */
#include "platform/window/Dialogs.h"

namespace plat {
namespace {

Dialogs* gDialogs = nullptr;  // installed by the platform object; not owned

}  // namespace

void DialogRecorder::ShowMessageBox(const char* caption, const char* text) {
  mBoxes.push_back({caption, text});
}

bool DialogRecorder::OpenLink(const char* link) {
  mLinks.emplace_back(link);
  return mLinkResult;
}

Dialogs* InstallDialogs(Dialogs* dialogs) {
  Dialogs* previous = gDialogs;
  gDialogs = dialogs;
  return previous;
}

Dialogs* DialogsInUse() { return gDialogs; }

// The cast gives null both for another kind of dialogs and when none are installed.
DialogRecorder* DialogRecorderInUse() { return dynamic_cast<DialogRecorder*>(gDialogs); }

}  // namespace plat
