#pragma once
// WobblyRaceBoard: race 10, "WOBBLY RACE": seven square floor tiles that
// tilt under the balls' weight (some free, some see-saws locked to one
// axis) and one rippling wavy floor. The board loads the seven tile meshes,
// places and tunes each tile and hands the contacts of balls in play to the
// tile or the floor they touched.
// Reaching the race at NORMAL or FRENZIED outside practice opens it in the
// race menus.

#include "game/core/Board.h"

class WobblyRaceBoard : public Board {
 public:
  static constexpr int32_t kRaceNumber = 10;
  static constexpr int32_t kTileCount = 7;

  // How one of the seven tiles is tuned.
  struct TileSetting {
    float maxTiltA;  // degrees about X
    float maxTiltB;  // degrees about Z
    float halfSize;  // reach of the full tilt, units
    bool lockA;      // no tilt about X
    bool lockB;      // no tilt about Z (a see-saw about X)
  };
  static const TileSetting kTileSettings[kTileCount];  // "WOBBLY1" .. "WOBBLY7"

  // The base board and the tile meshes "Levels\Level7-Wobbly1" to "7",
  // which must exist.
  explicit WobblyRaceBoard(GameApp* app);
  ~WobblyRaceBoard() override;

  // The world "levels\level7" and its collision, the base level start, the
  // placements.
  void LoadLevel() override;
  // While the ball is in play: "N:SQUAREWOBBLY" to the tile touched,
  // "N:WAVY" to the floor; then, always, the base table.
  void OnTrigger(Ball* ball, const GroupContact& contact) override;
  // "WOBBLY1" to "WOBBLY7": a tile on the mesh of its number; "WAVY1": the
  // wavy floor.
  void CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                          Spot& spot) override;

  MeshWorld* mTileMeshes[kTileCount] = {};  // templates, in mMachineMeshes
};
