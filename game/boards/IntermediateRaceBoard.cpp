/*
 * Runs a race whose own machine is a bridge held by value in the board. Placement hands the bridge
 * its spot, Update steps it after the base update, and OnTrigger flags the balls touching it
 * during a climb. The board moves no ball here; it just leaves the flag on the ball.
 */
#include "game/boards/IntermediateRaceBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/physics/GroupContact.h"
#include "engine/util/SameText.h"
#include "game/app/GameApp.h"
#include "game/app/PlayerSlot.h"
#include "game/core/Ball.h"

#include <memory>

namespace {

constexpr const char* kWorld = "levels\\level2";

}  // namespace

IntermediateRaceBoard::IntermediateRaceBoard(GameApp* app) : Board(app) {
  mName = "Board (Intermediate)";
  mTitle.Assign("INTERMEDIATE RACE");
  mColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
  LoadRaceData("INTERMEDIATERACE");
  mSongName.Assign("Gerbil Groove");
}

// An unplaced bridge goes with the board; a placed one with the lists.
IntermediateRaceBoard::~IntermediateRaceBoard() = default;

void IntermediateRaceBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  Board::LoadLevel();
  PlaceObjects();
}

void IntermediateRaceBoard::Update() {
  Board::Update();
  const PlayerSlot* first = mPlayers.Count() > 0 ? static_cast<PlayerSlot*>(mPlayers.At(0)) : nullptr;
  // The bridge halts just for a lone player; with two players it keeps moving even when the first
  // ball is frozen.
  if (mPlayerCount == 1 && first != nullptr && first->mBall != nullptr && first->mBall->mFrozen) {
    return;
  }
  mBridge.Step();
}

void IntermediateRaceBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  if (ball != nullptr && contact.mGroup != nullptr &&
      SameText(contact.mGroup->mName.Text(), "N:BRIDGE")) {
    // In the bridge's other states the contact sets no flag, yet it is still kept from the base
    // table.
    if (mBridge.mState == RisingBridge::kRising) ball->mContactFlags[RisingBridge::kOnBridge] = 1;
    return;
  }
  Board::OnTrigger(ball, contact);
}

void IntermediateRaceBoard::CreatePlacedObject(const char* name, MeshWorld*& render,
                                               MeshCollision*& collision, Spot& spot) {
  render = nullptr;
  collision = nullptr;
  if (HasPrefix(name, "BRIDGE")) mBridge.Place(name, spot, render, collision);
}
