#pragma once
// The crash window: a small window of its own, drawn simply, that shows the
// crash report and offers to send it. The crash reporter drives it; this is
// only its look and its input. Layout (W = the client width, 500):
//   the message at (10, 10), W - 20 by 80, black on the window colour;
//   a panel from (10, 80) to (W - 10, 375), red, or blue while sending, with
//   "Error Report:" or "Sending Error Report..." at (12, 92) in white;
//   the report box at (15, 110), W - 30 by 260: white text on dark red, and
//   the status box at the same place: white text on dark blue (one of the
//   two is shown);
//   the send button at (10, 385) and the close button at (W / 2 + 5, 385),
//   each W / 2 - 15 by 30.
// Texts are lines ended by CR LF (or LF); long lines wrap at word breaks
// and the boxes scroll with the mouse wheel and the arrow and page keys.

#include <cstdint>
#include <memory>

namespace plat {

enum class CrashWindowEvent {
  kNone,
  kSend,   // the send button was clicked
  kClose,  // the close button was clicked or the window was closed
};

struct CrashWindowTexts {
  const char* caption = "";     // the window title
  const char* message = "";     // the text above the panel
  const char* report = "";      // the report box's text
  const char* sendLabel = "";   // the send button
  const char* closeLabel = "";  // the close button
};

class CrashWindow {
 public:
  CrashWindow() = default;
  CrashWindow(const CrashWindow&) = delete;
  CrashWindow& operator=(const CrashWindow&) = delete;
  virtual ~CrashWindow() = default;

  // Creates and shows the window; false when no window can be made.
  [[nodiscard]] virtual bool Open(const CrashWindowTexts& texts) = 0;
  // Handles the input that is waiting, waiting at most `waitMs` for some,
  // and redraws; tells the first click or close it saw.
  virtual CrashWindowEvent Pump(uint32_t waitMs) = 0;
  // The blue "sending" look of the panel, or the red one.
  virtual void SetSending(bool sending) = 0;
  // Shows the status box in place of the report box, or the report box.
  virtual void ShowStatusBox(bool shown) = 0;
  virtual void SetStatusText(const char* text) = 0;
  virtual void EnableSend(bool enabled) = 0;
  virtual void Close() = 0;
};

// The window over SDL's video and its software renderer (a crash may have
// come from the graphics driver, so the window does not lean on it).
std::unique_ptr<CrashWindow> CreateSdlCrashWindow();

}  // namespace plat
