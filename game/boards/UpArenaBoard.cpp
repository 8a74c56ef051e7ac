#include "game/boards/UpArenaBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "game/app/GameApp.h"

#include <memory>

namespace {

constexpr const char* kWorld = "levels\\arena-up";

}  // namespace

UpArenaBoard::UpArenaBoard(GameApp* app) : RumbleBoard(app) {
  mName = "RumbleBoard (Up Arena)";
  mSongName.Assign("Up Race");
  mTitle.Assign("UP ARENA");
  mLastRace = false;
  mColor = Color(1.0f, 0.0f, 1.0f, 1.0f);
}

UpArenaBoard::~UpArenaBoard() = default;

void UpArenaBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  RumbleBoard::LoadLevel();
  PlaceObjects();
}
