#include "game/boards/TowerArenaBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "game/app/GameApp.h"

#include <memory>

namespace {

constexpr const char* kWorld = "levels\\arena-tower";

}  // namespace

TowerArenaBoard::TowerArenaBoard(GameApp* app) : RumbleBoard(app) {
  mName = "RumbleBoard (Tower Arena)";
  mSongName.Assign("Happy Rush");
  mTitle.Assign("TOWER ARENA");
  mLastRace = false;
  mColor = Color(1.0f, 0.75f, 0.0f, 1.0f);
}

TowerArenaBoard::~TowerArenaBoard() = default;

void TowerArenaBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  RumbleBoard::LoadLevel();
  PlaceObjects();
}
