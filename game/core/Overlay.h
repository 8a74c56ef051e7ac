#pragma once
// Overlay: a screen object over the race (the race-time and extra-time
// counters, the race-complete score count, the time-out summary, the
// time-trial result and the banners that close a party race or an arena
// round). The board keeps its overlays in mOverlays (which own them), steps
// them every update and draws them after the clock. While an overlay
// blocks, it holds one unit of the board's mBlockingCount: the start
// countdown waits, and a finished player stays in FinishState 4.
//
// The base step counts the frame and releases the hold once the frame
// passes mDuration. An overlay that sets mFinished is removed and deleted
// by the board; the others stay until the race ends.

#include "engine/util/Color.h"

#include <cstdint>
#include <memory>

class Board;
class Font;
class GameApp;
class Graphics;
class PlayerSlot;
class Sprite;

class Overlay {
 public:
  static constexpr int32_t kCountStep = 125;  // a counted value rises this much per update

  // Takes one unit of the board's blocking count.
  Overlay(Board* board, PlayerSlot* player);
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;
  // Gives back the hold if it still has it.
  virtual ~Overlay();

  // The base step.
  virtual void Update();
  virtual void Draw(Graphics* graphics) {}

  // The hold given back (the count never goes below 0).
  void Release();

 protected:
  // A confirm of any controller slot: the first slot whose latch is clear
  // and that has a button down gets latched (50) and counts; at most one.
  bool AnyPress();
  // GameApp's "blueblot.png" stretched over the panel, at the alpha.
  void DrawPanel(float alpha);
  // The yellow band at (band, 35), 800 by 50, and the headline in font 28
  // centred at (x, y).
  void DrawHeadline(float band, const char* text, int32_t x, int32_t y);
  // A time as "%d" seconds right-aligned at (right, y) in font 28 and
  // ".%.1d" tenths at (right, y + 20) in font 14.
  void DrawCountedTime(int32_t time, int32_t right, int32_t y, const Color& color);
  // Font 28 text with a (3, 3) shadow, left, right-aligned or centred.
  void Text28(const char* text, int32_t x, int32_t y, const Color& color, int align);
  // A value counted 125 per update, held at its target.
  static int32_t CountUp(int32_t value, int32_t target);

 public:
  Board* mBoard;           // the owner; not owned
  PlayerSlot* mPlayer;     // the player it is about; GameApp's
  GameApp* mGameApp;       // not owned
  int32_t mFrame = 0;      // updates counted
  int32_t mDuration = 0;   // frame after which the hold is given back
  bool mFinished = false;  // the board removes and deletes a finished overlay
  bool mBlocking = true;   // holds one unit of the board's blocking count
};

// A picture loaded while the race runs (the rank and weasel pictures): a
// file that is missing or does not decode gives a log line and no picture,
// never a message box in the middle of the game.
std::unique_ptr<Sprite> LoadRacePicture(GameApp* app, const char* file);

// White text on a black shadow, the overlays' usual colours.
inline const Color kOverlayWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline const Color kOverlayShadow{0.0f, 0.0f, 0.0f, 1.0f};
