#pragma once
// Platform: the one place that chooses the platform's backends. It is built
// once at start (the desktop by the program, headless or recording by the
// harness from its options, each test its own) and handed to the App, which
// hands each of
// its services its piece: the clock and the window system to the main loop,
// the input layer to InputManager, a render system to Graphics, the audio
// output mode to the sound and music services. While it lives it is also
// where message boxes and web links go (Dialogs.h).
//
// The kinds:
// - Desktop: the system clock, the SDL window and input, OpenGL, the sound
//   card (running silent where none opens), message boxes shown and links
//   opened in the browser.
// - Headless (tests): a virtual clock, the scripted window system and input,
//   OpenGL on SDL's offscreen driver, SDL's dummy audio driver, message
//   boxes and links recorded and never blocking. No display or sound card
//   is needed.
// - Recording: headless, with the recording render device, which keeps
//   states and draw calls and no pixels.
//
// One platform is alive at a time; a second one built while another lives
// takes over the dialogs until it ends.

#include "platform/clock/Clock.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderDevice.h"
#include "platform/sound/AudioOutput.h"
#include "platform/window/Dialogs.h"
#include "platform/window/WindowSystem.h"

#include <memory>

namespace plat {

class ScriptedInputSystem;
class ScriptedWindowSystem;

enum class PlatformKind { Desktop, Headless, Recording };

class Platform {
 public:
  // `startTicks` is where a headless platform's virtual clock starts.
  explicit Platform(PlatformKind kind, uint32_t startTicks = 0);
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  ~Platform();

  PlatformKind Kind() const { return mKind; }
  bool IsDesktop() const { return mKind == PlatformKind::Desktop; }

  Clock& GetClock() { return *mClock; }
  WindowSystem& Windows() { return *mWindows; }
  InputSystem& Input() { return *mInput; }
  // A new render system for one Graphics: OpenGL, or the recording one.
  std::unique_ptr<RenderSystem> CreateRenderSystem() const;
  // How the sound and music services open the audio output.
  AudioOutputMode AudioMode() const { return mAudioMode; }
  // Tests that read the mix from memory choose Manual (or Unavailable for a
  // machine without sound) before the App makes its services.
  void SetAudioMode(AudioOutputMode mode) { mAudioMode = mode; }

  // The test doubles of a headless or recording platform; null on the
  // desktop.
  VirtualClock* Virtual() { return mVirtualClock.get(); }
  ScriptedWindowSystem* ScriptedWindows() { return mScriptedWindows.get(); }
  ScriptedInputSystem* ScriptedInput() { return mScriptedInput.get(); }
  DialogRecorder* Recorder() { return mRecorder.get(); }

 private:
  PlatformKind mKind;
  AudioOutputMode mAudioMode = AudioOutputMode::Device;
  std::unique_ptr<VirtualClock> mVirtualClock;             // headless only
  std::unique_ptr<ScriptedWindowSystem> mScriptedWindows;  // headless only
  std::unique_ptr<ScriptedInputSystem> mScriptedInput;     // headless only
  std::unique_ptr<DialogRecorder> mRecorder;               // headless only
  std::unique_ptr<DesktopDialogs> mDesktopDialogs;         // desktop only
  Clock* mClock = nullptr;           // one of the above or the system clock; not owned
  WindowSystem* mWindows = nullptr;  // the scripted one or the SDL one; not owned
  InputSystem* mInput = nullptr;     // the scripted one or the SDL one; not owned
  Dialogs* mPreviousDialogs = nullptr;  // put back at the end
};

}  // namespace plat
