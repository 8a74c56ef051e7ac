#include "game/boards/WobblyArenaBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "game/app/GameApp.h"

#include <memory>

namespace {

constexpr const char* kWorld = "levels\\arena-Wobbly";

}  // namespace

WobblyArenaBoard::WobblyArenaBoard(GameApp* app) : RumbleBoard(app) {
  mName = "RumbleBoard (Wobbly Arena)";
  mSongName.Assign("Rodent Chase");
  mTitle.Assign("WOBBLY ARENA");
  mLastRace = false;
  mColor = Color(0.62f, 0.84f, 0.3f, 1.0f);
}

WobblyArenaBoard::~WobblyArenaBoard() = default;

void WobblyArenaBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  RumbleBoard::LoadLevel();
  PlaceObjects();
}
