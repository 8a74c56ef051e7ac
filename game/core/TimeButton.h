#pragma once
// TimeButton: a floor button of the Up race. The first time a ball hits
// its "N:EXTRATIME" group it sinks 20 units with a buzz and stays down for
// the rest of the race; the board grants the extra time.
//
// An instance of the board's button template with a collision built from
// it; the pose is a translation.

#include "engine/mesh/MeshWorld.h"
#include "engine/util/Vec3.h"

class Board;
class MeshCollision;

class TimeButton : public MeshWorld {
 public:
  static constexpr float kSink = 20.0f;  // units the pressed button sinks

  TimeButton(Board* board, const Vec3& position, MeshWorld* source);
  // The collision is the board's (its entity collisions).
  ~TimeButton() override;

  // Sinks the button with its buzz; nothing once it was pressed.
  void Press();
  // The pose when moved; always true.
  bool Update() override;

  Board* mBoard;                        // owner; not owned
  Vec3 mPosition;                       // the spot's position, 20 lower once pressed
  MeshCollision* mCollision = nullptr;  // built from the button; owned by the board
  bool mPressed = false;
  bool mDirty = true;                   // the pose must be rebuilt
};
