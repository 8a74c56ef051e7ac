#include "game/boards/ToobArenaBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/physics/GroupContact.h"
#include "game/app/GameApp.h"
#include "game/core/Ball.h"

#include <memory>

namespace {

constexpr const char* kWorld = "levels\\arena-Toob";

}  // namespace

ToobArenaBoard::ToobArenaBoard(GameApp* app) : RumbleBoard(app) {
  mName = "RumbleBoard (Toob Arena)";
  mSongName.Assign("Rodenthood");
  mTitle.Assign("TOOB ARENA");
  mLastRace = false;
  mColor = Color(0.5f, 0.5f, 1.0f, 1.0f);
}

ToobArenaBoard::~ToobArenaBoard() = default;

void ToobArenaBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  RumbleBoard::LoadLevel();
  mBumpers.Collect(*mWorld);
  PlaceObjects();
}

void ToobArenaBoard::UpdateRace() {
  RumbleBoard::UpdateRace();
  mBumpers.Update();
}

void ToobArenaBoard::DrawWorld(Graphics* graphics) {
  RumbleBoard::DrawWorld(graphics);
  if (mWorld != nullptr) mBumpers.Draw(graphics, *mWorld);
}

void ToobArenaBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  if (ball != nullptr && contact.mGroup != nullptr) {
    (void)mBumpers.Contact(mGameApp, *ball, contact.mGroup->mName.Text());
  }
  RumbleBoard::OnTrigger(ball, contact);
}
