/*
 * Sets up one arena on top of RumbleBoard: the constructor fills in its names, song and colour,
 * and LoadLevel builds the world before the base start and the placements.
 */
#include "game/boards/IntermediateArenaBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "game/app/GameApp.h"

#include <memory>

namespace {

constexpr const char* kWorld = "levels\\arena-intermediate";

}  // namespace

IntermediateArenaBoard::IntermediateArenaBoard(GameApp* app) : RumbleBoard(app) {
  mName = "RumbleBoard (Intermediate Arena)";
  mSongName.Assign("Gerbil Groove");
  mTitle.Assign("INTERMEDIATE ARENA");
  mLastRace = false;
  mColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
}

IntermediateArenaBoard::~IntermediateArenaBoard() = default;

void IntermediateArenaBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  // Built from the world, which must therefore exist first.
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  RumbleBoard::LoadLevel();
  PlaceObjects();
}
