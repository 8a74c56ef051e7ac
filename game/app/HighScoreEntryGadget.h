#pragma once
// HighScoreEntryGadget: the screen that asks a player whose tournament score
// enters the high-score table for a name. It takes the keyboard focus when
// added; typed keys build the name (capitals, at most twelve characters, only
// characters the menu font can draw), Backspace removes the last one, Enter
// or a click of OKAY inserts the entry, saves "DATA\HS.CFG" and opens the
// table, Esc or a click of CANCEL opens the table without an entry. Any
// mouse button works on the two buttons, from the first update on (also
// before they are drawn). The song "HIGH SCORES" plays on the race music
// player meanwhile.
//
// Made by OpenHighScoreScreen (below); it kills itself on the way out and is
// never reused.

#include "engine/gui/Gadget.h"
#include "engine/gui/HotspotRegion.h"
#include "engine/util/Blinker.h"

#include <cstdint>

class GameApp;
class GadgetManager;
class Graphics;
class PlayerSlot;

class HighScoreEntryGadget : public Gadget {
 public:
  static constexpr int32_t kMaxNameLength = 12;  // characters of a name
  static constexpr int32_t kKeyBackspace = 8;    // window key codes
  static constexpr int32_t kKeyEnter = 13;
  static constexpr int32_t kKeyEscape = 27;

  // Object name "High Score Entry", rectangle (0, 0, 800, 600). The player's
  // score is entered truncated; the slot is not owned.
  HighScoreEntryGadget(GameApp* app, PlayerSlot* player);
  ~HighScoreEntryGadget() override;

  void Update() override;
  void Draw(Graphics* graphics) override;
  // Any button on OKAY accepts, on CANCEL cancels.
  void MouseDown(int32_t x, int32_t y, int32_t button) override;
  // Enter, Esc, Backspace, or a character for the name.
  void KeyDown(int32_t key) override;
  // Takes the keyboard focus.
  void OnAdded(GadgetManager* manager) override;

  // Ends the screen, inserts the name with the player's score, opens the
  // table (from a tournament) and saves the table to "DATA\HS.CFG".
  void Accept();
  // Ends the screen and opens the table; nothing is inserted or saved.
  void Cancel();

  const char* TypedName() const { return mTypedName; }

 private:
  void DrawButton(Graphics* graphics, const HotspotRegion& region, const char* caption);
  // The key press that ended the screen must not also confirm the table
  // that follows it in the next update.
  void LatchControllers();
  void OpenTable();

 public:
  GameApp* mGameApp;               // the game application; not owned
  PlayerSlot* mPlayer;             // whose score is entered; not owned
  float mVeil = 0.0f;              // alpha of the blue panel, 0..0.75
  float mSlide = 800.0f;           // x of the yellow headline band, 800 down to 0
  Blinker mScoreBlinker{75};       // tints the score, period in updates
  Blinker mCursorBlinker{25};      // shows the name cursor, period in updates
  char mTypedName[kMaxNameLength + 1] = {};  // the typed name, NUL-terminated
  HotspotRegion mOkayRegion{250.0f, 490.0f, 150.0f, 50.0f};    // OKAY button
  HotspotRegion mCancelRegion{420.0f, 490.0f, 150.0f, 50.0f};  // CANCEL button
};

// The end of a tournament for one player: the name entry when the score
// ranks in the table and the tournament was not rolled back (disqualified),
// else the table (from a tournament) straight away. The new screen is added
// to the gadget manager. Boards and the time-out overlay make this choice.
void OpenHighScoreScreen(GameApp* app, PlayerSlot* player, bool disqualified);
