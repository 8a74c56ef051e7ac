#pragma once
// Plain message boxes: a caption and a text with one OK button, shown by the
// dialogs in use (Dialogs.h): on the desktop SDL message boxes that block
// until dismissed; on the headless and recording platforms they are kept in
// the recorder and never block.

#include "platform/window/Dialogs.h"

#include <vector>

namespace plat {

// Shows (or records) one message box.
void ShowMessageBox(const char* caption, const char* text);
// The boxes of the recorder in use; empty when the dialogs do not record.
const std::vector<MessageBoxRecord>& RecordedMessageBoxes();
void ClearRecordedMessageBoxes();

}  // namespace plat
