#pragma once
// Judge: one of the judges of the Expert race who sit hidden below a jump.
// Alerted, a judge waits 100 to 149 updates, pops up with a pop (its depth
// shrinking by a fifth per update from 400) and bobs there, holding up a
// score card. The board's "E:SCORE<n>" groups set the score on every
// judge: each shows n give or take one, sometimes with a half added or
// taken, never below 0 nor above 10.
//
// An empty world (no shadow, no collision) that draws its board's judge
// model and the card text in "fonts\showcardgothic28". The board keeps
// its judges in a list of its own; they join the active list when alerted.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/Vec3.h"

#include <cstdint>

class Board;
class Mesh;

class Judge : public MeshWorld {
 public:
  static constexpr int32_t kHiddenDepth = 400;
  static constexpr int32_t kCardSize = 8;  // card text bytes, the terminator included

  Judge(Board* board, float x, float y, float z);
  ~Judge() override;

  // The judge wakes (and joins the active list unless it is on it).
  void Alert();
  // The card for a score of n, with the judge's own disagreement.
  void ShowScore(int32_t n);
  // The wait, the pop-up and the bob; always true.
  bool Update() override;
  // The model and the card.
  void Draw(bool top, int mode) override;

  Board* mBoard;                // owner; not owned
  Mesh* mModel = nullptr;       // the board's judge model; not owned; may be none
  Vec3 mPosition;               // the spot's position
  float mTurn;                  // degrees, +-Random(10); the judge faces 290 + turn
  float mBob;                   // degrees, Random(360) at construction
  char mCard[kCardSize] = {};   // the score shown
  int32_t mHalfWidth = 0;       // half the card text's width in the font
  bool mIdle = true;            // until alerted
  int32_t mDepth = kHiddenDepth;  // drawn this far below its place
  int32_t mTimer;               // updates of waiting left once alerted
};
