#pragma once
// BallShard: a flying piece of a broken ball (a shell half or the rodent
// alone), made three at a time by Ball::Shatter and Ball::SplitIntoThree
// and kept in the board's extra balls. It fades out over about 134
// updates, then breaks and the board deletes it. Its physics runs every
// fifth update with five times the ball's step; it runs no triggers, timers
// or sounds.

#include "game/core/Ball.h"

#include <cstdint>

class BallShard : public Ball {
 public:
  // A Ball that keeps no contact records and falls with the gravity of
  // level 5 at the body's default radius.
  explicit BallShard(Board* board);
  ~BallShard() override;

  void Update() override;
  // The rodent piece tumbles with its roll; a shell half is drawn back
  // faces first, as a whole ball's shell is.
  void Draw(Graphics* graphics) override;

  int32_t mStepCounter = 5;  // updates since the last physics step; above 4 a step runs
};
