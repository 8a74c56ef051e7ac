#pragma once
// Dialogs: where message boxes and web links go. The platform object in use
// installs one set for the whole program while it lives: the desktop's
// shows SDL message boxes and starts the browser; the headless and
// recording platforms keep both in a DialogRecorder, never block and never
// start anything. With none installed a message box is only written to
// stderr and a link is not opened.
//
// ShowMessageBox (MessageBox.h) and OpenLink (LinkOpener.h) are the calls
// the rest of the program makes; they go to the dialogs in use.

#include <string>
#include <vector>

namespace plat {

struct MessageBoxRecord {
  std::string caption;
  std::string text;
};

class Dialogs {
 public:
  Dialogs() = default;
  Dialogs(const Dialogs&) = delete;
  Dialogs& operator=(const Dialogs&) = delete;
  virtual ~Dialogs() = default;

  // One message box with an OK button; never null texts.
  virtual void ShowMessageBox(const char* caption, const char* text) = 0;
  // Opens a link already checked by OpenLink; false when it could not be.
  [[nodiscard]] virtual bool OpenLink(const char* link) = 0;
};

// The desktop: an SDL message box that blocks until dismissed (its text on
// stderr too, so it is seen where no display can show it), and xdg-open.
class DesktopDialogs final : public Dialogs {
 public:
  void ShowMessageBox(const char* caption, const char* text) override;
  [[nodiscard]] bool OpenLink(const char* link) override;
};

// Tests and the harness: boxes and links kept in order, nothing shown.
class DialogRecorder final : public Dialogs {
 public:
  void ShowMessageBox(const char* caption, const char* text) override;
  [[nodiscard]] bool OpenLink(const char* link) override;

  std::vector<MessageBoxRecord> mBoxes;  // every box asked for, in order
  std::vector<std::string> mLinks;       // every link asked for, in order
  bool mLinkResult = true;               // what OpenLink answers
};

// Makes `dialogs` the ones in use (not owned; null for none) and returns the
// ones it replaces. The platform object calls this; nothing else does.
Dialogs* InstallDialogs(Dialogs* dialogs);
// The dialogs in use, or null.
Dialogs* DialogsInUse();
// The recorder in use, or null when the dialogs in use do not record.
DialogRecorder* DialogRecorderInUse();

}  // namespace plat
