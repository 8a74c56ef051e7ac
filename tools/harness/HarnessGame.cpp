#include "tools/harness/HarnessGame.h"

#include "engine/graphics/Graphics.h"
#include "platform/render/RecordingRenderDevice.h"

#include <memory>

namespace harness {

void HarnessGame::LoadSettings() {
  GameApp::LoadSettings();
  if (mForcedWidth > 0 && mForcedHeight > 0) {
    mScreenWidth = mForcedWidth;
    mScreenHeight = mForcedHeight;
  }
}

void HarnessGame::Draw() {
  ++mFramesDrawn;
  GameApp::Draw();
}

void HarnessGame::EndDraw() {
  // The offscreen context is single-buffered: read before the frame ends.
  if (mCapturePending && mGraphics != nullptr && mGraphics->Device() != nullptr) {
    mCaptureWidth = mScreenWidth;
    mCaptureHeight = mScreenHeight;
    mCapture = mGraphics->Device()->ReadPixels(0, 0, static_cast<uint32_t>(mScreenWidth),
                                               static_cast<uint32_t>(mScreenHeight));
    mCapturePending = false;
  }
  GameApp::EndDraw();
  // The recording device logs every call for the tests that read it back;
  // nothing here reads it, and over a long run the log alone would use up
  // the memory.
  if (mGraphics != nullptr) {
    if (auto* recorder = dynamic_cast<plat::RecordingRenderDevice*>(mGraphics->Device())) recorder->ClearLog();
  }
}

}  // namespace harness
