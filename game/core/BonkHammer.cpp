/*
 * Runs the hammer as a state machine stepped once per Update: the depth eases first, then the
 * lifting, swinging or recovering step runs, and Pose rebuilds the transform last from the lift,
 * aim, pivot and depth. ChooseTarget writes only the two targets; the swing moves the aim and
 * pivot toward them. Call must come for the hammer to rise and Chase for the states to run, and
 * each works once. Smash ends a swing by splitting the balls it caught, then tells the board.
 */
#include "game/core/BonkHammer.h"

#include "engine/audio/Sound.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/util/Geometry.h"
#include "engine/util/Matrix.h"
#include "engine/util/Random.h"
#include "game/app/GameApp.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr const char* kWorld = "levels\\level5-bonk";
constexpr float kStartLift = 0.5f;     // degrees at the start of a swing
constexpr float kSwingGrowth = 1.15f;  // lift x this per update swinging down
constexpr float kHeadDown = 90.0f;
constexpr float kLiftStep = 10.0f;     // degrees per update lifting
constexpr float kAimEase = 1.0f / 3.0f;
constexpr float kPivotEase = 1.0f / 5.0f;
constexpr float kDepthShrink = 0.9f;
constexpr float kShortestLookAhead = 10.0f;  // a prediction this short or shorter: the safe point
constexpr float kNoBall = 999999.0f;
constexpr int32_t kMasterRace = 12;

}  // namespace

BonkHammer::BonkHammer(Board* board, const Vec3& position)
    : MeshWorld(board->mGameApp->mGraphics, kWorld),
      mBoard(board),
      mPivot(position),
      mAim(position.x + 10.0f, position.y, position.z - 10.0f) {
  // Smash sends the impact anchor through *mMatrix, so a matrix has to exist before the first
  // swing.
  if (mMatrix == nullptr) {
    mMatrix = new Matrix;
    mOwnsMatrix = true;
  }
  mImpactAnchor = FindSpot("IMPACT");
  mSafeSmackPoint = FindSpot("HAMMERSAFESMACK");
  Vec3 corners[4];
  for (int i = 0; i < 4; ++i) {
    char name[16];
    std::snprintf(name, sizeof(name), "HAMMERAREA%d", i + 1);
    corners[i] = FindSpot(name);
  }
  // Corners 2 and 3 belong to both triangles, so the pair covers a four-cornered area. Slot 1 of a
  // corner takes z, since the test is made in the ground plane.
  const int order[2][3] = {{0, 1, 2}, {1, 2, 3}};
  for (int t = 0; t < 2; ++t) {
    for (int c = 0; c < 3; ++c) {
      mArea[t][c][0] = corners[order[t][c]].x;
      mArea[t][c][1] = corners[order[t][c]].z;
    }
  }
  if (board->RaceNumber() == kMasterRace) mLookAhead = 36.5f;
  mPivotTarget = mPivot;
  mAimTarget = mAim;
  mCollision = new MeshCollision(*this);
  Pose();
}

BonkHammer::~BonkHammer() = default;

void BonkHammer::Call() {
  if (!mCallable) return;
  mCallable = false;
  if (Sound* sound = mBoard->mGameApp->GetSound(GameSound::PopUp)) {
    sound->PlayAt(mPivot.x, mPivot.y, mPivot.z, 1.0f);
  }
  mBoard->OnEvent("BONKPOPUP");
}

void BonkHammer::Chase() {
  if (mChasing) return;
  mChasing = true;
  mState = kSwinging;
  mPivotTarget = mPivot;
  mAimTarget = mAim;
  // The lift grows by multiplication, so a swing has to start above 0; from 0 it would never move.
  mLift = kStartLift;
}

bool BonkHammer::InArea(float x, float z) const {
  return PointInTriangle2D(mArea[0], x, z) || PointInTriangle2D(mArea[1], x, z);
}

void BonkHammer::ChooseTarget() {
  Ball* target = nullptr;
  float nearest = kNoBall;
  for (int i = 0; i < mBoard->mBalls.Count(); ++i) {
    auto* ball = static_cast<Ball*>(mBoard->mBalls.At(i));
    if (!ball->mInPlay || ball->mFadingIn || ball->mGraceTimer != 0) continue;
    if (!InArea(ball->mPosition.x, ball->mPosition.z)) continue;
    const float distance = Vec3Distance(ball->mPosition, mPivot);
    if (distance < nearest) {
      nearest = distance;
      target = ball;
    }
  }
  if (target == nullptr) return;
  const Vec3& p = target->mPosition;
  const Vec3& v = target->mBody->mVelocity;
  // A look-ahead of 35 is followed by 17.5, then by 8.75, which is under the limit of 10 and takes
  // the safe point without an area test. That limit also guarantees the loop ends.
  for (float k = mLookAhead;; k *= 0.5f) {
    Vec3 aim(p.x + v.x * k, mPivot.y + v.y * k, p.z + v.z * k);
    if (k <= kShortestLookAhead) aim = mSafeSmackPoint;
    mAimTarget = aim;
    if (k <= kShortestLookAhead || InArea(aim.x, aim.z)) break;
  }
  // The head lies kReach from the pivot: the pivot stops that far short of
  // the aim (behind the pivot when the aim is nearer than that).
  Vec3 toAim;
  Vec3Subtract(toAim, mAimTarget, mPivot);
  Vec3SetLength(toAim, Vec3Length(toAim) - kReach);
  Vec3Add(mPivotTarget, mPivot, toAim);
}

void BonkHammer::Smash() {
  if (Sound* sound = mBoard->mGameApp->GetSound(GameSound::Thwomp)) {
    sound->PlayAt(mPivot.x, mPivot.y, mPivot.z, 1.0f);
  }
  // The last growth step overshoots, from about 88 to about 101 degrees, so the lift is set back
  // to exactly 90 for the pose and the later lifting.
  mLift = kHeadDown;
  mState = kRecovering;
  mRecover = kRecoverUpdates;
  Vec3Transform(mImpactPoint, mImpactAnchor, *mMatrix);
  // Splitting adds shards to the extra balls only; the ball list itself
  // stays as it is while it is walked.
  std::vector<Ball*> hit;
  for (int i = 0; i < mBoard->mBalls.Count(); ++i) {
    auto* ball = static_cast<Ball*>(mBoard->mBalls.At(i));
    // The area plays no part here: a ball outside it still breaks when it is close enough to the
    // impact.
    if (ball->mIsShard || ball->mGraceTimer != 0) continue;
    if (Vec3Distance(ball->mPosition, mImpactPoint) <= kSmashReach) hit.push_back(ball);
  }
  for (Ball* ball : hit) {
    Vec3 pieces[3];
    const Vec3* at[3];
    for (int i = 0; i < 3; ++i) {
      const float x = static_cast<float>(Random::Global().Next(20, true));
      const float z = static_cast<float>(Random::Global().Next(20, true));
      Vec3 kick(x, 0.0f, z);
      Vec3SetLength(kick, kPieceSpread);
      Vec3Add(pieces[i], mImpactPoint, kick);
      at[i] = &pieces[i];
    }
    ball->SplitIntoThree(at);
  }
  mBoard->OnEvent("BONKBASH");
  mBoard->Shockwave(mImpactPoint);
}

bool BonkHammer::Update() {
  if (!mCallable) {
    // Without a chase the depth settles: anything under 150 is put back to 150 and shrinks to 135
    // in the same update. Once chasing, this floor is gone and the integer truncation brings the
    // depth all the way to 0.
    if (!mChasing && mDepth < kPeekDepth) mDepth = kPeekDepth;
    mDepth = static_cast<int32_t>(static_cast<float>(mDepth) * kDepthShrink);
  }
  if (mChasing) {
    switch (mState) {
      case kLifting:
        mLift -= kLiftStep;
        // From 90 the lift reaches 0 in nine updates. If ChooseTarget then finds no ball, the old
        // targets stay and the next swing strikes the same place.
        if (mLift < 1.0f) {
          mLift = kStartLift;
          mState = kSwinging;
          ChooseTarget();
        }
        break;
      case kSwinging: {
        mLift *= kSwingGrowth;
        Vec3 d;
        Vec3Subtract(d, mAimTarget, mAim);
        Vec3Scale(d, d, kAimEase);
        Vec3Add(mAim, mAim, d);
        // The pivot closes a fifth of its gap per update while the aim closes a third, so the
        // hammer turns faster than it travels. Its y is left alone, which keeps the base at its
        // height.
        mPivot.x += (mPivotTarget.x - mPivot.x) * kPivotEase;
        mPivot.z += (mPivotTarget.z - mPivot.z) * kPivotEase;
        if (mLift >= kHeadDown) Smash();
        break;
      }
      case kRecovering:
        if (--mRecover <= 0) mState = kLifting;
        break;
      default:
        break;
    }
  }
  Pose();
  return true;
}

void BonkHammer::Pose() {
  ResetTransform();
  Matrix pose;
  // The head points along local -z, so a lift of 90 needs no rotation and lies flat, while 0.5
  // turns it 89.5 degrees, almost upright.
  pose.RotateX(kHeadDown - mLift);
  pose.LookAlong(mAim.x - mPivot.x, 0.0f, mAim.z - mPivot.z);
  pose.Translate(mPivot.x, mPivot.y - static_cast<float>(mDepth), mPivot.z);
  MultiplyTransform(pose);
}
