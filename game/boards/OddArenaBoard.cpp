/*
 * Turns a rumble fight into one where contact zones can tilt a ball's gravity sideways. OnTrigger
 * offers each named contact to the Odd race's gravity zones first and passes the rest on to the
 * rumble rules. The axis a zone leaves on the ball is read again in GetControlVector, where it
 * decides which component of a computer player's push is dropped.
 */
#include "game/boards/OddArenaBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/physics/GroupContact.h"
#include "game/app/GameApp.h"
#include "game/app/PlayerSlot.h"
#include "game/boards/OddRaceBoard.h"
#include "game/core/Ball.h"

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
  // The world has to exist before the base start, which matches materials against it and looks up
  // its camera spot. Placement comes last because that start also loads the platform and stands
  // meshes.
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  RumbleBoard::LoadLevel();
  PlaceObjects();
}

void OddArenaBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  if (ball != nullptr && contact.mGroup != nullptr &&
      OddRaceBoard::ApplyGravityZone(*ball, contact.mGroup->mName.Text())) {
    return;
  }
  RumbleBoard::OnTrigger(ball, contact);
}

void OddArenaBoard::GetControlVector(Vec3& out, int32_t playerIndex) {
  Ball* ball = SteeredBall(out, playerIndex);
  if (ball == nullptr) return;
  // Balls waiting on a respawn spot and finished players are no targets.
  Retarget(*ball, mBalls.Count(), [this](int32_t i) { return static_cast<Ball*>(mBalls.At(i)); },
           [](const Ball& other) {
             const PlayerSlot* player = other.Player();
             return !other.mAwaitingInput && (player == nullptr || !player->mFinished);
           });
  Vec3 p = AimAt(*ball);
  // AimAt returns a direction of length 1 or 0, and nothing is rescaled after a component is
  // cleared. On axis 1, a direction of (0.6, 0, 0.8) becomes a push of (0, 0, 0.1).
  Vec3Scale(p, p, 1.0f / kPushDivisor);
  // The push lies in the floor the ball rolls on, as a human player's does.
  switch (ball->mGravityAxis) {
    case 1:
      p.x = 0.0f;
      break;
    case 2:
      p.z = 0.0f;
      break;
    default:
      p.y = 0.0f;
      break;
  }
  ball->Push(p.x, p.y, p.z, ball->mPushStrength);
}
