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
constexpr int32_t kRetargetDraw = 10;  // a Draw(20) of 10 makes a computer player look anew
constexpr int32_t kTargetTries = 20;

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

void OddArenaBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  if (ball != nullptr && contact.mGroup != nullptr &&
      OddRaceBoard::ApplyGravityZone(*ball, contact.mGroup->mName.Text())) {
    return;
  }
  RumbleBoard::OnTrigger(ball, contact);
}

void OddArenaBoard::GetControlVector(Vec3& out, int32_t playerIndex) {
  if (!IsComputerPlayer(playerIndex)) {
    Board::GetControlVector(out, playerIndex);
    return;
  }
  out = Vec3();
  Ball* ball = mGameApp->mPlayerSlots[playerIndex].mBall;
  if (ball == nullptr || ball->mNoControlTimer != 0) return;
  if (Draw(20) == kRetargetDraw || ball->mAiTarget == nullptr) {
    ball->mAiTarget = nullptr;
    const int32_t count = mBalls.Count();
    for (int32_t attempt = 0; attempt < kTargetTries && count > 0; ++attempt) {
      auto* candidate = static_cast<Ball*>(mBalls.At(Draw(count)));
      const PlayerSlot* player = candidate->Player();
      if (candidate == ball || candidate->mPosition.y < 0.0f || candidate->mAwaitingInput ||
          (player != nullptr && player->mFinished)) {
        continue;
      }
      ball->mAiTarget = candidate;
      break;
    }
  }
  const Vec3 aim = ball->mAiTarget != nullptr ? ball->mAiTarget->mPosition : Vec3();
  Vec3 p;
  Vec3Subtract(p, aim, ball->mPosition);
  const float length = Vec3Length(p);
  if (length != 0.0f) Vec3Scale(p, p, 1.0f / length);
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
