#pragma once
// WavyFloor: the long strip of floor of the Wobbly race whose surface rolls
// in waves that travel along it, with a deep "wubba" at each wave. Its own
// world is laid out in rows 25 units apart along its -z; the floor moves
// the drawn vertices, the ball shadow's pool and the collision triangles of
// each row together, so the balls roll over the real wave, and sets the
// balls on it back onto the surface when the wave has risen into them.
// The wave is recomputed on every third update, and only while the floor
// is in view: out of view it stands still and resumes where it stopped.
// The board reports every contact with the floor's "N:WAVY" group through
// OnContact. The board owns the floor and its collision.

#include "engine/graphics/Vertices.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/util/PointerList.h"
#include "engine/util/Vec3.h"
#include "game/core/BallHolder.h"

#include <array>
#include <cstdint>
#include <vector>

class Ball;
class Board;
class MeshCollision;

class WavyFloor : public MeshWorld, public BallHolder {
 public:
  static constexpr int32_t kMaxRows = 50;
  static constexpr float kRowSpacing = 25.0f;     // units between rows along -z
  static constexpr float kUndersideDrop = 25.0f;  // the underside follows this far below

  // Loads the world `worldName` (which must exist) with a collision built
  // from it, posed at (x, y, z); registered with the board as a ball
  // holder. The grid is built apart (BuildGrid).
  WavyFloor(Board* board, float x, float y, float z, const char* worldName);
  // Leaves the board's holders and frees the records; the collision is the
  // board's (its entity collisions).
  ~WavyFloor() override;

  // Takes a copy of the drawn vertices and sorts the vertices of the three
  // stores into the rows' surface and underside bands; grows the bounding
  // boxes to hold the moving surface. At most 50 rows (more are cut to 50,
  // with a log line).
  void BuildGrid(int32_t rows, float amplitude, float waves, float phaseStep);
  // A ball touches the floor: its record is refreshed to 10 updates.
  void OnContact(Ball* ball);
  // The wave's recompute on every third update while in view. Always true.
  bool Update() override;
  void ForgetBall(Ball* ball) override;

  // The wave's height at row `row` for the current phase (0 at the first
  // and the last row); the underside lies kUndersideDrop lower.
  float RowHeight(int32_t row) const;
  int32_t SurfaceCount(int32_t row) const;
  int32_t UndersideCount(int32_t row) const;

  Board* mBoard;                        // owner; not owned
  MeshCollision* mCollision = nullptr;  // built from the floor; owned by the board
  float mPhase = 0.0f;                  // wave phase, degrees
  float mPhaseStep = 0.0f;              // added to the phase at each recompute, degrees
  Vec3 mPosition;                       // the spot's position
  int32_t mRows = 0;                    // rows of the grid, 0..50
  int32_t mWaves = 0;                   // whole waves over the rows
  float mAmplitude = 0.0f;              // wave height, units
  int32_t mFrameCounter = 20;           // updates since the last recompute
  std::vector<LitVertex> mVertices;     // the floor's copy of its drawn vertices
  // Per row, the vertices of the surface band (y within +-10) and of the
  // underside band (y -30..-20) from the three stores; not owned.
  std::array<std::vector<LitVertex*>, kMaxRows> mSurfaceRows;
  std::array<std::vector<LitVertex*>, kMaxRows> mUndersideRows;
  PointerList mRecords;                 // BallContactRecord, owned: the balls on the floor

 private:
  // The world transform set and the frustum updated, the floor's
  // visibility test; true without a renderer.
  bool InView();
  void MoveRows();
  void SeatBalls();
};
