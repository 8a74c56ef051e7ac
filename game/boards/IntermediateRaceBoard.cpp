#include "game/boards/IntermediateRaceBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/Spot.h"
#include "engine/physics/GroupContact.h"
#include "engine/util/Matrix.h"
#include "game/app/GameApp.h"
#include "game/app/PlayerSlot.h"
#include "game/core/Ball.h"
#include "game/core/MachineFrame.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <strings.h>

namespace {

constexpr const char* kWorld = "levels\\level2";
constexpr const char* kBridgeWorld = "Levels\\Level2-Bridge";
constexpr float kFallStep = 3.0f;      // degrees per update
constexpr float kRiseStep = 0.5f;
constexpr int32_t kDownUpdates = 125;
constexpr int32_t kUpUpdates = 75;
constexpr float kClankEvery = 7.0f;    // degrees between ratchet clanks
constexpr float kBridgeVolume = 0.5f;

}  // namespace

IntermediateRaceBoard::IntermediateRaceBoard(GameApp* app) : Board(app) {
  mName = "Board (Intermediate)";
  mTitle.Assign("INTERMEDIATE RACE");
  mBridgeMesh = std::make_unique<MeshWorld>(app->mGraphics, kBridgeWorld);
  mBridgeCollision = std::make_unique<MeshCollision>(*mBridgeMesh);
  mBridge = mBridgeMesh.get();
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
  if (mPlayerCount == 1 && first != nullptr && first->mBall != nullptr && first->mBall->mFrozen) {
    return;
  }
  StepBridge();
}

void IntermediateRaceBoard::StepBridge() {
  switch (mBridgeState) {
    case kUp:
      if (--mBridgeCounter < 1) mBridgeState = kFalling;
      break;
    case kFalling:
      mBridgeAngle -= kFallStep;
      if (mBridgeAngle <= 0.0f) {
        mBridgeAngle = 0.0f;
        mBridgeCounter = kDownUpdates;
        mBridgeState = kDown;
        PlayMachineSound(*this, GameSound::BridgeSlam, mBridgePivot, kBridgeVolume);
        Shockwave(mBridgePivot);
      }
      break;
    case kDown:
      if (--mBridgeCounter < 1) mBridgeState = kRising;
      break;
    case kRising: {
      mBridgeAngle += kRiseStep;
      if (std::fmod(mBridgeAngle, kClankEvery) == 0.0f) {
        PlayMachineSound(*this, GameSound::GearClank, mBridgePivot, kBridgeVolume);
      }
      if (mBridgeAngle >= kRaisedAngle) {
        mBridgeAngle = kRaisedAngle;
        mBridgeCounter = kUpUpdates;
        mBridgeState = kUp;
      }
      Matrix carry;
      carry.RotateZ(-kRiseStep);
      for (int i = 0; i < mBalls.Count(); ++i) {
        auto* ball = static_cast<Ball*>(mBalls.At(i));
        if (ball->mContactFlags[kOnBridge] == 0) continue;
        Vec3 offset;
        Vec3Subtract(offset, ball->mPosition, mBridgePivot);
        Vec3RotateByMatrix(offset, carry);
        Vec3Add(ball->mPosition, mBridgePivot, offset);
      }
      break;
    }
    default:
      break;
  }
  if (mBridge == nullptr) return;
  Matrix pose;
  pose.RotateZ(-mBridgeAngle);
  pose.Translate(mBridgePivot.x, mBridgePivot.y, mBridgePivot.z);
  mBridge->ResetTransform();
  mBridge->MultiplyTransform(pose);
}

void IntermediateRaceBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  if (ball != nullptr && contact.mGroup != nullptr &&
      strcasecmp(contact.mGroup->mName.Text(), "N:BRIDGE") == 0) {
    if (mBridgeState == kRising) ball->mContactFlags[kOnBridge] = 1;
    return;
  }
  Board::OnTrigger(ball, contact);
}

void IntermediateRaceBoard::CreatePlacedObject(const char* name, MeshWorld*& render,
                                               MeshCollision*& collision, Spot& spot) {
  render = nullptr;
  collision = nullptr;
  if (strncasecmp(name, "BRIDGE", 6) != 0 || mBridgeMesh == nullptr) return;
  mBridgePivot = spot.mPosition;
  render = mBridgeMesh.release();
  if (std::strstr(name, "(NOCOLLIDE)") == nullptr) collision = mBridgeCollision.release();
}
