#pragma once
// PathBall: a blue ball that steers itself along a path of the level, a
// little ahead of where it is (the machine that releases one gives it the
// path). It belongs to no player; once broken the board deletes it.

#include "game/core/Ball.h"

class Graphics;
class Path;

class PathBall : public Ball {
 public:
  static constexpr float kParameterStep = 0.12f;  // path keys per update
  static constexpr float kPushShare = 0.69f;      // push length, times the push strength

  // Blue, with an opaque blue glow; `path` (the level's, not owned) may be
  // null, and then the ball only rolls.
  PathBall(Board* board, Path* path);
  ~PathBall() override;

  // "Meshes\FunBall" and the glow.
  void Draw(Graphics* graphics) override;
  // Speed limit 4, the ball's step, then while in play a push toward the
  // path's point at the next parameter.
  void Update() override;

  Path* mPath;                  // the path followed; the level's, or null
  float mPathParameter = 0.0f;  // in keys, 0 at the path's first key
};
