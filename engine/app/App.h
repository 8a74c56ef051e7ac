#pragma once
// App: the application base of the framework. It owns the main window and
// the services (settings store, gadget manager, graphics, input, sound,
// music, an optional extra service), runs the single-threaded fixed-step main
// loop, turns window messages into gadget events, scales the mouse from the
// real screen to the logical screen and keeps the three texts the crash
// reporter puts into its report. The game's App subclass is the one
// instance, a global object built before main.
//
// Reaching the platform. The App is handed the one plat::Platform (the
// desktop, headless or recording) with UsePlatform before Initialize, and
// must not run without one. It reads time through the platform's clock,
// talks to its window through the platform's window system (messages,
// cursors, capture), and hands its services their pieces: the input layer,
// a render system, the audio output mode. The platform is not owned and must
// outlive the App.
//
// The loop can also be driven from outside one pass at a time: BeginLoop,
// then RunPass until it returns false. Run is exactly that. While a pass has
// nothing due the loop sleeps one millisecond through the clock (a virtual
// clock advances instead), which leaves the schedule unchanged.

#include "engine/audio/AudioHost.h"
#include "engine/graphics/GraphicsHost.h"
#include "engine/input/InputHost.h"
#include "engine/util/String.h"
#include "platform/window/WindowSystem.h"

#include <cstdint>
#include <memory>

class Gadget;
class GadgetManager;
class Graphics;
class InputManager;
class MouseInterceptor;
class MusicManager;
class RegistrySettings;
class SoundManager;

namespace plat {
class Clock;
class InputSystem;
class Platform;
}  // namespace plat

// An optional service updated with the others; the App deletes it.
class AppExtra {
 public:
  AppExtra() = default;
  AppExtra(const AppExtra&) = delete;
  AppExtra& operator=(const AppExtra&) = delete;
  virtual ~AppExtra() = default;
  virtual void Update() {}
};

// A GUID as the registry writes it: {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.
struct Guid {
  uint32_t data1 = 0;
  uint16_t data2 = 0;
  uint16_t data3 = 0;
  uint8_t data4[8] = {};
};

// The App hands itself to the services below it through their host
// interfaces (GraphicsHost, AudioHost, InputHost): they read its screen,
// scale, settings and rates and report back through those alone.
class App : public GraphicsHost, public AudioHost, public InputHost {
 public:
  App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;
  virtual ~App();

  // The platform (see the class comment); call before Initialize.
  void UsePlatform(plat::Platform& platform);
  plat::Platform* GetPlatform() const { return mPlatform; }
  plat::Clock& GetClock() { return *mClock; }
  plat::WindowSystem& GetWindows() { return *mWindows; }

  // --- the virtual operations, in their slot order ---
  // Numbered start-up steps 1 to 12 (mInitStep tells which one runs).
  virtual void Initialize(void* instance, const char* commandLine);
  virtual void SaveSettings();
  virtual void LoadSettings();
  // Sets the quit flag and saves the settings at once.
  virtual void Quit();
  // The main loop; returns when the quit flag is set.
  virtual void Run();
  virtual void CreateAppWindow();
  virtual void RegisterWindowClass();
  // One update: hover check, service updates, GadgetManager::Update.
  virtual void Update();
  virtual void BeginDraw();
  virtual void Draw();
  virtual void EndDraw();
  virtual void CreateGraphics();
  virtual void CreateSound();
  virtual void CreateMusic();
  virtual void CreateInput();
  virtual void CreateExtra();
  // Called by the loader when every asset is in; the base marks loading done.
  virtual void FinishLoad();
  virtual void ShowSplash();
  virtual void SplashDone() {}
  virtual void KeyDown(int32_t key);
  virtual void KeyUp(int32_t key);
  virtual void Char(int32_t character);
  // Mouse events take window coordinates.
  virtual void MouseDown(int32_t x, int32_t y, int32_t button);
  virtual void ReleaseMouse();
  virtual void MouseUp(int32_t x, int32_t y, int32_t button);
  virtual void MouseMove(int32_t x, int32_t y);
  virtual void MouseDrag(int32_t x, int32_t y);
  virtual void MouseWheel(int32_t delta);
  // Hover and cursor follow gadgets added or removed under a still mouse.
  virtual void RefreshMouse();
  // Called by Graphics after a device reset.
  virtual void DeviceRestored() {}
  virtual void SetCursor(plat::CursorHandle cursor);
  virtual void ClearBusy() { mBusyCount = 0; }
  virtual void PushBusy(bool up);
  virtual void ReapplyVirtualResolution();
  virtual void SetVirtualResolution(int32_t width, int32_t height);
  virtual void Activate(bool active);
  virtual void SetCommandLine(const char* text);
  // Sees every message first; true stops its handling.
  virtual bool MessageHook(plat::WindowHandle window, const plat::Message& message);
  virtual String GetInitStep();

  // --- further operations ---
  // Alt+Enter and the options menu.
  void ToggleFullscreen(bool full);
  // Parses a GUID in registry form into mGuid; a message box on failure.
  void SetGuid(const char* text);
  // The window procedure: one message, as the window system delivered it.
  void WindowProc(const plat::Message& message);

  // The loop in steps (Run = BeginLoop, then RunPass until it returns false).
  void BeginLoop();
  [[nodiscard]] bool RunPass();

  // --- the host interfaces of the services ---
  int32_t ScreenWidth() const override { return mScreenWidth; }
  int32_t ScreenHeight() const override { return mScreenHeight; }
  float ScreenScaleX() const override { return mScaleX; }
  float ScreenScaleY() const override { return mScaleY; }
  RegistrySettings* SettingsStore() const override { return mRegistry; }
  float CacheVersion() const override { return MeshCacheVersion; }
  int32_t UpdateRate() const override { return mUpdateRate; }
  bool MouseButtonHeld(int32_t button) const override;
  plat::InputSystem* InputBackend() const override;
  plat::AudioOutputMode AudioMode() const override;
  // After a device reset: the virtual resolution again, then DeviceRestored.
  void GraphicsRestored() override;

  // Logical position of a window position (x / mScaleX, truncated), float32.
  int32_t LogicalX(int32_t windowX) const;
  int32_t LogicalY(int32_t windowY) const;
  // The text after the first '-' of the kept command line (an extra texture
  // folder and whatever follows it), or null when there is none.
  const char* CommandLineOption() const;
  // Whether loading was marked complete by FinishLoad.
  bool LoadingComplete() const { return mLoadComplete; }

 protected:
  // Whether a frame can be drawn at all (the graphics device exists). Tests
  // without a device override it to see the draw schedule.
  virtual bool DrawTargetReady() const { return mGraphics != nullptr; }

 public:
  // --- fields, in declaration order; cooperating classes use them directly ---
  void* mInstance = nullptr;                  // the program instance (opaque)
  plat::WindowHandle mWindow = 0;             // the main window, 0 before CreateAppWindow
  plat::WindowHandle mWindowUnderCursor = 0;  // our window under the cursor at the last update
  plat::ClientRect mClientRect;               // client area, screen coordinates
  const char* mTitle = nullptr;               // window and product title; static text
  String mVersion;                            // version text; empty in the base
  float MeshCacheVersion = 0.0f;              // vertex-cache file version
  Guid mGuid;                                 // the program's identity
  RegistrySettings* mRegistry = nullptr;      // owned
  char mKeyName[256] = {};                    // key name below "SOFTWARE\"
  bool mFullscreen = false;                   // full screen (true) or windowed
  bool mQuit = false;                         // ends the main loop
  bool mActive = true;                        // the application is the active one
  int32_t mScreenWidth = 640;                 // real back-buffer and window size
  int32_t mScreenHeight = 480;
  uint32_t mLastUpdateTick = 0;               // scheduled time of the last update, ms
  int32_t mUpdateInterval = 0;                // 1000 / mUpdateRate, ms
  int32_t mUpdateRate = 100;                  // updates a second
  int32_t mDrawRate = 75;                     // draws a second
  Graphics* mGraphics = nullptr;              // owned
  SoundManager* mSound = nullptr;             // owned
  MusicManager* mMusic = nullptr;             // owned
  InputManager* mInput = nullptr;             // owned
  GadgetManager* mGadgets = nullptr;          // owned
  AppExtra* mExtra = nullptr;                 // owned; none in the base
  Gadget* mCapturedGadget = nullptr;          // got the last mouse-down, until the button is up
  int32_t mUpdateCount = 0;                   // updates run since start
  int32_t mHeldButtons = 0;                   // buttons held while the mouse is captured
  int32_t mFrameCount = 0;                    // frames drawn since the last FPS step
  char mFpsText[20] = {};                     // frames of the last second, decimal
  bool mShowFps = false;                      // whether mFpsText is refreshed
  bool mAltEnterLatch = false;                // set by Alt+Enter, cleared on a system key release
  MouseInterceptor* mInterceptor = nullptr;   // receives every mouse event while set; not owned
  std::unique_ptr<char[]> mCommandLine;       // copy of the command line; null when none
  int32_t mMouseX = 0;                        // last mouse position, logical screen
  int32_t mMouseY = 0;
  int32_t mPrevMouseX = 0;                    // the logical position before the last move
  int32_t mPrevMouseY = 0;
  bool mLeftDown = false;                     // mouse buttons held (0, 1, 2)
  bool mRightDown = false;
  bool mMiddleDown = false;
  plat::CursorHandle mCursor;                 // shown at the next cursor request
  plat::CursorHandle mArrowCursor;            // the four system cursors
  plat::CursorHandle mWaitCursor;
  plat::CursorHandle mHandCursor;
  plat::CursorHandle mIBeamCursor;
  int32_t mBusyCount = 0;                     // > 0: every cursor request shows the wait cursor
  int32_t mVirtualWidth = 0;                  // the logical screen size
  int32_t mVirtualHeight = 0;
  float mScaleX = 1.0f;                       // real size / logical size, per axis
  float mScaleY = 1.0f;
  uint32_t mStartTick = 0;                    // tick count at construction, ms
  const char* mInitStep = "(none)";           // current start-up step; static text
  const char* mCurrentObject = "App";         // object being updated, drawn or handling input
  const char* mCurrentOperation = "Startup";  // what the loop is doing

 private:
  void SetHeldFlag(int32_t button, bool held);
  void UpdateHover(int32_t logicalX, int32_t logicalY);
  // The hover change and Gadget::MouseMove of a move to the stored position.
  void HoverAndMove();
  // World transform to identity and the view frustum rebuilt, before every
  // update and drawn frame.
  void ResetWorldAndFrustum();
  void DrawFrame();

  plat::Platform* mPlatform = nullptr;  // the backends; not owned
  plat::Clock* mClock = nullptr;        // the platform's time source
  plat::WindowSystem* mWindows = nullptr;  // the platform's window and messages
  bool mLoadComplete = false;     // FinishLoad ran
  // Main-loop state (kept between passes so the loop can be stepped).
  int32_t mDrawInterval = 0;      // 1000 / mDrawRate, ms, fixed when the loop starts
  uint32_t mLastDrawTick = 0;     // when the last draw check that was due ended, ms
  int32_t mUpdatesSinceCheck = 0; // updates since the last draw check
  uint32_t mNextFpsTick = 0;      // next once-a-second FPS step, ms
  bool mLoopDone = false;         // the quit flag ended the loop
};

// The App the crash reporter reads its texts from (the last one built).
App* CurrentApp();

// Called by every App constructor as its first step, with the new App. The
// crash reporter, which sits above the App, hands its installer here when it
// is built, so that the fault handlers are in place before the App starts
// anything. Null (the default) calls nothing.
using AppCreatedHook = void (*)(App& app);
void SetAppCreatedHook(AppCreatedHook hook);
