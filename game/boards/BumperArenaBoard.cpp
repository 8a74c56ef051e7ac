/*
 * Runs a BumperLights member beside the arena's own steps, so that a derived arena need only pass
 * a world path and bounce numbers to the constructor.
 */
#include "game/boards/BumperArenaBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/physics/GroupContact.h"
#include "game/app/GameApp.h"
#include "game/core/Ball.h"

#include <memory>

// The path is kept as a pointer and read only in LoadLevel, so the text must live at least until
// then; a string literal does.
BumperArenaBoard::BumperArenaBoard(GameApp* app, const char* world, int32_t bumpers, float multiplier,
                                   float lowest, float highest)
    : RumbleBoard(app), mBumpers(bumpers, multiplier, lowest, highest), mWorldPath(world) {}

BumperArenaBoard::~BumperArenaBoard() = default;

void BumperArenaBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, mWorldPath);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  RumbleBoard::LoadLevel();
  mBumpers.Collect(*mWorld);
  PlaceObjects();
}

void BumperArenaBoard::UpdateRace() {
  RumbleBoard::UpdateRace();
  mBumpers.Update();
}

void BumperArenaBoard::DrawWorld(Graphics* graphics) {
  RumbleBoard::DrawWorld(graphics);
  // Before LoadLevel there is no world to take the bumper groups from, so nothing is lit.
  if (mWorld != nullptr) mBumpers.Draw(graphics, *mWorld);
}

void BumperArenaBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  if (ball != nullptr && contact.mGroup != nullptr) {
    (void)mBumpers.Contact(mGameApp, *ball, contact.mGroup->mName.Text());
  }
  RumbleBoard::OnTrigger(ball, contact);
}
