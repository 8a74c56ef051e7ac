/*
 * Adds lit bumpers to the base race by running a BumperLights member beside the base steps:
 * LoadLevel ties it to the world's groups, then update, draw and trigger calls each reach both.
 */
#include "game/boards/BeginnerRaceBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/physics/GroupContact.h"
#include "game/app/GameApp.h"

#include <memory>

namespace {

constexpr const char* kWorld = "levels\\levelcascade";

}  // namespace

BeginnerRaceBoard::BeginnerRaceBoard(GameApp* app) : Board(app) {
  mName = "Board (Beginner)";
  mTitle.Assign("BEGINNER RACE");
  mColor = Color(1.0f, 0.75f, 0.25f, 1.0f);
  LoadRaceData("CASCADERACE");
  mSongName.Assign("Cascade Race");
}

BeginnerRaceBoard::~BeginnerRaceBoard() = default;

void BeginnerRaceBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  // The collision is built from the loaded world, so the world must come first.
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  Board::LoadLevel();
  PlaceObjects();
  mBumpers.Collect(*mWorld);
}

void BeginnerRaceBoard::UpdateRace() {
  Board::UpdateRace();
  mBumpers.Update();
}

void BeginnerRaceBoard::DrawWorld(Graphics* graphics) {
  Board::DrawWorld(graphics);
  if (mWorld != nullptr) mBumpers.Draw(graphics, *mWorld);
}

void BeginnerRaceBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  // The result of Contact is dropped, so a bumper hit does not keep the contact from the base.
  if (ball != nullptr && contact.mGroup != nullptr) {
    (void)mBumpers.Contact(mGameApp, *ball, contact.mGroup->mName.Text());
  }
  Board::OnTrigger(ball, contact);
}
