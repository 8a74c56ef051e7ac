#pragma once
// Plain message boxes: a caption and a text with one OK button. In the
// program they are SDL message boxes and block until dismissed; with
// recording on (tests, the headless harness) they are kept in a list and
// never block.

#include <string>
#include <vector>

namespace plat {

struct MessageBoxRecord {
  std::string caption;
  std::string text;
};

// Shows (or records) one message box.
void ShowMessageBox(const char* caption, const char* text);

// Recording: while on, boxes are only appended to the record.
void SetMessageBoxRecording(bool on);
bool IsMessageBoxRecording();
const std::vector<MessageBoxRecord>& RecordedMessageBoxes();
void ClearRecordedMessageBoxes();

}  // namespace plat
