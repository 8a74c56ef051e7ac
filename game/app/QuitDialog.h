#pragma once
// QuitDialog: the modal yes/no box "QUIT TO DESKTOP?", and the root of the
// game's other yes/no questions, which differ in their size, their texts
// and what their answers do. Once added a yes/no dialog is the gadget
// manager's modal gadget and holds the keyboard focus.
//
// Answers: a left click on YES or NO; 'Y', or 'N' and Esc (window key
// messages); a fresh confirm press answers the button chosen with the
// direction controls (left YES, right NO), or YES when none is chosen.
// Hovering a button with the mouse drops that keyboard choice.

#include "engine/gui/Gadget.h"
#include "engine/gui/HotspotRegion.h"
#include "engine/util/Rect.h"

#include <cstdint>

class Font;
class GadgetManager;
class GameApp;
class Graphics;

class QuitDialog : public Gadget {
 public:
  // Window key codes the dialog answers to, and the code of "the chosen button".
  static constexpr int32_t kKeyYes = 89;     // 'Y'
  static constexpr int32_t kKeyNo = 78;      // 'N'
  static constexpr int32_t kKeyEscape = 27;
  static constexpr int32_t kKeyChosen = 255;

  // Rectangle (113, 150, 575, 300); YES at (144, 182), NO at (342, 182).
  explicit QuitDialog(GameApp* app);

  // Hover drops the keyboard choice; with the focus a confirm answers;
  // left and right on any controller but the mouse choose YES or NO.
  void Update() override;
  void Draw(Graphics* graphics) override;
  void MouseDown(int32_t x, int32_t y, int32_t button) override;
  void KeyDown(int32_t key) override;
  // Lists its children, becomes the modal gadget and takes the focus.
  void OnAdded(GadgetManager* manager) override;

  // Quits the program (the loop ends at the end of this pass).
  virtual void OnYes();
  // Closes the dialog.
  virtual void OnNo();

 protected:
  // A yes/no dialog of another size; the buttons' mouse regions sit at
  // (144, buttonY) and (342, buttonY) inside it.
  QuitDialog(GameApp* app, const Rect& rect, float buttonY);

  // The title centred in its band (the frame and band are drawn already).
  virtual const char* Title() const { return "QUIT TO DESKTOP?"; }
  // Draws the question's lines; returns the y of the button row.
  virtual int32_t DrawBody(Font* font, int32_t lineHeight);

  // Lines one under the other from (x, y), `step` apart, white with a black
  // shadow of (shadow, shadow); returns the y of the last line.
  int32_t DrawLines(Font* font, const char* const* lines, int32_t count, int32_t x, int32_t y,
                    int32_t step, int32_t shadow);
  // The body of the tournament warnings (abort, roll back): the warning's
  // lines in the small font, then "ARE YOU SURE THIS IS WHAT YOU WANT TO
  // DO?"; returns the y of the button row.
  int32_t DrawWarning(const char* const* lines, int32_t count, int32_t lineHeight);

 public:
  GameApp* mGameApp;                    // the game application; not owned
  HotspotRegion mYes;                   // relative to the dialog; listed in mRegions
  HotspotRegion mNo;                    // relative to the dialog; listed in mRegions
  HotspotRegion* mChosen = nullptr;     // &mYes or &mNo chosen by the direction controls; none at first
};
