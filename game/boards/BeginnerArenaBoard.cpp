#include "game/boards/BeginnerArenaBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/physics/GroupContact.h"
#include "game/app/GameApp.h"
#include "game/core/Ball.h"

#include <memory>

namespace {

constexpr const char* kWorld = "levels\\arena-beginner";

}  // namespace

BeginnerArenaBoard::BeginnerArenaBoard(GameApp* app) : RumbleBoard(app) {
  mName = "RumbleBoard (Beginner Arena)";
  mSongName.Assign("Cascade Race");
  mTitle.Assign("BEGINNER ARENA");
  mLastRace = false;
  mColor = Color(1.0f, 0.75f, 0.25f, 1.0f);
}

BeginnerArenaBoard::~BeginnerArenaBoard() = default;

void BeginnerArenaBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  RumbleBoard::LoadLevel();
  mBumpers.Collect(*mWorld);
  PlaceObjects();
}

void BeginnerArenaBoard::UpdateRace() {
  RumbleBoard::UpdateRace();
  mBumpers.Update();
}

void BeginnerArenaBoard::DrawWorld(Graphics* graphics) {
  RumbleBoard::DrawWorld(graphics);
  if (mWorld != nullptr) mBumpers.Draw(graphics, *mWorld);
}

void BeginnerArenaBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  if (ball != nullptr && contact.mGroup != nullptr) {
    (void)mBumpers.Contact(mGameApp, *ball, contact.mGroup->mName.Text());
  }
  RumbleBoard::OnTrigger(ball, contact);
}
