/*
 * Steers an enemy ball by pushing it toward a target point chosen afresh in each waking update.
 * Target weighs the circle round home against the ball found by ChaseCandidate, and Update turns
 * the result into a push. Drawing feeds back into play: Draw sets the mAwake counter that Update
 * checks, so outside an arena an enemy out of view stands still. Shatter and DrawSolidBall handle
 * how it breaks and looks.
 */
#include "game/core/BadBall.h"

#include "engine/audio/Sound.h"
#include "engine/graphics/Frustum.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/mesh/Mesh.h"
#include "engine/util/Format.h"
#include "engine/util/Geometry.h"
#include "game/app/GameApp.h"
#include "game/app/PlayerSlot.h"
#include "game/core/Board.h"

#include <cmath>

namespace {

constexpr float kDegrees = 3.1415927f / 180.0f;
constexpr float kSpinStep = 2.0f;           // degrees per update
constexpr int32_t kFirstBest = 1000000;     // any candidate must be nearer than this
constexpr float kLargeShare = 0.7f;         // a ball whose radius x this beats ours is fled
constexpr float kModelRadius = 27.0f;       // the shell model's own radius
constexpr float kGlowRadius = 35.0f;
constexpr float kGlowScale = 1.31f;

}  // namespace

BadBall::BadBall(Board* board) : Ball(board) {}

BadBall::~BadBall() = default;

void BadBall::Setup() {
  // The base setup runs first so that the values below have the last word.
  Ball::Setup();
  SetColor(0.0f, 0.0f, 0.0f, 1.0f);
  mSpinAngle = 0.0f;
  mPlayer = -1;
  mWorldColliderFactor = 0.5f;
  mBallColliderFactor = 0.2f;
  mRadius = 35.0f;
  mPushStrength = 0.2f;
  mSpeedLimit = 6.0f;
  mSpinDistance = 50.0f;
  mChaseDistance = 600.0f;
  mHomeDistance = 1200.0f;
}

// ---------------------------------------------------------------------------

int32_t BadBall::KillBonus(int32_t difficulty) {
  switch (difficulty) {
    case 0: return 1000;
    case 1: return 2000;
    case 2: return 4000;
    default: return 0;
  }
}

// Height is left out, so a ball directly overhead is at distance 0.
int32_t BadBall::GroundDistance(const Vec3& a, const Vec3& b) {
  return FastDistance(static_cast<int32_t>(a.x), static_cast<int32_t>(a.z),
                      static_cast<int32_t>(b.x), static_cast<int32_t>(b.z));
}

void BadBall::Update() {
  if (mAwake == 0 && (mApp == nullptr || !mApp->mArena)) return;
  // Noted before the base step, so the bonus is paid in the one update where the ball goes from in
  // play to out of play.
  const bool wasInPlay = mInPlay;
  Ball::Update();
  if (wasInPlay && !mInPlay) AwardKillBonus();
  const Vec3 target = Target();
  mSpinAngle += kSpinStep;
  const Vec3 d(target.x - mPosition.x, target.y - mPosition.y, target.z - mPosition.z);
  const float length = Vec3Length(d);
  // The length includes height but the push is level, so a height difference weakens it: an offset
  // of (3, 4, 0) pushes along x at 0.6 of full strength. The test avoids dividing by zero when the
  // ball sits on its target.
  if (length > 0.0f) Push(d.x / length, 0.0f, d.z / length, mPushStrength);
}

void BadBall::AwardKillBonus() {
  if (mBoard == nullptr || mApp == nullptr) return;
  const int32_t points = KillBonus(mApp->mDifficulty);
  for (int i = 0; i < mBoard->mBalls.Count(); ++i) {
    auto* ball = static_cast<Ball*>(mBoard->mBalls.At(i));
    PlayerSlot* player = ball->Player();
    // Each player's ball in reach earns the full points, not a share; one at exactly 3000 gets
    // nothing.
    if (player == nullptr || GroundDistance(ball->mPosition, mPosition) >= kBonusReach) continue;
    ball->SetText(Format("+%d", points));
    player->mScore += static_cast<float>(points);
  }
}

Ball* BadBall::ChaseCandidate(int32_t& distance) const {
  distance = kFirstBest;
  if (mBoard == nullptr || !mBoard->mRacing) return nullptr;
  Ball* best = nullptr;
  for (int i = 0; i < mBoard->mBalls.Count(); ++i) {
    auto* ball = static_cast<Ball*>(mBoard->mBalls.At(i));
    if (ball == this || !ball->mInPlay || ball->mFadingIn || ball->mGraceTimer != 0 ||
        ball->mIsShard || ball->Player() == nullptr) {
      continue;
    }
    const int32_t d = GroundDistance(mPosition, ball->mPosition);
    // On a tie the ball earlier in the board's list is kept.
    if (d < distance) {
      distance = d;
      best = ball;
    }
  }
  return best;
}

// Home, or the point on the circle round it once within reach of it; a
// chased ball in reach instead, while home is not too far. A ball much
// larger than this one is not chased but fled: the target lies as far on
// the other side.
Vec3 BadBall::Target() const {
  const float fromHome = static_cast<float>(GroundDistance(mHome, mPosition));
  Vec3 target = mHome;
  if (fromHome <= kSpinRadiusReach) {
    // Angle 0 aims 50 units from home along z, and angle 90 the same along x. As the angle grows
    // the aim point moves on and the ball trails after it.
    target = Vec3(mHome.x + std::sin(mSpinAngle * kDegrees) * mSpinDistance, mHome.y,
                  mHome.z + std::cos(mSpinAngle * kDegrees) * mSpinDistance);
  }
  int32_t distance = 0;
  const Ball* candidate = ChaseCandidate(distance);
  if (candidate != nullptr && fromHome < mHomeDistance &&
      static_cast<float>(distance) < mChaseDistance) {
    const Vec3& c = candidate->mPosition;
    // At radius 35 the enemy flees balls of radius above 50, since 50 x 0.7 is 35. The flight
    // point mirrors the ball through the enemy: from x = 100, a ball at 160 gives a target at 40.
    if (candidate->mRadius * kLargeShare > mRadius) {
      target = Vec3(2.0f * mPosition.x - c.x, 2.0f * mPosition.y - c.y, 2.0f * mPosition.z - c.z);
    } else {
      target = c;
    }
  }
  return target;
}

// ---------------------------------------------------------------------------

void BadBall::Shatter() {
  if (mIsShard) return;
  mText.Assign(nullptr);
  // Set before the null checks, so the ball counts as broken even when there is no board or app to
  // supply sound and shards.
  mBroken = true;
  if (mBoard == nullptr || mApp == nullptr) return;
  if (Sound* sound = mApp->GetSound(mShrunk ? GameSound::BallBreakSmall : GameSound::BallBreak)) {
    sound->Play(1.0f);
  }
  AddShard(1, nullptr, false);
  AddShard(2, nullptr, false);
  BurstParticles();
}

void BadBall::Draw(Graphics* graphics) {
  if (graphics == nullptr || mApp == nullptr) return;
  // Kept so that the caller's transform can be put back after drawing, whether or not the ball was
  // seen.
  const Matrix previous = graphics->mWorld;
  graphics->SetWorldMatrix(nullptr);
  const bool seen = graphics->mFrustum != nullptr &&
                    graphics->mFrustum->SphereVisible(mPosition.x, mPosition.y, mPosition.z,
                                                      kAwakeSphere);
  if (seen) {
    // A party game draws two views a frame: one view's miss must not put
    // to sleep an enemy the other view sees.
    mAwake = mApp->mParty ? 2 : 1;
    DrawSolidBall(*this, graphics, mApp->mEightBall);
  } else if (mAwake > 0) {
    // Starting from 2, two unseen draws in a row are needed to reach 0; starting from 1, a single
    // one is enough.
    --mAwake;
  }
  graphics->SetWorldMatrix(&previous);
}

void DrawSolidBall(Ball& ball, Graphics* graphics, Mesh* model) {
  if (graphics == nullptr || ball.mApp == nullptr) return;
  const int32_t frame = graphics->mFrameCounter;
  // A second view in the same frame reuses the stored matrix. The stamp is written at the end of
  // the function, after this comparison. At radius 35 the model is scaled by 35 / 27, about 1.3.
  if (ball.mDrawStamp != frame) {
    ball.mRoll.SetPosition(ball.mPosition.x, ball.mPosition.y, ball.mPosition.z, false);
    ball.mRoll.SetScale(ball.mRadius / kModelRadius);
    ball.mRoll.Rebuild();
    ball.mShellMatrix = static_cast<const Matrix&>(ball.mRoll);
  }
  const bool faded = ball.mAlpha != 1.0f;
  if (faded) graphics->SetTint(1.0f, 1.0f, 1.0f, ball.mAlpha);
  graphics->SetZWrite(false);
  if (model != nullptr) {
    const Matrix shell = ball.mShellMatrix;
    model->DrawGroupsAt(&shell, nullptr);
  }
  if (ball.mApp->mBallBorder != nullptr) {
    ball.mApp->mBallBorder->DrawBillboard(ball.mPosition, ball.mRadius / kGlowRadius * kGlowScale,
                                          &ball.mGlowMaterial);
  }
  // Depth writes and the tint are graphics state shared with later drawing, so both are restored
  // here.
  graphics->SetZWrite(true);
  if (faded) graphics->ClearTint();
  ball.mDrawStamp = frame;
}
