#include "platform/window/MessageBox.h"

#include <SDL2/SDL.h>

#include <cstdio>

namespace plat {
namespace {

bool gRecording = false;
std::vector<MessageBoxRecord> gRecord;

}  // namespace

void ShowMessageBox(const char* caption, const char* text) {
  const char* c = caption ? caption : "";
  const char* t = text ? text : "";
  if (gRecording) {
    gRecord.push_back({c, t});
    return;
  }
  std::fprintf(stderr, "[%s] %s\n", c, t);
  // Without a display SDL cannot show the box; the line on stderr remains.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, c, t, nullptr);
}

void SetMessageBoxRecording(bool on) { gRecording = on; }
bool IsMessageBoxRecording() { return gRecording; }
const std::vector<MessageBoxRecord>& RecordedMessageBoxes() { return gRecord; }
void ClearRecordedMessageBoxes() { gRecord.clear(); }

}  // namespace plat
