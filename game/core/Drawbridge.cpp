/*
 * Swings a bridge about its hinge by multiplying one angle, and draws two chains between points on
 * the moving deck and fixed points on the wall. Release only seeds the angle; Update does the fall
 * and refreshes the chain ends that Draw reads. mPosition must be set before the first Update,
 * which fixes the wall points for good.
 */
#include "game/core/Drawbridge.h"

#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/util/Matrix.h"
#include "game/core/Board.h"
#include "game/core/MachineFrame.h"

namespace {

constexpr float kFallGrowth = 1.25f;
constexpr float kLinkTiltA = -80.0f;   // the chain's two link orientations about X
constexpr float kLinkTiltB = -100.0f;

}  // namespace

Drawbridge::Drawbridge(Board* board, MeshWorld* source, Mesh* link)
    : MeshWorld(source), mBoard(board), mChain(std::make_unique<MeshChain>(source->mGraphics)),
      mLink(link) {
  mCollision = new MeshCollision(*this);
  mChain->mFirst.RotateX(kLinkTiltA);
  mChain->mSecond.RotateX(kLinkTiltB);
  mBridgeAnchors[0] = FindSpot("Chain1Bridge");
  mBridgeAnchors[1] = FindSpot("Chain2Bridge");
  mWallAnchors[0] = FindSpot("Chain1Wall");
  mWallAnchors[1] = FindSpot("Chain2Wall");
}

Drawbridge::~Drawbridge() = default;

void Drawbridge::Release() {
  // The fall multiplies the angle, so 0 would stay 0 for ever; this seed lets it begin.
  if (mAngle == 0.0f) mAngle = 1.0f;
}

bool Drawbridge::Update() {
  bool result = true;
  if (mAngle != 0.0f) {
    mAngle *= kFallGrowth;
    // An update after the landing would pass this limit again and repeat the slam, so the false
    // result has to end the updates.
    if (mAngle > kFlatAngle) {
      mAngle = kFlatAngle;
      result = false;
      if (mBoard != nullptr) {
        mBoard->Shockwave(mPosition);
        PlayMachineSound(*mBoard, GameSound::BridgeSlam, mPosition, 1.0f);
      }
    }
  }
  // mLastAngle starts at -1, so the first update also builds the pose and chain ends of a standing
  // bridge.
  if (mAngle != mLastAngle) {
    Matrix pose;
    pose.RotateZ(kFlatAngle - mAngle);
    pose.Translate(mPosition.x, mPosition.y, mPosition.z);
    ResetTransform();
    MultiplyTransform(pose);
    for (int i = 0; i < 2; ++i) {
      if (!mWallPointsPlaced) Vec3Add(mWallPoints[i], mWallAnchors[i], mPosition);
      Vec3Transform(mBridgePoints[i], mBridgeAnchors[i], pose);
    }
    mWallPointsPlaced = true;
    mLastAngle = mAngle;
  }
  return result;
}

void Drawbridge::Draw(bool top, int mode) {
  MeshWorld::Draw(top, mode);
  if (!mWallPointsPlaced || mLink == nullptr) return;
  for (int i = 0; i < 2; ++i) mChain->Draw(mBridgePoints[i], mWallPoints[i], mLink, kLinkSpacing);
}
