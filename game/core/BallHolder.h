#pragma once
// BallHolder: anything that keeps a pointer to a ball the board may delete
// (machines with ball-contact records, triggers that carry a ball, overlays
// and screens that follow one). A holder registers with its board
// (Board::AddBallHolder) and is told, through ForgetBall, before the board
// deletes any ball, so that it drops every pointer to it; it unregisters
// before it goes away itself.

class Ball;

class BallHolder {
 public:
  BallHolder() = default;
  BallHolder(const BallHolder&) = delete;
  BallHolder& operator=(const BallHolder&) = delete;
  virtual ~BallHolder() = default;

  // The ball is about to be deleted: drop every pointer to it.
  virtual void ForgetBall(Ball* ball) = 0;
};
