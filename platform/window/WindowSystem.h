#pragma once
// The App's window seam: the one main window, the messages it receives, the
// cursors and the mouse capture. The program uses SdlWindowSystem (SDL2);
// tests and the headless harness use ScriptedWindowSystem, which plays back
// messages a test posts and records what the App asked of the window.
//
// Messages carry the meaning the App's window procedure gives them: key
// messages hold Windows virtual-key codes (Esc 27, Enter 13, letters as
// upper-case codes, ...), mouse messages signed client coordinates, buttons
// are 0 left, 1 right, 2 middle, wheel deltas are 120 per notch.

#include <cstdint>

namespace plat {

// A window's identity; 0 is "no window".
using WindowHandle = uint32_t;

// Cursor handles are small numbers that stay valid before and after the
// window system starts, so the App can load its cursors at construction.
enum class CursorKind : uint32_t { None = 0, Arrow, Wait, Hand, IBeam, Blank };
using CursorHandle = CursorKind;

// The handle of a system cursor (arrow, wait, hand, I-beam) or the blank one.
inline CursorHandle LoadSystemCursor(CursorKind kind) { return kind; }

enum class MessageKind : uint8_t {
  Move,        // the window moved
  Size,        // the window changed size
  Close,       // the user asked to close the window
  Activate,    // application activation; param 1 active, 0 inactive
  KeyDown,     // param: virtual-key code (repeats arrive as further downs)
  KeyUp,       // param: virtual-key code
  Char,        // param: character code (0..255)
  SysKeyDown,  // a key pressed while Alt is held (or Alt itself); param: code
  SysKeyUp,    // a key released while Alt is held (or Alt itself)
  MouseMove,   // x, y
  ButtonDown,  // x, y; param: MouseButton
  ButtonUp,    // x, y; param: MouseButton
  MouseWheel,  // param: signed delta, 120 per notch away from the user
};

// The mouse buttons, as the button messages, the App and the gadgets number
// them.
enum MouseButton : int32_t { kMouseLeft = 0, kMouseRight = 1, kMouseMiddle = 2 };
constexpr int32_t kMouseButtonCount = 3;

struct Message {
  MessageKind kind = MessageKind::MouseMove;
  WindowHandle window = 0;  // the window the message is for
  int32_t param = 0;        // see MessageKind
  int32_t x = 0;            // mouse messages: client x, may be negative
  int32_t y = 0;            // mouse messages: client y, may be negative
};

// Left, top, right, bottom in screen coordinates.
struct ClientRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

class WindowSystem {
 public:
  WindowSystem() = default;
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;
  virtual ~WindowSystem() = default;

  // Creates the main window (destroying an existing one first) with a client
  // area of width by height. Full screen: placed at (1, 1), then moved to
  // (0, 0). Windowed: a framed window created at (63, 63), then moved to
  // (64, 64). Returns 0 when no window could be made.
  virtual WindowHandle CreateMainWindow(const char* title, int32_t width,
                                        int32_t height, bool fullscreen) = 0;
  virtual void DestroyMainWindow() = 0;
  virtual WindowHandle MainWindow() const = 0;

  // Switches the main window between full screen and windowed and shows it
  // at (x, y) with a client area of width by height.
  virtual void SetMainWindowMode(bool fullscreen, int32_t x, int32_t y,
                                 int32_t width, int32_t height) = 0;
  virtual ClientRect GetClientRect() const = 0;

  // Removes the next waiting message into `out`; false when none waits.
  virtual bool PeekMessage(Message& out) = 0;

  // The top-level window of this program under the cursor, or 0.
  virtual WindowHandle WindowUnderCursor() = 0;

  // Mouse capture: while on, mouse messages keep coming when the cursor is
  // outside the window.
  virtual void SetCapture(bool on) = 0;

  // Makes `cursor` the one shown over the window.
  virtual void ShowCursor(CursorHandle cursor) = 0;
};

}  // namespace plat
