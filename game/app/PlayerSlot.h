#pragma once
// PlayerSlot: one player of the game. GameApp holds four (player numbers 0
// to 3) for its whole life; the session resets their tournament values when
// it is built, and boards and overlays read and write the race fields.

#include "engine/util/String.h"

#include <cstdint>

class Ball;

class PlayerSlot {
 public:
  explicit PlayerSlot(int32_t playerNumber = 0);
  PlayerSlot(const PlayerSlot&) = delete;
  PlayerSlot& operator=(const PlayerSlot&) = delete;
  virtual ~PlayerSlot();

  bool mActive = false;          // set by the menus for the players they start
  bool mControlBlocked = false;  // the board ignores this player's input while set
  bool mFinished = false;        // this player's race is over
  bool mOff = true;              // takes no part in the current game
  Ball* mBall = nullptr;         // the player's ball on the board in play; not owned
  int32_t mPlayerNumber = 0;     // 0..3, fixed by GameApp
  float mScore = 0.0f;           // tournament score
  int32_t mTimePool = 0;         // game time units left for the tournament
  int32_t mTimeToAdd = 0;        // time units poured into the pool when the race starts
  bool mWon = false;             // won the current party race
  int32_t mBrokenBalls = 0;      // balls broken in the tournament
  int32_t mHits = 0;             // bumps taken
  int32_t mFinishState = 0;      // race-end state of the board
  int32_t mFinishCounter = 0;    // the wait of finish state 2, updates
  int32_t mRacesFinished = 0;    // races completed before the one in play
  String mNemesis;               // title of the race in play
};
