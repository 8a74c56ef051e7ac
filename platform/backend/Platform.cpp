#include "platform/backend/Platform.h"

#include "platform/input/ScriptedInputSystem.h"
#include "platform/input/SdlInputSystem.h"
#include "platform/render/RecordingRenderDevice.h"
#include "platform/window/ScriptedWindowSystem.h"
#include "platform/window/SdlWindowSystem.h"

#include <cstdlib>

namespace plat {
Platform::Platform(PlatformKind kind, uint32_t startTicks) : mKind(kind) {
  if (kind == PlatformKind::Desktop) {
    mClock = &SystemClock::Instance();
    mWindows = &SdlWindowSystem::Instance();
    // Built now, so that it hears the window's events from the first one.
    mInput = &SdlInputSystem::Instance();
    mDesktopDialogs = std::make_unique<DesktopDialogs>();
    mPreviousDialogs = InstallDialogs(mDesktopDialogs.get());
    return;
  }
  // No display and no sound card: SDL's offscreen video (the GL device
  // still draws real pixels) and dummy audio drivers.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  mVirtualClock = std::make_unique<VirtualClock>(startTicks);
  mScriptedWindows = std::make_unique<ScriptedWindowSystem>(mVirtualClock.get());
  mScriptedInput = std::make_unique<ScriptedInputSystem>();
  mRecorder = std::make_unique<DialogRecorder>();
  mClock = mVirtualClock.get();
  mWindows = mScriptedWindows.get();
  mInput = mScriptedInput.get();
  mPreviousDialogs = InstallDialogs(mRecorder.get());
}

Platform::~Platform() {
  Dialogs* const mine = mDesktopDialogs ? static_cast<Dialogs*>(mDesktopDialogs.get())
                                        : static_cast<Dialogs*>(mRecorder.get());
  if (DialogsInUse() == mine) InstallDialogs(mPreviousDialogs);
}

std::unique_ptr<RenderSystem> Platform::CreateRenderSystem() const {
  if (mKind == PlatformKind::Recording) return std::make_unique<RecordingRenderSystem>();
  return CreateGlRenderSystem();
}

}  // namespace plat
