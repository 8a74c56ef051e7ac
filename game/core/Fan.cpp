/*
 * Pushes balls along the direction a fan faces and runs its blades, sinking and sounds. The
 * constructor works out the blowing triangle, axis and direction once, so changing the position or
 * yaw later does not move them. Update is a small state machine: idle until a ball comes near or
 * Start is called, then spinning up, or with mStopping set slowing and sinking until idle again.
 * While it runs, PushBalls adds the strength from PushAt to the nudge of each ball in the area.
 */
#include "game/core/Fan.h"

#include "engine/audio/Sound.h"
#include "engine/audio/SoundManager.h"
#include "engine/audio/SoundVoice.h"
#include "engine/graphics/Graphics.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshWorldShared.h"
#include "engine/util/Geometry.h"
#include "engine/util/Matrix.h"
#include "engine/util/Random.h"
#include "game/app/GameApp.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kAreaTip = 420.0f;        // local x of the triangle's tip behind the fan
constexpr float kArenaAreaTip = 100.0f;   // the same in an arena fight
constexpr float kAreaBack = -550.0f;      // local x of its wide side in front
constexpr float kAreaHalfWidth = 750.0f;
constexpr float kAxisLength = 200.0f;
constexpr float kPushFalloff = 140.0f;    // from full push to none
constexpr float kSlowFactor = 0.75f;
constexpr float kSuperFactor = 1.9f;
constexpr float kArenaFactor = 2.75f;
constexpr float kFullBladeSpeed = 31.0f;  // blade speed of the full arena push; the wrap's low end
constexpr float kTopBladeSpeed = 61.0f;
constexpr float kSlowBladeSpeed = 8.0f;
constexpr float kSpinUp = 0.2f;
constexpr float kSpinDown = 0.08f;
constexpr float kSinkBelowSpeed = 3.0f;   // a stopping fan sinks once its blades are this slow
constexpr float kSinkStep = 10.0f;
constexpr float kRise = 0.9f;             // depth x this per update while running
constexpr float kSuperScale = 1.5f;

}  // namespace

// The board and its app are read in the initializer list, so both must exist. The yaw is mirrored:
// a spot yaw of 90 becomes 270.
Fan::Fan(Board* board, float x, float y, float z, float spotYaw)
    : MeshWorld(board->mGameApp->mGraphics),
      mBoard(board),
      mPosition(x, y, z),
      mYaw(360.0f - spotYaw),
      mBladeAngle(static_cast<float>(Random::Global().Next(360))) {
  Level()->mNoShadow = true;
  mMatrix = new Matrix;
  mOwnsMatrix = true;
  Matrix frame;
  frame.RotateY(mYaw);
  frame.Translate(x, y, z);
  *mMatrix = frame;
  const float tip = board->mGameApp->mArena ? kArenaAreaTip : kAreaTip;
  // The fan blows toward its local -x. Level with the fan the triangle reaches about 325 units to
  // each side, or about 115 with the arena tip.
  const Vec3 corners[3] = {Vec3(tip, 0.0f, 0.0f), Vec3(kAreaBack, 0.0f, kAreaHalfWidth),
                           Vec3(kAreaBack, 0.0f, -kAreaHalfWidth)};
  for (int i = 0; i < 3; ++i) {
    Vec3 world;
    Vec3Transform(world, corners[i], frame);
    mArea[i][0] = world.x;
    mArea[i][1] = world.z;
  }
  // A direction takes only the frame's rotation, while the axis end below is a point and takes the
  // translation too.
  mBlowDirection = Vec3(-1.0f, 0.0f, 0.0f);
  Vec3RotateByMatrix(mBlowDirection, frame);
  mAxis[0] = mPosition;
  Vec3Transform(mAxis[1], Vec3(-kAxisLength, 0.0f, 0.0f), frame);
}

Fan::~Fan() {
  if (mStartVoice != nullptr) mStartVoice->Stop();
  if (mBlowVoice != nullptr) mBlowVoice->Stop();
}

float Fan::VolumeHere() const {
  const SoundManager* sound = mBoard->mGameApp->mSound;
  return sound != nullptr ? sound->VolumeAt(mPosition.x, mPosition.y, mPosition.z) : 0.0f;
}

void Fan::Start(bool randomize) {
  mIdle = false;
  // A fan started again before it went quiet would leave its old blowing
  // loop running with nobody to turn it down: the old voices stop first.
  if (mStartVoice != nullptr) mStartVoice->Stop();
  if (mBlowVoice != nullptr) mBlowVoice->Stop();
  GameApp* app = mBoard->mGameApp;
  Sound* start = app->GetSound(GameSound::FanStart);
  Sound* blow = app->GetSound(GameSound::FanBlow);
  mStartVoice = start != nullptr ? start->NextVoice() : nullptr;
  mBlowVoice = blow != nullptr ? blow->NextVoice() : nullptr;
  const bool soundOn = app->mSound != nullptr && app->mSound->mEnabled;
  if (soundOn && mStartVoice != nullptr) {
    mStartVoice->Stop();
    mStartVoice->Play(1.0f);
  }
  mStartTimer = kBlowDelay;
  // Both voices begin silent; the next running Update sets their volume for the fan's place.
  if (mStartVoice != nullptr) mStartVoice->SetVolume(0.0f);
  if (mBlowVoice != nullptr) mBlowVoice->SetVolume(0.0f);
  // Without randomize the blades carry on from their present speed.
  if (randomize) mBladeSpeed = static_cast<float>(Random::Global().Next(25));
  mStopping = false;
}

bool Fan::InArea(float x, float z) const { return PointInTriangle2D(mArea, x, z); }

float Fan::PushAt(float axisDistance) const {
  if (axisDistance > kAxisReach) return 0.0f;
  // Nearer distances count as kFullPushReach, so the push is flat around the axis and then falls
  // off linearly: 70 units further out, if still within kAxisReach, it is halved.
  const float d = std::max(axisDistance, kFullPushReach);
  float strength = (1.0f - (d - kFullPushReach) / kPushFalloff) * kPush;
  // The factors multiply, so a fan both slow and super pushes at 1.425 times the normal strength.
  if (mSlow) strength *= kSlowFactor;
  if (mSuper) strength *= kSuperFactor;
  if (mBoard->mGameApp->mArena) {
    // Blade speed matters to the push only in an arena: 15.5 gives a factor of 1.375, and 31 or
    // more the full 2.75.
    strength *= kArenaFactor * std::min(mBladeSpeed, kFullBladeSpeed) / kFullBladeSpeed;
  }
  return strength;
}

void Fan::PushBalls() {
  for (int i = 0; i < mBoard->mBalls.Count(); ++i) {
    auto* ball = static_cast<Ball*>(mBoard->mBalls.At(i));
    if (ball->mAwaitingInput) continue;
    const Vec3& p = ball->mPosition;
    // InArea looks at x and z only, so the height test keeps out balls far above or below.
    if (std::fabs(p.y - mPosition.y) > kHeightReach || !InArea(p.x, p.z)) continue;
    const Vec3 nearest = ClosestPointOnLine(p, mAxis[0], mAxis[1]);
    const float strength = PushAt(Vec3Distance(p, nearest));
    // Added rather than set, so fans with overlapping areas combine; the height is left alone.
    ball->mNudge.x += strength * mBlowDirection.x;
    ball->mNudge.z += strength * mBlowDirection.z;
  }
}

bool Fan::Update() {
  const bool soundOn = mBoard->mGameApp->mSound != nullptr && mBoard->mGameApp->mSound->mEnabled;
  if (!mIdle) {
    if (mStopping) {
      mBladeSpeed -= kSpinDown;
      // From a speed of 31 it takes about 350 updates to get this slow, and the fan goes on
      // pushing meanwhile.
      if (mBladeSpeed < kSinkBelowSpeed) {
        mBladeSpeed = std::max(mBladeSpeed, 0.0f);
        mDepth += kSinkStep;
      }
      if (mDepth >= kHiddenDepth) {
        mDepth = kHiddenDepth;
        mIdle = true;
        if (mBlowVoice != nullptr) mBlowVoice->SetVolume(0.0f);
      } else if (mBlowVoice != nullptr) {
        mBlowVoice->SetVolume(mBladeSpeed / kFullBladeSpeed * VolumeHere());
      }
    } else {
      mDepth *= kRise;
      // The factor alone would never bring the depth to 0, so the last unit is dropped.
      if (mDepth < 1.0f) mDepth = 0.0f;
      mBladeSpeed += kSpinUp;
      // The speed climbs from 31 to 61 in about 150 updates and drops back. The arena push is
      // capped at 31, so the drop does not change it.
      if (mBladeSpeed > kTopBladeSpeed) mBladeSpeed = kFullBladeSpeed;
      if (mSlow) mBladeSpeed = std::min(mBladeSpeed, kSlowBladeSpeed);
      // The timer runs on below 0, so the loop is started at most once for each Start.
      if (--mStartTimer == 0 && soundOn && mBlowVoice != nullptr) mBlowVoice->PlayLooped(1.0f);
      const float volume = VolumeHere();
      if (mStartVoice != nullptr) mStartVoice->SetVolume(volume);
      if (mBlowVoice != nullptr) mBlowVoice->SetVolume(volume);
    }
    PushBalls();
  } else if (!mNoAutoStart) {
    for (int i = 0; i < mBoard->mBalls.Count(); ++i) {
      auto* ball = static_cast<Ball*>(mBoard->mBalls.At(i));
      // Waking goes by plain distance in every direction, not by the blowing area, and shards do
      // not count.
      if (!ball->mIsShard && Vec3Distance(ball->mPosition, mPosition) <= kWakeReach) {
        Start(false);
        break;
      }
    }
  }
  mBladeAngle -= mBladeSpeed;
  return true;
}

void Fan::Draw(bool top, int mode) {
  Graphics* graphics = mGraphics;
  GameApp* app = mBoard->mGameApp;
  if (graphics == nullptr) return;
  // Scaling stretches the normals too and would upset the lighting; the setting is shared, so it
  // is switched off again at the end.
  if (mSuper) graphics->SetNormalizeNormals(true);
  const float scale = mSuper ? kSuperScale : 1.0f;
  if (Mesh* body = app->mFanBody) {
    Matrix pose;
    pose.Scale(scale);
    pose.RotateY(mYaw);
    pose.Translate(mPosition.x, mPosition.y, mPosition.z);
    pose.Translate(0.0f, -mDepth, 0.0f);
    body->DrawGroupsAt(&pose, nullptr);
  }
  if (Mesh* blades = app->mFanBlades) {
    Matrix pose;
    pose.Scale(scale);
    // The spin comes before the yaw so that the blades turn about their own axle; the other way
    // round they would turn about the world's X.
    pose.RotateX(mBladeAngle);
    pose.RotateY(mYaw);
    pose.Translate(mPosition.x, mPosition.y, mPosition.z);
    pose.Translate(0.0f, -mDepth, 0.0f);
    blades->DrawGroupsAt(&pose, nullptr);
  }
  if (mSuper) graphics->SetNormalizeNormals(false);
}
