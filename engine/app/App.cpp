#include "engine/app/App.h"

#include "engine/audio/MusicManager.h"
#include "engine/audio/SoundManager.h"
#include "engine/graphics/Graphics.h"
#include "engine/gui/BrandSplash.h"
#include "engine/gui/Gadget.h"
#include "engine/gui/GadgetManager.h"
#include "engine/gui/MouseInterceptor.h"
#include "engine/input/InputManager.h"
#include "engine/util/RegistrySettings.h"
#include "platform/backend/Platform.h"
#include "platform/clock/Clock.h"
#include "platform/window/MessageBox.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

App* gCurrentApp = nullptr;  // the App the crash reporter reads; not owned
AppCreatedHook gAppCreatedHook = nullptr;  // run by every App constructor

constexpr int32_t kUpdateEarlyMs = 5;      // an update or draw is due this early
constexpr int32_t kUpdatesPerDrawCheck = 10;  // the 10th due update forces a draw check
constexpr int32_t kMaxLagMs = 1000;        // the schedule never lags the clock further
constexpr uint32_t kFpsStepMs = 1000;      // the FPS text is refreshed this often
constexpr uint32_t kIdleSleepMs = 1;       // sleep of a pass with nothing due
constexpr int32_t kVkReturn = 13;          // Enter, as a virtual-key code
constexpr int32_t kDefaultScreenWidth = 640;
constexpr int32_t kDefaultScreenHeight = 480;
constexpr int32_t kMaxScreenSide = 16384;  // larger stored sizes are not believed

// Step texts stay valid for the whole run: the crash report reads them.
const char* const kInitSteps[] = {
    "App::Initialize(0)",  "App::Initialize(1)",  "App::Initialize(2)",
    "App::Initialize(3)",  "App::Initialize(4)",  "App::Initialize(5)",
    "App::Initialize(6)",  "App::Initialize(7)",  "App::Initialize(8)",
    "App::Initialize(9)",  "App::Initialize(10)", "App::Initialize(11)",
    "App::Initialize(12)",
};

// Truncates a float toward zero into int32, holding it to the int32 range.
int32_t TruncToInt(float value) {
  if (!(value == value)) return 0;  // NaN
  if (value >= 2147483520.0f) return INT32_MAX;
  if (value <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// Relative coordinate of a logical position inside a gadget.
int32_t Relative(int32_t logical, float origin) {
  return TruncToInt(std::trunc(static_cast<float>(logical) - origin));
}

}  // namespace

App* CurrentApp() { return gCurrentApp; }

void SetAppCreatedHook(AppCreatedHook hook) { gAppCreatedHook = hook; }

// ---------------------------------------------------------------------------
// Construction and destruction

App::App()
    : mCursor(plat::CursorKind::Arrow),
      mArrowCursor(plat::CursorKind::Arrow),
      mWaitCursor(plat::CursorKind::Wait),
      mHandCursor(plat::CursorKind::Hand),
      mIBeamCursor(plat::CursorKind::IBeam) {
  // 1. Crash texts first; the crash reporter's handlers are installed here
  //    (through the hook it handed down) and read this App through
  //    CurrentApp().
  mInitStep = "(none)";
  gCurrentApp = this;
  if (gAppCreatedHook != nullptr) gAppCreatedHook(*this);
  // 2.
  mStartTick = 0;  // set on the platform's clock by UsePlatform
  mCurrentObject = "App";
  mCurrentOperation = "Startup";
  mTitle = nullptr;
  mVersion.Assign("");
  // 3.
  mRegistry = new RegistrySettings();
  // 4. Screen, flags, counters and rates: the member initialisers.
  // 5.
  mGadgets = new GadgetManager(this);
  // 6. The system cursors are handles that stay valid before the window
  //    system starts.
  mArrowCursor = plat::LoadSystemCursor(plat::CursorKind::Arrow);
  mWaitCursor = plat::LoadSystemCursor(plat::CursorKind::Wait);
  mHandCursor = plat::LoadSystemCursor(plat::CursorKind::Hand);
  mIBeamCursor = plat::LoadSystemCursor(plat::CursorKind::IBeam);
  SetVirtualResolution(640, 480);
  mInterceptor = nullptr;
  mCursor = mArrowCursor;
  // 7. No per-thread component start-up is needed on this platform.
}

App::~App() {
  // The gadget manager first (it deletes every gadget still listed), then
  // the services in their order, the window, and last the settings store;
  // the services write their own settings as they go.
  delete mGadgets;
  mGadgets = nullptr;
  mCapturedGadget = nullptr;
  // Graphics, SoundManager, MusicManager and InputManager are deleted here,
  // in that order, each when present.
  delete mGraphics;
  mGraphics = nullptr;
  delete mSound;
  mSound = nullptr;
  delete mMusic;
  mMusic = nullptr;
  delete mInput;
  mInput = nullptr;
  delete mExtra;
  mExtra = nullptr;
  if (mWindow != 0) {
    mWindows->SetCapture(false);
    mWindows->DestroyMainWindow();
    mWindow = 0;
  }
  delete mRegistry;
  mRegistry = nullptr;
  if (gCurrentApp == this) gCurrentApp = nullptr;
}

void App::UsePlatform(plat::Platform& platform) {
  mPlatform = &platform;
  mClock = &platform.GetClock();
  mWindows = &platform.Windows();
  mStartTick = mClock->Ticks();  // run times are measured on the clock in use
}

// ---------------------------------------------------------------------------
// Start-up

void App::Initialize(void* instance, const char* commandLine) {
  mInitStep = kInitSteps[1];
  SetCommandLine(commandLine);
  mInstance = instance;

  mInitStep = kInitSteps[2];
  mRegistry->SetKey(mKeyName);  // the key becomes "SOFTWARE\" + mKeyName

  mInitStep = kInitSteps[3];
  LoadSettings();

  mInitStep = kInitSteps[4];
  RegisterWindowClass();

  mInitStep = kInitSteps[5];
  CreateAppWindow();

  mInitStep = kInitSteps[6];
  CreateGraphics();

  mInitStep = kInitSteps[7];
  CreateInput();

  mInitStep = kInitSteps[8];
  CreateSound();

  mInitStep = kInitSteps[9];
  CreateMusic();

  mInitStep = kInitSteps[10];
  CreateExtra();

  mInitStep = kInitSteps[11];
  if (mGraphics) mGraphics->Initialize(mWindow, mScreenWidth, mScreenHeight, mFullscreen);

  mInitStep = kInitSteps[12];
  if (const char* option = CommandLineOption()) {
    // The option names an extra texture folder searched first.
    if (mGraphics) mGraphics->SetOptionText(option);
  }
  mInitStep = "App::Initialize(Ok)";
}

void App::SaveSettings() {
  mRegistry->Open();
  (void)mRegistry->WriteFlag("Fullscreen", mFullscreen);
  (void)mRegistry->WriteDword("Screen Width", static_cast<uint32_t>(mScreenWidth));
  (void)mRegistry->WriteDword("Screen Height", static_cast<uint32_t>(mScreenHeight));
  mRegistry->Close();
}

void App::LoadSettings() {
  // Each value only when present; one that cannot be read gives false or 0.
  mRegistry->Open();
  mFullscreen = mRegistry->GetFlag("Fullscreen", mFullscreen, false);
  mScreenWidth = static_cast<int32_t>(
      mRegistry->GetDword("Screen Width", static_cast<uint32_t>(mScreenWidth), 0));
  mScreenHeight = static_cast<int32_t>(
      mRegistry->GetDword("Screen Height", static_cast<uint32_t>(mScreenHeight), 0));
  mRegistry->Close();
  // The settings file is outside input: a size of 0 (also what a value that
  // cannot be read gives) would make the mouse scale divide by zero and the
  // window empty, so sizes that are not positive or not plausible fall back
  // to 640 by 480.
  if (mScreenWidth <= 0 || mScreenHeight <= 0 || mScreenWidth > kMaxScreenSide ||
      mScreenHeight > kMaxScreenSide) {
    mScreenWidth = kDefaultScreenWidth;
    mScreenHeight = kDefaultScreenHeight;
  }
}

void App::Quit() {
  mQuit = true;
  SaveSettings();
}

void App::RegisterWindowClass() {
  // The window system knows one kind of main window ("VantorWindow"); every
  // press of a double click is delivered as a press.
}

void App::CreateAppWindow() {
  if (mWindow != 0) mWindows->DestroyMainWindow();
  mWindow = mWindows->CreateMainWindow(mTitle, mScreenWidth, mScreenHeight, mFullscreen);
  mClientRect = mWindows->GetClientRect();
}

void App::CreateGraphics() {
  mGraphics = new Graphics(this);
  if (mPlatform != nullptr) mGraphics->SetRenderSystem(mPlatform->CreateRenderSystem());
}
void App::CreateSound() { mSound = new SoundManager(this); }
void App::CreateMusic() { mMusic = new MusicManager(this); }
void App::CreateInput() { mInput = new InputManager(this); }
void App::CreateExtra() { mExtra = nullptr; }

void App::FinishLoad() { mLoadComplete = true; }

void App::ShowSplash() { mGadgets->AddGadget(new BrandSplash(this)); }

void App::SetCommandLine(const char* text) {
  mCommandLine.reset();
  if (text == nullptr) return;
  const size_t length = std::strlen(text);
  mCommandLine = std::make_unique<char[]>(length + 1);
  std::memcpy(mCommandLine.get(), text, length + 1);
}

String App::GetInitStep() { return String(mInitStep); }

const char* App::CommandLineOption() const {
  if (mCommandLine == nullptr) return nullptr;
  const char* dash = std::strchr(mCommandLine.get(), '-');
  return dash != nullptr ? dash + 1 : nullptr;
}

// ---------------------------------------------------------------------------
// GUID

namespace {

bool ParseHex(const char* text, int digits, uint64_t& out) {
  out = 0;
  for (int i = 0; i < digits; ++i) {
    const char c = text[i];
    int value = 0;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    else return false;
    out = (out << 4) | static_cast<uint64_t>(value);
  }
  return true;
}

// Parses "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
bool ParseGuid(const char* text, Guid& guid) {
  if (std::strlen(text) != 38 || text[0] != '{' || text[37] != '}') return false;
  if (text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-') return false;
  uint64_t v = 0;
  Guid parsed;
  if (!ParseHex(text + 1, 8, v)) return false;
  parsed.data1 = static_cast<uint32_t>(v);
  if (!ParseHex(text + 10, 4, v)) return false;
  parsed.data2 = static_cast<uint16_t>(v);
  if (!ParseHex(text + 15, 4, v)) return false;
  parsed.data3 = static_cast<uint16_t>(v);
  const int bytePositions[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (int i = 0; i < 8; ++i) {
    if (!ParseHex(text + bytePositions[i], 2, v)) return false;
    parsed.data4[i] = static_cast<uint8_t>(v);
  }
  guid = parsed;
  return true;
}

}  // namespace

void App::SetGuid(const char* text) {
  const char* failure = nullptr;
  if (text == nullptr) {
    failure = "E_INVALIDARG";
  } else if (!ParseGuid(text, mGuid)) {
    failure = "CO_E_CLASSSTRING";
  }
  if (failure == nullptr) return;
  char message[128];
  std::snprintf(message, sizeof(message), "Could not generate GUID : %s", failure);
  plat::ShowMessageBox("GUID Error", message);
}

// ---------------------------------------------------------------------------
// Window

void App::ToggleFullscreen(bool full) {
  mFullscreen = full;
  // A failed reset ends the program.
  if (mGraphics) mGraphics->Reset(mWindow, mScreenWidth, mScreenHeight, mFullscreen);
  ReapplyVirtualResolution();
  if (mFullscreen) {
    mWindows->SetMainWindowMode(true, 0, 0, mScreenWidth, mScreenHeight);
  } else {
    mWindows->SetMainWindowMode(false, 63, 63, mScreenWidth, mScreenHeight);
    if (mGraphics) mGraphics->Reset(mWindow, mScreenWidth, mScreenHeight, mFullscreen);
  }
  mClientRect = mWindows->GetClientRect();
  ReleaseMouse();
}

bool App::MessageHook(plat::WindowHandle window, const plat::Message& message) {
  return false;
}

void App::WindowProc(const plat::Message& message) {
  if (MessageHook(message.window, message)) return;
  using plat::MessageKind;
  switch (message.kind) {
    case MessageKind::Move:
    case MessageKind::Size:
      mClientRect = mWindows->GetClientRect();
      break;
    case MessageKind::Close:
      // The window itself stays until the App is destroyed.
      mQuit = true;
      break;
    case MessageKind::Activate:
      if (mQuit) break;
      if (message.window == mWindow) {
        mActive = message.param != 0;
        // In full screen, becoming active resets the graphics device.
        if (mFullscreen && mActive && mGraphics) mGraphics->ResetDevice();
        Activate(mActive);
      } else {
        Activate(false);
      }
      break;
    case MessageKind::KeyDown: KeyDown(message.param); break;
    case MessageKind::KeyUp: KeyUp(message.param); break;
    case MessageKind::Char: Char(message.param); break;
    case MessageKind::SysKeyDown:
      if (message.param == kVkReturn && !mAltEnterLatch) {
        ToggleFullscreen(!mFullscreen);
        mAltEnterLatch = true;
      }
      break;
    case MessageKind::SysKeyUp:
      mAltEnterLatch = false;
      break;
    case MessageKind::MouseMove:
      // The system asks for the cursor before every mouse message.
      mWindows->ShowCursor(mCursor);
      if (mHeldButtons > 0) {
        MouseDrag(message.x, message.y);
      } else {
        MouseMove(message.x, message.y);
      }
      break;
    case MessageKind::ButtonDown:
      mWindows->ShowCursor(mCursor);
      MouseDown(message.x, message.y, message.param);
      break;
    case MessageKind::ButtonUp:
      mWindows->ShowCursor(mCursor);
      MouseUp(message.x, message.y, message.param);
      break;
    case MessageKind::MouseWheel:
      MouseWheel(message.param);
      break;
  }
}

void App::Activate(bool active) {
  ReleaseMouse();
  mGadgets->Broadcast(active);
  // The music library's global volume: trunc(music volume × 100) when
  // active, else 0.
  if (mMusic != nullptr) mMusic->ApplyGlobalVolume(active);
}

// ---------------------------------------------------------------------------
// Keyboard: to the keyboard-focus gadget, if any.

void App::KeyDown(int32_t key) {
  if (Gadget* focus = mGadgets->mFocusGadget) focus->KeyDown(key);
}

void App::KeyUp(int32_t key) {
  if (Gadget* focus = mGadgets->mFocusGadget) focus->KeyUp(key);
}

void App::Char(int32_t character) {
  if (Gadget* focus = mGadgets->mFocusGadget) focus->Char(character);
}

// ---------------------------------------------------------------------------
// Mouse. Window coordinates arrive signed (a captured mouse dragged left of
// or above the window gives negative positions) and are scaled to the
// logical screen in float32.

int32_t App::LogicalX(int32_t windowX) const {
  const float scale = mScaleX > 0.0f ? mScaleX : 1.0f;
  return TruncToInt(static_cast<float>(windowX) / scale);
}

int32_t App::LogicalY(int32_t windowY) const {
  const float scale = mScaleY > 0.0f ? mScaleY : 1.0f;
  return TruncToInt(static_cast<float>(windowY) / scale);
}

void App::SetHeldFlag(int32_t button, bool held) {
  switch (button) {
    case plat::kMouseLeft: mLeftDown = held; break;
    case plat::kMouseRight: mRightDown = held; break;
    case plat::kMouseMiddle: mMiddleDown = held; break;
    default: break;
  }
}

void App::MouseDown(int32_t x, int32_t y, int32_t button) {
  ++mHeldButtons;
  mWindows->SetCapture(true);
  SetHeldFlag(button, true);
  mMouseX = LogicalX(x);
  mMouseY = LogicalY(y);
  if (mInterceptor != nullptr) {
    mCurrentOperation = "MouseDown";
    mCurrentObject = "Mouse Interceptor";
    mInterceptor->MouseDown(x, y, button);
    return;
  }
  mCapturedGadget = mGadgets->GadgetAt(static_cast<float>(mMouseX), static_cast<float>(mMouseY));
  Gadget* gadget = mCapturedGadget;
  if (gadget == nullptr) return;
  mCurrentOperation = "MouseDown";
  mCurrentObject = gadget->mName;
  gadget->SetHeld(button, true);
  gadget->MouseDown(Relative(mMouseX, gadget->mX), Relative(mMouseY, gadget->mY), button);
}

void App::MouseUp(int32_t x, int32_t y, int32_t button) {
  --mHeldButtons;
  if (mHeldButtons <= 0) {
    mHeldButtons = 0;
    mWindows->SetCapture(false);
  }
  if (mInterceptor != nullptr) {
    mCurrentOperation = "MouseUp";
    mCurrentObject = "Mouse Interceptor";
    mInterceptor->MouseUp();
    mCapturedGadget = nullptr;
    // The button is up, so its held flag goes too: left set, the mouse
    // controller would report a button held after every slider drag.
    SetHeldFlag(button, false);
    return;
  }
  Gadget* gadget = mCapturedGadget;
  if (gadget != nullptr && mGadgets->IsListed(gadget)) {
    mCurrentOperation = "MouseUp";
    mCurrentObject = gadget->mName;
    gadget->SetHeld(button, false);
    gadget->MouseUp(Relative(LogicalX(x), gadget->mX), Relative(LogicalY(y), gadget->mY),
                    button);
  }
  mCapturedGadget = nullptr;
  SetHeldFlag(button, false);
}

void App::ReleaseMouse() {
  const int32_t before = mHeldButtons;
  --mHeldButtons;
  if (before == 1 || mHeldButtons < 0) {
    mHeldButtons = 0;
    mWindows->SetCapture(false);
  }
  mCapturedGadget = nullptr;
  mLeftDown = false;
  mRightDown = false;
  mMiddleDown = false;
  if (mInterceptor != nullptr) {
    mCurrentOperation = "MouseUp";
    mCurrentObject = "Mouse Interceptor";
    mInterceptor->MouseUp();
  }
}

void App::UpdateHover(int32_t logicalX, int32_t logicalY) {
  Gadget* now = mGadgets->GadgetAt(static_cast<float>(logicalX), static_cast<float>(logicalY));
  Gadget* before = mGadgets->mHoverGadget;
  if (now == before) return;
  mGadgets->mHoverGadget = now;
  if (before != nullptr) before->MouseLeave();
  if (now != nullptr) now->MouseEnter();
}

void App::MouseMove(int32_t x, int32_t y) {
  mPrevMouseX = mMouseX;
  mPrevMouseY = mMouseY;
  mMouseX = LogicalX(x);
  mMouseY = LogicalY(y);
  if (mInterceptor != nullptr) {
    mInterceptor->MouseMove(x, y);
    return;
  }
  HoverAndMove();
}

void App::MouseDrag(int32_t x, int32_t y) {
  mPrevMouseX = mMouseX;
  mPrevMouseY = mMouseY;
  mMouseX = LogicalX(x);
  mMouseY = LogicalY(y);
  if (mInterceptor != nullptr) {
    mCurrentOperation = "MouseDrag";
    mCurrentObject = "Mouse Interceptor";
    mInterceptor->MouseDrag(x, y);
    return;
  }
  UpdateHover(mMouseX, mMouseY);
  Gadget* hover = mGadgets->mHoverGadget;
  if (hover == nullptr) return;
  mCurrentOperation = "MouseDrag";
  mCurrentObject = hover->mName;
  const int32_t rx = Relative(mMouseX, hover->mX);
  const int32_t ry = Relative(mMouseY, hover->mY);
  // Read the flags first: a handler may release the mouse.
  const bool held[plat::kMouseButtonCount] = {mLeftDown, mRightDown, mMiddleDown};
  for (int32_t button = 0; button < plat::kMouseButtonCount; ++button) {
    if (held[button]) hover->MouseDrag(rx, ry, button);
  }
}

void App::MouseWheel(int32_t delta) {
  Gadget* gadget = mGadgets->GadgetAt(static_cast<float>(mMouseX), static_cast<float>(mMouseY));
  if (gadget == nullptr) return;
  gadget->MouseWheel(Relative(mMouseX, gadget->mX), Relative(mMouseY, gadget->mY), delta);
}

void App::RefreshMouse() {
  // The hover and cursor of a mouse move at the stored logical position.
  // While an interceptor is set it owns the mouse, and a mouse that did not
  // move has nothing to tell it.
  if (mInterceptor != nullptr) return;
  HoverAndMove();
}

void App::HoverAndMove() {
  UpdateHover(mMouseX, mMouseY);
  Gadget* hover = mGadgets->mHoverGadget;
  if (hover == nullptr) {
    mCursor = mArrowCursor;
    return;
  }
  mCurrentOperation = "MouseMove";
  mCurrentObject = hover->mName;
  hover->MouseMove(Relative(mMouseX, hover->mX), Relative(mMouseY, hover->mY));
}

// ---------------------------------------------------------------------------
// Cursor and logical screen

void App::SetCursor(plat::CursorHandle cursor) {
  mCursor = mBusyCount <= 0 ? cursor : mWaitCursor;
  mWindows->ShowCursor(mCursor);
}

void App::PushBusy(bool up) {
  mBusyCount += up ? 1 : -1;
  if (mBusyCount < 0) mBusyCount = 0;
}

void App::ReapplyVirtualResolution() { SetVirtualResolution(mVirtualWidth, mVirtualHeight); }

plat::InputSystem* App::InputBackend() const {
  return mPlatform != nullptr ? &mPlatform->Input() : nullptr;
}

plat::AudioOutputMode App::AudioMode() const {
  return mPlatform != nullptr ? mPlatform->AudioMode() : plat::AudioOutputMode::Unavailable;
}

void App::GraphicsRestored() {
  ReapplyVirtualResolution();
  DeviceRestored();
}

bool App::MouseButtonHeld(int32_t button) const {
  switch (button) {
    case -1: return mLeftDown || mRightDown || mMiddleDown;
    case plat::kMouseLeft: return mLeftDown;
    case plat::kMouseRight: return mRightDown;
    case plat::kMouseMiddle: return mMiddleDown;
    default: return false;
  }
}

void App::SetVirtualResolution(int32_t width, int32_t height) {
  mVirtualWidth = width;
  mVirtualHeight = height;
  if ((mScreenWidth == -1 && mScreenHeight == -1) || width <= 0 || height <= 0) {
    mScaleX = 1.0f;
    mScaleY = 1.0f;
    return;
  }
  mScaleX = static_cast<float>(mScreenWidth) / static_cast<float>(width);
  mScaleY = static_cast<float>(mScreenHeight) / static_cast<float>(height);
}

// ---------------------------------------------------------------------------
// Update and draw

void App::Update() {
  // 1. The cursor entering or leaving our window ends the hover.
  const plat::WindowHandle under = mWindows->WindowUnderCursor();
  if (under != mWindowUnderCursor) {
    const bool wasInside = mWindow != 0 && mWindowUnderCursor == mWindow;
    const bool isInside = mWindow != 0 && under == mWindow;
    if (wasInside != isInside && mGadgets->mHoverGadget != nullptr) {
      mGadgets->mHoverGadget->MouseLeave();
      mGadgets->mHoverGadget = nullptr;
    }
    mWindowUnderCursor = under;
  }
  // 2. The services, each when it exists, then the extra service.
  if (mSound != nullptr) mSound->Update();
  if (mMusic != nullptr) mMusic->Update();
  if (mInput != nullptr) mInput->Update();
  if (mExtra != nullptr) mExtra->Update();
  // 3.
  mGadgets->Update();
}

void App::BeginDraw() {
  // The per-frame counters, the scene, and the clear to the fog colour.
  if (!mGraphics) return;
  mGraphics->mStateChanges = 0;
  mGraphics->mDraws = 0;
  mGraphics->BeginScene();
  mGraphics->ClearArgb(mGraphics->mFogColor);
}

void App::Draw() { mGadgets->Draw(mGraphics); }

void App::EndDraw() {
  if (mGraphics) mGraphics->EndScene();
}

void App::ResetWorldAndFrustum() {
  // The world transform of the device and of Graphics becomes the identity
  // and the view frustum is rebuilt.
  if (mGraphics) mGraphics->SetWorldMatrix(nullptr);
}

void App::DrawFrame() {
  ++mFrameCount;
  ResetWorldAndFrustum();
  BeginDraw();
  Draw();
  EndDraw();
  // A lost device is reset with the kept presentation parameters and
  // Graphics::RestoreState re-applies the state (which calls
  // ReapplyVirtualResolution and DeviceRestored).
  if (mGraphics) {
    (void)mGraphics->Present();
    ++mGraphics->mFrameCounter;
  }
}

// ---------------------------------------------------------------------------
// The main loop. Every tick comparison is a signed difference, so the 32-bit
// tick wrap changes nothing.

void App::Run() {
  BeginLoop();
  while (RunPass()) {
  }
}

void App::BeginLoop() {
  mDrawInterval = mDrawRate > 0 ? 1000 / mDrawRate : 1000;
  mUpdatesSinceCheck = 0;
  mLoopDone = false;
  const uint32_t now = mClock->Ticks();
  // A schedule that never ran starts at 0 and is normally far behind the
  // clock, so the first pass pulls it to one second behind. Once the clock
  // is past 2^31 ms (about 24.8 days since boot) that 0 reads as far ahead
  // instead and no update would ever come due: a schedule more than a
  // second ahead of the clock starts one second and one interval behind it,
  // which is where the first update of a far-behind schedule leaves it.
  if (plat::TickDiff(now, mLastUpdateTick) < -kMaxLagMs) {
    const int32_t interval = mUpdateRate > 0 ? 1000 / mUpdateRate : 1000;
    mLastUpdateTick = now - static_cast<uint32_t>(kMaxLagMs + interval);
  }
  // The first draw check is due at once, as is the first FPS step.
  mLastDrawTick = now - static_cast<uint32_t>(mDrawInterval);
  mNextFpsTick = now - 1;
}

bool App::RunPass() {
  if (mLoopDone) return false;
  // 1.
  const int32_t interval = mUpdateRate > 0 ? 1000 / mUpdateRate : 1000;
  mUpdateInterval = interval;
  mCurrentOperation = "Background";
  // 2. Once a second.
  const uint32_t fpsTick = mClock->Ticks();
  if (plat::TickDiff(fpsTick, mNextFpsTick) > 0) {
    if (mShowFps) std::snprintf(mFpsText, sizeof(mFpsText), "%d", mFrameCount);
    mFrameCount = 0;
    mNextFpsTick = fpsTick + kFpsStepMs;
  }
  // 3. Every waiting message.
  plat::Message message;
  for (;;) {
    if (mQuit) {
      mLoopDone = true;
      return false;
    }
    if (!mWindows->PeekMessage(message)) break;
    WindowProc(message);
  }
  // 4. An update when due, at most 9 between two draw checks.
  const uint32_t now = mClock->Ticks();
  const bool updateDue = plat::TickDiff(now, mLastUpdateTick) >= interval - kUpdateEarlyMs;
  if (updateDue && ++mUpdatesSinceCheck < kUpdatesPerDrawCheck) {
    ++mUpdateCount;
    mCurrentOperation = "Update";
    ResetWorldAndFrustum();
    Update();
    mLastUpdateTick += static_cast<uint32_t>(interval);
    if (plat::TickDiff(now, mLastUpdateTick) > kMaxLagMs) {
      mLastUpdateTick = now - static_cast<uint32_t>(kMaxLagMs);
    }
  } else {
    // 5. A draw check.
    mUpdatesSinceCheck = 0;
    mCurrentOperation = "Draw";
    const uint32_t drawDueAfter =
        mLastDrawTick + static_cast<uint32_t>(mDrawInterval - kUpdateEarlyMs);
    if (plat::TickDiff(now, drawDueAfter) > 0) {
      if (DrawTargetReady() && (mActive || !mFullscreen)) DrawFrame();
      mLastDrawTick = mClock->Ticks();
    } else if (!updateDue) {
      // Nothing is due: give the processor back for a moment. The schedule
      // is kept by mLastUpdateTick and mLastDrawTick, so it is unchanged.
      mClock->Sleep(kIdleSleepMs);
    }
  }
  // 6.
  if (mQuit) {
    mLoopDone = true;
    return false;
  }
  return true;
}
