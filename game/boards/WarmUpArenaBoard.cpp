/*
 * Labels one arena at construction and builds its world and collision when the level loads; the
 * fight itself comes from RumbleBoard.
 */
#include "game/boards/WarmUpArenaBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "game/app/GameApp.h"

#include <memory>

namespace {

constexpr const char* kWorld = "levels\\arena-WarmUp";

}  // namespace

WarmUpArenaBoard::WarmUpArenaBoard(GameApp* app) : RumbleBoard(app) {
  mName = "RumbleBoard (Warmup Arena)";
  mSongName.Assign("Rodent Nation");
  mTitle.Assign("WARM-UP ARENA");
  mLastRace = false;
  mColor = Color(1.0f, 0.0f, 1.0f, 1.0f);
}

WarmUpArenaBoard::~WarmUpArenaBoard() = default;

void WarmUpArenaBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  // The collision is made from the finished world, so mWorld has to exist before this line
  // dereferences it.
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  RumbleBoard::LoadLevel();
  PlaceObjects();
}
