#include "game/boards/DizzyArenaBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "game/app/GameApp.h"

#include <memory>

namespace {

constexpr const char* kWorld = "levels\\arena-dizzy";

}  // namespace

DizzyArenaBoard::DizzyArenaBoard(GameApp* app) : RumbleBoard(app) {
  mName = "RumbleBoard (Dizzy Arena)";
  mSongName.Assign("Dizzy!");
  mTitle.Assign("DIZZY ARENA");
  mLastRace = false;
  mColor = Color(0.0f, 1.0f, 0.0f, 1.0f);
}

DizzyArenaBoard::~DizzyArenaBoard() = default;

void DizzyArenaBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  RumbleBoard::LoadLevel();
  PlaceObjects();
}
