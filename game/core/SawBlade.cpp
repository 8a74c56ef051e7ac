/*
 * Drives a saw that rises and spins up after Alert, then runs in a straight line after Activate,
 * cutting a bridge section on the way and shattering balls it touches. The two calls set separate
 * flags: rising, spin-up and sparks depend on the first, movement on the second. SetBreakSpot
 * belongs before the run, since its number picks the direction as well as the break point. Update
 * returns false once the run is longer than kRunLength, and Draw places meshes held by GameApp.
 */
#include "game/core/SawBlade.h"

#include "engine/audio/Sound.h"
#include "engine/graphics/Graphics.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshWorldShared.h"
#include "engine/util/Matrix.h"
#include "engine/util/PointerList.h"
#include "engine/util/Random.h"
#include "game/app/GameApp.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/BridgeSection.h"
#include "game/core/FadingParticle.h"

#include <cmath>
#include <memory>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kRise = 0.95f;          // depth x this per update once alerted
constexpr float kSpinUp = 0.1f;
constexpr float kSparkLow = 2.0f;       // an unrun saw sparks between these spin speeds
constexpr float kSparkHigh = 8.0f;
constexpr int32_t kSparkEvery = 10;     // updates
constexpr int32_t kRunSparkEvery = 2;
constexpr float kSparkFade = 1.5f;      // fade rate x this
constexpr float kFaceScale = 0.7f;
constexpr float kFaceDrop = 30.0f;      // the face below the blade's centre
constexpr float kFaceBob = 2.5f;

float Signed(int32_t n) { return static_cast<float>(Random::Global().Next(n, true)); }
float Plain(int32_t n) { return static_cast<float>(Random::Global().Next(n)); }

}  // namespace

SawBlade::SawBlade(Board* board, float x, float y, float z)
    : MeshWorld(board->mGameApp->mGraphics),
      mBoard(board),
      mPosition(x, y, z),
      mHome(x, y, z),
      mSpin(static_cast<float>(Random::Global().Next(360))) {
  Level()->mNoShadow = true;
  mMatrix = new Matrix;
  mOwnsMatrix = true;
  // This matrix holds the position only; Draw applies spin, yaw and depth in poses of its own.
  mMatrix->Translate(x, y, z);
}

SawBlade::~SawBlade() = default;

// Number 2 runs along +x and is turned by -90 degrees; any other number runs along -z. Without a
// level the break point keeps its earlier value.
void SawBlade::SetBreakSpot(int32_t number) {
  mNumber = number;
  MeshWorld* level = mBoard->mWorld.get();
  if (number == 1) {
    if (level != nullptr) mBreakPoint = level->FindSpot("SAW1-BREAK");
  } else if (number == 2) {
    mYaw = -90.0f;
    if (level != nullptr) mBreakPoint = level->FindSpot("SAW2-BREAK");
  }
}

void SawBlade::Alert() {
  // Repeated alerts end here, so the startup sound plays once.
  if (!mWaiting) return;
  mWaiting = false;
  if (Sound* sound = mBoard->mGameApp->GetSound(GameSound::SawStartup)) {
    sound->PlayAt(mPosition.x, mPosition.y, mPosition.z, 1.0f);
  }
}

void SawBlade::Activate() {
  mActive = true;
  if (Sound* sound = mBoard->mGameApp->GetSound(GameSound::SawCut)) {
    sound->PlayAt(mPosition.x, mPosition.y, mPosition.z, 1.0f);
  }
}

bool SawBlade::Reaches(const Vec3& p, float radius) const {
  // Distance alone would treat the blade as a ball, so the offset across its plane must also be
  // below the radius. A ball of radius 25 whose centre is 30 units to the side is missed, however
  // near the blade is.
  const float across = mNumber == 2 ? std::fabs(mPosition.z - p.z) : std::fabs(mPosition.x - p.x);
  return Vec3Distance(mPosition, p) <= radius + kBladeReach && across < radius;
}

void SawBlade::Spark() {
  auto spark = std::make_unique<FadingParticle>(mBoard->mGameApp);
  spark->mLook = ParticleLook::WhiteDust;
  spark->mFadeRate *= kSparkFade;
  const Vec3& p = mPosition;
  if (mNumber == 2) {
    // The random values are drawn in separate declarations because C++ does not fix the order in
    // which function arguments are evaluated; this keeps the sequence of draws defined.
    const float x = Signed(5), y = Signed(10), z = Signed(5);
    // Sparks start near the lower leading part of the blade, 75 units ahead along the run and 75
    // below its centre.
    spark->mPosition = Vec3(p.x + 75.0f + x, p.y - 75.0f + y, p.z + z);
  } else {
    const float x = Signed(5), y = Signed(10), z = Signed(5);
    spark->mPosition = Vec3(p.x + x, p.y - 75.0f + y, p.z - 75.0f + z);
  }
  const float vx = Plain(10) / 10.0f, vy = Plain(10) / 10.0f + 1.0f, vz = Plain(10) / 10.0f;
  spark->mVelocity = Vec3(vx, vy, vz);
  mBoard->mEffects.Add(spark.release());
}

void SawBlade::CutBridge() {
  // Set before the list is checked, so a saw without a bridge does not try again on every update.
  mCut = true;
  if (mBridges == nullptr || mBridges->Count() == 0) return;
  // The saw picks one of the first two sections; a bridge of one section
  // has only that one to lose.
  int32_t index = Random::Global().Next(2);
  if (index >= mBridges->Count()) index = 0;
  static_cast<BridgeSection*>(mBridges->At(index))->Break();
}

bool SawBlade::Update() {
  bool running = true;
  if (!mWaiting) {
    mDepth *= kRise;
    // Multiplying by 0.95 only approaches zero (100, 95, 90.25 and so on), so the last unit is
    // dropped to bring the blade fully up.
    if (mDepth < 1.0f) mDepth = 0.0f;
    mSpinSpeed = std::fmin(mSpinSpeed + kSpinUp, kTopSpin);
    // The timer is decremented first and so counts down outside the spark range too, letting a
    // spark come as soon as the range is entered. Climbing from 2 to 8 at 0.1 per update takes
    // about 60 updates, or about six sparks.
    if (--mSparkTimer <= 0 && (mActive || (mSpinSpeed > kSparkLow && mSpinSpeed < kSparkHigh))) {
      Spark();
      mSparkTimer = mActive ? kRunSparkEvery : kSparkEvery;
    }
  }
  if (mActive) {
    if (mNumber == 2) {
      mPosition.x += mRunSpeed;
      mRunSpeed += kRunGrowth;
      // The result is only noted here; the last update still moves the blade, tests the bridge and
      // checks the balls.
      if (std::fabs(mPosition.x - mHome.x) > kRunLength) running = false;
      // The comparison follows the direction of travel, above the break point for +x and below it
      // for -z, and mCut limits the cut to one.
      if (mPosition.x > mBreakPoint.x && !mCut) CutBridge();
    } else {
      mPosition.z -= mRunSpeed;
      mRunSpeed += kRunGrowth;
      if (std::fabs(mPosition.z - mHome.z) > kRunLength) running = false;
      if (mPosition.z < mBreakPoint.z && !mCut) CutBridge();
    }
    // The position is absolute, so the matrix restarts from identity instead of adding to the last
    // translation.
    mMatrix->Identity();
    mMatrix->Translate(mPosition.x, mPosition.y, mPosition.z);
  }
  for (int i = 0; i < mBoard->mBalls.Count(); ++i) {
    auto* ball = static_cast<Ball*>(mBoard->mBalls.At(i));
    // This test runs in every state, before the alert as well, and uses mPosition without the
    // drawing depth.
    if (Reaches(ball->mPosition, ball->mRadius)) ball->Shatter();
  }
  mSpin -= mSpinSpeed;
  return running;
}

void SawBlade::Draw(bool top, int mode) {
  Graphics* graphics = mGraphics;
  GameApp* app = mBoard->mGameApp;
  if (graphics == nullptr) return;
  if (Mesh* blade = app->mSawBlade) {
    Matrix pose;
    // The spin comes before the yaw because the blade turns about its own X axle; the yaw then
    // swings that axle to suit the run.
    pose.RotateX(mSpin);
    pose.RotateY(mYaw);
    pose.Translate(mPosition.x, mPosition.y - mDepth, mPosition.z);
    blade->DrawGroupsAt(&pose, nullptr);
  }
  if (Mesh* face = mNumber == 2 ? app->mSawFace2 : app->mSawFace) {
    // The doubled angle gives two bobs per blade turn, and tying it to mSpin makes the face bob
    // faster as the blade speeds up.
    const float bob = kFaceBob * std::sin(2.0f * mSpin * kPi / 180.0f);
    Matrix pose;
    pose.Scale(kFaceScale);
    pose.RotateY(mYaw);
    pose.Translate(mPosition.x, mPosition.y - mDepth - kFaceDrop - bob, mPosition.z);
    // Culling and clip planes are changed for the face alone; both must be put back after it or
    // later drawing would inherit them.
    graphics->SetCullMode(kCullSettingNone);
    graphics->ShiftClipPlanesOut();
    face->DrawGroupsAt(&pose, nullptr);
    graphics->ShiftClipPlanesIn();
    graphics->SetCullMode(kCullSettingCcw);
  }
}
