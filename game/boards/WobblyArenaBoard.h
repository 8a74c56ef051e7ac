#pragma once
// WobblyArenaBoard: arena 10, "WOBBLY ARENA", the Wobbly arena, with floor
// tiles that tip toward the balls on them (only once the fight runs, not
// during the countdown). Its computer players steer by height, as on the
// Up arena, with a stronger push; its plain colour is a fixed green.

#include "engine/util/Color.h"
#include "game/boards/RumbleBoard.h"

class WobblyArenaBoard : public RumbleBoard {
 public:
  static constexpr int32_t kArenaNumber = 10;
  static constexpr float kPushDivisor = 6.0f;  // a computer push is 1/6 long
  inline static const Color kPlainColor{0.56f, 0.76f, 0.27f, 1.0f};

  // Loads the tile world.
  explicit WobblyArenaBoard(GameApp* app);
  ~WobblyArenaBoard() override;

  // The world "levels\arena-Wobbly" and its collision, the arena start, then the
  // placements.
  void LoadLevel() override;
  // "N:SQUAREWOBBLY" contacts of balls in play, while the fight runs, put
  // the ball on the tile touched; every contact then goes on.
  void OnTrigger(Ball* ball, const GroupContact& contact) override;
  // "WOBBLY1" builds a tile with the tile's own settings; anything else
  // goes to the arena's common placements.
  void CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                          Spot& spot) override;
  // The steering by height for computer players.
  void GetControlVector(Vec3& out, int32_t playerIndex) override;
  // The world's plain material turns the arena's green, then the shared
  // mesh takes the arena's materials.
  void MatchArenaMaterials(MeshWorld* mesh) override;

  MeshWorld* mTileMesh = nullptr;  // "Levels\Level7-Wobbly8", in mMachineMeshes
};
