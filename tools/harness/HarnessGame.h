#pragma once
// HarnessGame: the real GameApp with the few seams the harness needs: the
// recording device's call log emptied after every frame (the recording
// platform gives it that device), a
// screen size on request, a count of the frames drawn, and a pixel
// read-back of a frame before it is presented.

#include "game/app/GameApp.h"

#include <cstdint>
#include <vector>

namespace harness {

class HarnessGame final : public GameApp {
 public:
  // The settings' screen size, unless the harness was given one.
  void LoadSettings() override;
  void Draw() override;
  void EndDraw() override;

  int32_t mForcedWidth = 0;         // screen size to use instead of the settings'; 0: theirs
  int32_t mForcedHeight = 0;
  int64_t mFramesDrawn = 0;         // frames drawn since start
  bool mCapturePending = false;     // the next frame's pixels are wanted
  std::vector<uint32_t> mCapture;   // 0xAARRGGBB, rows top first; empty without pixels
  int32_t mCaptureWidth = 0;        // of mCapture, pixels
  int32_t mCaptureHeight = 0;
};

}  // namespace harness
