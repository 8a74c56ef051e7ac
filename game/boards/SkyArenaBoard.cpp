#include "game/boards/SkyArenaBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "game/app/GameApp.h"

#include <memory>

namespace {

constexpr const char* kWorld = "levels\\arena-Sky";

}  // namespace

SkyArenaBoard::SkyArenaBoard(GameApp* app) : RumbleBoard(app) {
  mName = "RumbleBoard (Sky Arena)";
  mSongName.Assign("Bucky Break");
  mTitle.Assign("SKY ARENA");
  mLastRace = false;
  mColor = Color(0.0f, 0.5f, 1.0f, 1.0f);
}

SkyArenaBoard::~SkyArenaBoard() = default;

void SkyArenaBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  RumbleBoard::LoadLevel();
  PlaceObjects();
}
