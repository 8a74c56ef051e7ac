#include "game/boards/OddArenaBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "game/app/GameApp.h"

#include <memory>

namespace {

constexpr const char* kWorld = "levels\\arena-Odd";

}  // namespace

OddArenaBoard::OddArenaBoard(GameApp* app) : RumbleBoard(app) {
  mName = "RumbleBoard (Odd Arena)";
  mSongName.Assign("Ninja Rodent");
  mTitle.Assign("ODD ARENA");
  mLastRace = false;
  mColor = Color(1.0f, 0.5f, 0.0f, 1.0f);
}

OddArenaBoard::~OddArenaBoard() = default;

void OddArenaBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  RumbleBoard::LoadLevel();
  PlaceObjects();
}
