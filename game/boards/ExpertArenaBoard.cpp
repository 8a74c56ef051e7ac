#include "game/boards/ExpertArenaBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "game/app/GameApp.h"

#include <memory>

namespace {

constexpr const char* kWorld = "levels\\arena-expert";

}  // namespace

ExpertArenaBoard::ExpertArenaBoard(GameApp* app) : RumbleBoard(app) {
  mName = "RumbleBoard (Expert Arena)";
  mSongName.Assign("Fight!");
  mTitle.Assign("EXPERT ARENA");
  mLastRace = false;
  mColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
}

ExpertArenaBoard::~ExpertArenaBoard() = default;

void ExpertArenaBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  RumbleBoard::LoadLevel();
  PlaceObjects();
}
