/*
 * Runs an arena fight from the level start to the winner's banner: clock, scores, computer
 * players, shared camera and display. A derived board sets mWorld before calling LoadLevel, which
 * fits the shared meshes to that world. Update counts the clock down and TimeUp either ends the
 * fight or holds it in a tie breaker, while shattered balls and limit contacts feed AwardPoint.
 * Computer players share three steps: SteeredBall finds the ball, Retarget picks whom to chase,
 * AimAt gives the direction. Once mGameOver is set, falls no longer score and the camera stops
 * following.
 */
#include "game/boards/RumbleBoard.h"

#include "engine/audio/MusicModule.h"
#include "engine/audio/SoundManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/mesh/Material.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/Spot.h"
#include "engine/physics/GroupContact.h"
#include "engine/util/Format.h"
#include "engine/util/Matrix.h"
#include "engine/util/OwningList.h"
#include "engine/util/Random.h"
#include "engine/util/SameText.h"
#include "game/app/GameApp.h"
#include "game/app/PlayerSlot.h"
#include "game/core/Ball.h"
#include "game/core/Overlay.h"
#include "game/core/RumbleRoundBanner.h"
#include "game/core/SpawnPlatform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr const char* kSpawnPlatformMesh = "levels\\arena-spawnplatform";
constexpr const char* kStandsMesh = "levels\\arena-stands";
constexpr float kStartYaw = 45.0f;           // degrees
constexpr int32_t kRetargetDraw = 10;        // a Draw(20) of 10 makes a computer player look anew
constexpr int32_t kTargetTries = 20;
constexpr float kPushDivisor = 8.0f;         // a computer push is 1/8 long
constexpr float kNoHeight = 9999.0f;         // the lowest height when no ball counts
constexpr float kLevelStep = 15.0f;          // heights nearer than this are one level
constexpr float kFocusReach = 2.0f;          // the focus moves once the target is farther
constexpr float kFocusStep = 1.0f;           // units per update
constexpr float kWidenStep = 50.0f;          // wanted distance added per ball outside, per update
constexpr float kNarrowStep = 2.0f;          // taken off while every ball is well inside
constexpr int32_t kNarrowSteps = 3;
// A ball projected from far off screen (or from behind the camera) gives a
// huge step count; the easing gains nothing from more than this many steps
// per update, and the clamp keeps the float-to-int conversions in range.
constexpr int32_t kMostDistanceSteps = 100;
constexpr float kMostOffset = 1.0e6f;
const Vec3 kCameraDirection(1.0f, 1.35f, -1.0f);
const Vec3 kTrialDirection(1.0f, 1.0f, -1.0f);
constexpr float kFinalDistanceFactor = 1.1f;
constexpr float kBannerFlash = 0.75f;        // the white flash as the banner comes in

const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kBlack(0.0f, 0.0f, 0.0f, 1.0f);

// Score badge centre, score text and badge colour, per player.
struct Badge {
  float x, y;
  float textX, textY;
  Color color;
};
// The order is the player index: top left, top right, bottom left, bottom right of an 800 by 600
// layout.
const Badge kBadges[Board::kMaxPlayers] = {
    {75, 75, 75, 16, Color(1.0f, 1.0f, 1.0f, 1.0f)},
    {725, 75, 725, 16, Color(0.0f, 0.5f, 1.0f, 1.0f)},
    {75, 525, 75, 466, Color(1.0f, 0.25f, 0.25f, 1.0f)},
    {725, 525, 725, 466, Color(1.0f, 1.0f, 0.0f, 1.0f)},
};

int32_t ClampedTrunc(float value) {
  return static_cast<int32_t>(std::trunc(std::clamp(value, -kMostOffset, kMostOffset)));
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction

RumbleBoard::RumbleBoard(GameApp* app) : Board(app) {
  mName = "RumbleBoard";
  mSongName.Assign("");
  mTitle.Assign("");
  mLastRace = false;
}

RumbleBoard::~RumbleBoard() = default;

// The range test comes before the slot is read, so an index of -1, used for a ball without a
// player, simply gives false.
bool RumbleBoard::TakesPart(int32_t playerIndex) const {
  return playerIndex >= 0 && playerIndex < kPlayerCount && !mGameApp->mPlayerSlots[playerIndex].mOff;
}

bool RumbleBoard::IsComputerPlayer(int32_t playerIndex) const {
  return playerIndex >= 0 && playerIndex < kPlayerCount &&
         mGameApp->mControllerChoice[playerIndex] == kChoiceComputer;
}

// Random numbers for steering come through here, so that setting mSteeringDraw replaces the global
// generator for all of Retarget's choices. The overload that takes a Graphics draws the picture
// and has nothing to do with it.
int32_t RumbleBoard::Draw(int32_t n) {
  return mSteeringDraw ? mSteeringDraw(n) : Random::Global().Next(n);
}

// ---------------------------------------------------------------------------
// Level start

void RumbleBoard::LoadLevel() {
  mSpawnPlatformMesh = LoadMachineMesh(kSpawnPlatformMesh);
  mStandsMesh = LoadMachineMesh(kStandsMesh);
  MatchArenaMaterials(mSpawnPlatformMesh);
  MatchArenaMaterials(mStandsMesh);
  Board::LoadLevel();
  mLookAt = mWorld != nullptr ? mWorld->FindSpot("CAMERALOOKAT") : Vec3();
  mCameraFocus = mLookAt;
  // Current and wanted distance start equal, so the camera does not drift before the first framing
  // test.
  mCameraDistance = kLeastDistance;
  mWantedDistance = kLeastDistance;
  mCameraYaw = kStartYaw;
  mDistanceSteps = 1;
  UpdateCamera();
}

// The arena world's first textured material names the board tile the
// shared meshes take; the first untextured one before it is the arena's
// plain colour, which their untextured materials copy.
void RumbleBoard::MatchArenaMaterials(MeshWorld* mesh) {
  if (mesh == nullptr || mWorld == nullptr) return;
  MaterialList worldMaterials;
  // The materials belong to the mesh; a list that owned them would free them at the end of this
  // function.
  worldMaterials.SetNonOwning(true);
  mWorld->CollectMaterials(&worldMaterials);
  const Material* plain = nullptr;
  // Slot 0 also serves when the arena has no textured material or when its texture is none of the
  // tiles.
  int32_t slot = 0;
  for (int i = 0; i < worldMaterials.Count(); ++i) {
    const Material* material = worldMaterials.Get(i);
    if (material->mTexture == nullptr) {
      if (plain == nullptr) plain = material;
      continue;
    }
    const plat::DeviceTexture* image = material->mTexture->DeviceTexture();
    for (int32_t t = 0; t < GameApp::kTileTextureCount; ++t) {
      const Texture* tile = mGameApp->mTileTextures[t];
      // Two Texture objects can share one device image, so a tile matches by the object itself or
      // by the image behind it.
      if (tile != nullptr && (tile == material->mTexture || (image != nullptr && tile->DeviceTexture() == image))) {
        slot = t;
        break;
      }
    }
    // The first textured material settles the slot, whether or not a tile matched; later materials
    // are not looked at.
    break;
  }
  Texture* tile = mGameApp->mTileTextures[slot];
  MaterialList meshMaterials;
  meshMaterials.SetNonOwning(true);
  mesh->CollectMaterials(&meshMaterials);
  for (int i = 0; i < meshMaterials.Count(); ++i) {
    Material* material = meshMaterials.Get(i);
    if (material->mTexture != nullptr) {
      // The material holds one reference on its texture: it changes hands.
      if (tile == nullptr || material->mTexture == tile) continue;
      // The new reference is counted before the old texture is released, and a material that
      // already has the tile is skipped above, so each count stays equal to its holders.
      ++tile->mRefCount;
      material->mTexture->Release();
      material->mTexture = tile;
    } else if (plain != nullptr) {
      material->CopyFrom(*plain);
    }
  }
}

// Recolours the arena's first material, provided it has no texture. MatchArenaMaterials copies
// that same material to the platform and the stands during LoadLevel, so the colour has to be
// painted before then to reach them as well.
void RumbleBoard::PaintPlainMaterial(const Color& color) {
  if (mWorld == nullptr) return;
  MaterialList materials;
  materials.SetNonOwning(true);
  mWorld->CollectMaterials(&materials);
  for (int i = 0; i < materials.Count(); ++i) {
    Material* material = materials.Get(i);
    if (material->mTexture != nullptr) return;  // a textured one first: the world has no plain colour
    material->mDiffuse = color;
    material->mAmbient = color;
    material->mSpecular = kBlack;
    material->mEmissive = kBlack;
    material->mTranslucent = false;
    return;
  }
}

void RumbleBoard::CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                                     Spot& spot) {
  render = nullptr;
  collision = nullptr;
  if (HasPrefix(name, "PLATFORM")) {
    if (mSpawnPlatformMesh == nullptr) return;
    auto* platform = new SpawnPlatform(this, spot.mPosition, mSpawnPlatformMesh);
    // The platform goes on the active machine list and is also returned as the render mesh, with a
    // collision of its own. Stands get no collision.
    mActiveMachines.Add(platform);
    render = platform;
    collision = platform->mCollision;
    return;
  }
  if (HasPrefix(name, "STANDS")) {
    if (mStandsMesh == nullptr) return;
    // Each spot gets its own object built from the shared mesh, because the transform set below
    // belongs to one place.
    auto* stands = new MeshWorld(mStandsMesh);
    stands->ResetTransform();
    Matrix place;
    place.Translate(spot.mPosition.x, spot.mPosition.y, spot.mPosition.z);
    stands->MultiplyTransform(place);
    render = stands;
  }
}

// ---------------------------------------------------------------------------
// The fight

void RumbleBoard::Update() {
  Board::Update();
  mTieBlinker.Update();
  if (!mRacing) return;
  // The clock loses one on every second update, so 600 on mFightTimer lasts 1200 updates.
  mHalfStep = !mHalfStep;
  if (!mHalfStep) return;
  --mFightTimer;
  if (mFightTimer <= 0) TimeUp();
}

void RumbleBoard::TimeUp() {
  // Update keeps calling while the clock is at zero. This early return is what keeps the banner
  // and the music from being started again.
  if (mGameOver) {
    mFightTimer = 0;
    return;
  }
  // Finds the top score, then counts who holds it. Scores of 4, 7, 7 and 2 give two holders and a
  // tie breaker; the next point that makes one of them 8 alone leaves a single holder.
  int32_t best = mScores[0];
  for (int32_t score : mScores) best = std::max(best, score);
  int32_t holders = 0;
  int32_t winner = 0;
  for (int32_t i = 0; i < kMaxPlayers; ++i) {
    if (!TakesPart(i) || mScores[i] != best) continue;
    // Keeps the first holder, which is the winner once the tie test below has passed with one
    // holder.
    if (holders++ == 0) winner = i;
  }
  if (holders > 1) {
    // Checked again every second update: the first point that leaves one
    // player alone at the top decides the fight.
    mTieBreaker = true;
    mFightTimer = 0;
    return;
  }
  mTieBreaker = false;
  // Freezing every ball stops the fight behind the banner while the result is shown.
  for (int i = 0; i < mBalls.Count(); ++i) static_cast<Ball*>(mBalls.At(i))->mFrozen = true;
  auto banner = std::make_unique<RumbleRoundBanner>(this, &mGameApp->mPlayerSlots[winner]);
  banner->mDuration = kBannerDuration;
  banner->mWinner = winner;
  banner->mFlash = kBannerFlash;
  mOverlays.Add(banner.release());
  if (mGameApp->mSound != nullptr) mGameApp->mSound->StopAll();
  if (MusicModule* music = mGameApp->mRaceMusic) {
    music->StopChannel();
    music->PlaySong("Game Over", true);
  }
  mGameOver = true;
  mFightTimer = 0;
}

// A fall rewards everybody else still fighting, not one opponent. With four players, if player 2
// falls while player 0 waits to respawn, players 1 and 3 get a point each.
void RumbleBoard::AwardPoint(int32_t owner) {
  for (int32_t i = 0; i < kMaxPlayers; ++i) {
    if (i == owner || !TakesPart(i)) continue;
    const Ball* ball = mGameApp->mPlayerSlots[i].mBall;
    if (ball != nullptr && ball->mInPlay && !ball->mAwaitingInput) ++mScores[i];
  }
}

void RumbleBoard::OnBallShattered(Ball* ball) {
  if (mGameOver || ball == nullptr) return;
  AwardPoint(ball->mPlayer);
}

void RumbleBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  if (ball != nullptr && contact.mGroup != nullptr) {
    const char* name = contact.mGroup->mName.Text();
    if (std::strcmp(name, "N:SINKPLATFORM") == 0 && contact.mNode != nullptr) {
      // The contact gives the root of the mesh that was hit, which can be any kind of mesh; the
      // cast lets through spawn platforms alone.
      if (auto* platform = dynamic_cast<SpawnPlatform*>(contact.mNode->mRoot)) platform->TakeBall(ball);
    }
    // A limit zone reports on every update the ball spends in it; the fall
    // is scored once, on the contact that takes the ball out of play (the
    // base triggers below clear its in-play flag; a respawn sets it again).
    if (SameText(name, "E:LIMIT") && IsArenaFight() && ball->mPlayer != -1 && !mGameOver &&
        ball->mInPlay) {
      // An owner of -1 would match no slot and hand a point to everybody in play, which is why
      // balls without a player are kept out by the test above.
      AwardPoint(ball->mPlayer);
    }
  }
  Board::OnTrigger(ball, contact);
}

// ---------------------------------------------------------------------------
// Computer players

Ball* RumbleBoard::SteeredBall(Vec3& out, int32_t playerIndex) {
  if (!IsComputerPlayer(playerIndex)) {
    Board::GetControlVector(out, playerIndex);
    return nullptr;
  }
  out = Vec3();
  Ball* ball = mGameApp->mPlayerSlots[playerIndex].mBall;
  if (ball == nullptr || ball->mNoControlTimer != 0) return nullptr;
  return ball;
}

void RumbleBoard::Retarget(Ball& ball, int32_t count,
                           const std::function<Ball*(int32_t)>& candidate,
                           const std::function<bool(const Ball&)>& takes) {
  // A target is kept until a draw of 10 comes up, about one call in twenty. The draw stands first
  // in the test, so it is used up on every call, even when there is no target; swapping the two
  // would shift the sequence of draws.
  if (Draw(20) != kRetargetDraw && ball.mAiTarget != nullptr) return;
  // Cleared before the search, so if all 20 tries fail the ball has no target and AimAt heads for
  // the origin until a later call finds one.
  ball.mAiTarget = nullptr;
  for (int32_t attempt = 0; attempt < kTargetTries && count > 0; ++attempt) {
    Ball* other = candidate(Draw(count));
    // Balls below height zero have dropped under the floor level and are refused for every caller,
    // on top of the caller's own test.
    if (other == &ball || other->mPosition.y < 0.0f || !takes(*other)) continue;
    ball.mAiTarget = other;
    break;
  }
}

// Gives a direction of length 1, or zero when the ball is exactly at the point aimed at. Without a
// target that point is the world origin: a ball at (3, 0, 4) gets (-0.6, 0, -0.8).
Vec3 RumbleBoard::AimAt(const Ball& ball) {
  const Vec3 aim = ball.mAiTarget != nullptr ? ball.mAiTarget->mPosition : Vec3();
  Vec3 d;
  Vec3Subtract(d, aim, ball.mPosition);
  const float length = Vec3Length(d);
  if (length != 0.0f) Vec3Scale(d, d, 1.0f / length);
  return d;
}

void RumbleBoard::GetControlVector(Vec3& out, int32_t playerIndex) {
  // The push is given here; what goes back to ControlPlayer adds nothing.
  Ball* ball = SteeredBall(out, playerIndex);
  if (ball == nullptr) return;
  Retarget(*ball, mBalls.Count(), [this](int32_t i) { return static_cast<Ball*>(mBalls.At(i)); },
           [](const Ball&) { return true; });
  const Vec3 d = AimAt(*ball);
  // The height is dropped after the direction was brought to length 1, so a target far above or
  // below draws a weaker push: (0.6, 0.8, 0) gives 0.075 along x.
  ball->Push(d.x / kPushDivisor, 0.0f, d.z / kPushDivisor, ball->mPushStrength);
}

// Controller choices below kChoiceComputer are taken as human; a ball without a player is not.
bool RumbleBoard::IsHumanBall(const Ball& ball) const {
  return ball.mPlayer >= 0 && ball.mPlayer < kPlayerCount &&
         mGameApp->mControllerChoice[ball.mPlayer] < kChoiceComputer;
}

// Makes a computer player go for balls above the lowest level, or for a human near its own height.
// If the others are at heights 0, 10 and 40, the lowest is 0 and the one at 40 qualifies by
// height, being more than 15 above it.
void RumbleBoard::SteerByHeight(Vec3& out, int32_t playerIndex, float divisor) {
  Ball* ball = SteeredBall(out, playerIndex);
  if (ball == nullptr) return;
  // Balls waiting on a respawn spot or without control are neither targets
  // nor counted for the lowest height.
  auto eligible = [ball](const Ball* other) {
    return other != ball && other->mNoControlTimer == 0 && !other->mAwaitingInput && other->mInPlay;
  };
  // With no eligible ball this stays at 9999, but the second loop then finds no candidates either
  // and the fallback below takes over.
  float lowest = kNoHeight;
  for (int i = 0; i < mBalls.Count(); ++i) {
    const auto* other = static_cast<const Ball*>(mBalls.At(i));
    if (eligible(other)) lowest = std::min(lowest, other->mPosition.y);
  }
  std::vector<Ball*> candidates;
  for (int i = 0; i < mBalls.Count(); ++i) {
    auto* other = static_cast<Ball*>(mBalls.At(i));
    if (!eligible(other)) continue;
    const bool higher = other->mPosition.y > lowest + kLevelStep;
    const bool humanAlongside =
        IsHumanBall(*other) && std::fabs(other->mPosition.y - ball->mPosition.y) < kLevelStep;
    if (higher || humanAlongside) candidates.push_back(other);
  }
  if (candidates.empty()) {
    // Anybody, this ball and the waiting ones included (a try that picks
    // this ball fails).
    for (int i = 0; i < mBalls.Count(); ++i) candidates.push_back(static_cast<Ball*>(mBalls.At(i)));
  } else if (std::find(candidates.begin(), candidates.end(), ball->mAiTarget) == candidates.end()) {
    // Dropping a target that no longer qualifies makes Retarget choose at once instead of waiting
    // for its rare draw.
    ball->mAiTarget = nullptr;
  }
  // The list is already filtered, so the extra test accepts every ball. Retarget still refuses
  // this ball and those below height zero.
  Retarget(*ball, static_cast<int32_t>(candidates.size()),
           [&candidates](int32_t i) { return candidates[static_cast<size_t>(i)]; },
           [](const Ball&) { return true; });
  const Vec3 d = AimAt(*ball);
  ball->Push(d.x / divisor, 0.0f, d.z / divisor, ball->mPushStrength);
}

// ---------------------------------------------------------------------------
// Camera

void RumbleBoard::UpdateCamera() {
  if (mCamera == nullptr) return;
  Graphics* graphics = mGameApp->mGraphics;
  // After the fight the camera holds its last focus and distance; no easing and no framing test
  // take place.
  if (mGameOver) {
    mCamera->SetTarget(mCameraFocus.x, mCameraFocus.y, mCameraFocus.z);
    mCamera->MoveAlong(kTrialDirection, mCameraDistance);
    return;
  }
  // The step count found below can be zero or negative. A ball outside by the top edge alone, at
  // (400, 150), gives -300 / 16 = -18, and without this line the camera would not move for it.
  mDistanceSteps = std::max(mDistanceSteps, 1);
  for (int32_t step = 0; step < mDistanceSteps; ++step) {
    if (mCameraDistance < mWantedDistance) {
      mCameraDistance += 1.0f;
    } else if (mCameraDistance > mWantedDistance) {
      mCameraDistance -= 1.0f;
    }
  }

  // The framing target: the balls still in the fight and above the floor
  // level, with the look-at point counted twice (its z is left out).
  int32_t n = 0;
  float sumX = 0.0f;
  float sumZ = 0.0f;
  for (int i = 0; i < mBalls.Count(); ++i) {
    const auto* ball = static_cast<const Ball*>(mBalls.At(i));
    const PlayerSlot* player = ball->Player();
    if ((player != nullptr && player->mFinished) || ball->mPosition.y < 0.0f) continue;
    ++n;
    sumX += ball->mPosition.x;
    sumZ += ball->mPosition.z;
  }
  // The look-at point counts as two balls: one ball at x 300 with the look-at x at 0 gives a
  // target x of 100. Ball heights do not enter the sum, so jumps do not shake the view.
  const float weight = static_cast<float>(n + 2);
  const Vec3 target((sumX + 2.0f * mLookAt.x) / weight, (2.0f * mLookAt.y) / weight, sumZ / weight);
  Vec3 toward;
  Vec3Subtract(toward, target, mCameraFocus);
  const float reach = Vec3Length(toward);
  // Inside 2 units the focus rests, which avoids jitter. A step is 1 unit, shorter than the
  // remaining way, so it cannot overshoot.
  if (reach > kFocusReach) {
    Vec3Scale(toward, toward, kFocusStep / reach);
    Vec3Add(mCameraFocus, mCameraFocus, toward);
  }

  // Trial placement at the wanted distance, so that the balls can be seen
  // through it. Positions are projected as world points.
  mCamera->SetTarget(mCameraFocus.x, mCameraFocus.y, mCameraFocus.z);
  // Testing at the wanted distance judges the view the camera is heading for. Testing at the
  // current one would keep adding distance while the camera is still on its way out.
  mCamera->MoveAlong(kTrialDirection, mWantedDistance);
  bool allInside = true;
  bool noneOutside = true;
  if (graphics != nullptr) {
    graphics->SetCamera(mCamera.get());
    graphics->SetWorldMatrix(nullptr);
    // Taking off the viewport offset and the scale brings positions back to the 800 by 600 layout
    // in which the limits below are written. A scale of zero counts as 1 to avoid a division by
    // zero.
    const float scaleX = mGameApp->mScaleX != 0.0f ? mGameApp->mScaleX : 1.0f;
    const float scaleY = mGameApp->mScaleY != 0.0f ? mGameApp->mScaleY : 1.0f;
    for (int i = 0; i < mBalls.Count(); ++i) {
      const auto* ball = static_cast<const Ball*>(mBalls.At(i));
      const PlayerSlot* player = ball->Player();
      if ((player != nullptr && player->mFinished) || ball->mFalling || ball->mAwaitingInput) continue;
      const Vec3 screen = graphics->ProjectToScreen(ball->mPosition);
      const float x = (screen.x - static_cast<float>(graphics->mViewportX)) / scaleX;
      const float y = (screen.y - static_cast<float>(graphics->mViewportY)) / scaleY;
      // The inner frame decides about moving closer, the wider one about moving away. A ball
      // between them, say at (650, 300), clears allInside alone.
      if (x > 600.0f || x < 200.0f || y < 200.0f || y > 400.0f) allInside = false;
      if (x > 700.0f || x < 100.0f || y < 200.0f || y > 500.0f) {
        // Added per ball, so two balls outside raise the wanted distance by 100 in one update.
        mWantedDistance += kWidenStep;
        noneOutside = false;
        const bool offScreen = x > 800.0f || x < 0.0f || y < 0.0f || y > 600.0f;
        // For a ball off the screen the edges are taken 100 further in, which gives more steps. At
        // (850, 300) the overshoot is 850 - 600 = 250, so 15 steps; at (750, 300) it is 50, so 3.
        const float m = offScreen ? 100.0f : 0.0f;
        const int32_t a = ClampedTrunc((m + 100.0f) - x);
        const int32_t b = ClampedTrunc(x - (700.0f - m));
        const int32_t c = ClampedTrunc(y - (500.0f - m));
        // Assigned, not accumulated: with several balls outside, the last one in the list sets the
        // speed.
        mDistanceSteps = std::min(std::max({a, b, c}) / 16, kMostDistanceSteps);
      }
    }
  }
  // Cancels any remaining widening as soon as every ball fits the outer frame, so the camera stops
  // where it is.
  if (noneOutside) mWantedDistance = mCameraDistance;
  // This overrides the hold above, since a ball inside the inner frame is also inside the outer
  // one. With no ball to test both flags stay true, and the camera closes in to the least
  // distance.
  if (allInside) {
    mDistanceSteps = kNarrowSteps;
    mWantedDistance = mCameraDistance - kNarrowStep;
  }
  mWantedDistance = std::max(mWantedDistance, kLeastDistance);

  // Replaces the trial placement with the one that is drawn, from a steeper direction and at 1.1
  // times the eased distance.
  mCamera->SetTarget(mCameraFocus.x, mCameraFocus.y, mCameraFocus.z);
  mCamera->MoveAlong(kCameraDirection, kFinalDistanceFactor * mCameraDistance);
}

// ---------------------------------------------------------------------------
// Drawing

void RumbleBoard::Draw(Graphics* graphics) {
  if (graphics == nullptr) return;
  graphics->SetViewport(0, 0);
  graphics->SetCamera(mCamera.get());
  // One camera serves all players, so no ball is marked as the one the view belongs to.
  mViewBall = nullptr;
  DrawWorld(graphics);
  DrawBalls(graphics);
  DrawBallTexts(graphics);
  DrawTime(graphics);
  DrawHud(graphics);
}

void RumbleBoard::DrawTime(Graphics* graphics) {
  // The width in layout units: a viewport 1600 wide at scale 2 gives 800, which puts the blot at x
  // 312.
  const float w = mGameApp->mScaleX != 0.0f ? graphics->mViewportWidth / mGameApp->mScaleX : 800.0f;
  if (Sprite* blot = mGameApp->mTimerBlot) {
    blot->DrawPart(w / 2.0f - 88.0f, 10, 180, 105, Color(mColor.r, mColor.g, mColor.b, mHudAlpha));
  }
  // The clock is left out during a tie breaker, when it is held at zero and the blinking text
  // below takes its place.
  if (!mTieBreaker) {
    // White from 1100 up, blinking red from 1099 down to 600, steady red below that.
    const bool red = mFightTimer < 600 || (mFightTimer < 1100 && mSlowBlinker.IsOn());
    const Color color = red ? Color(1.0f, 0.0f, 0.0f, mHudAlpha) : Color(1.0f, 1.0f, 1.0f, mHudAlpha);
    DrawClock(graphics, mFightTimer, w / 2.0f + 38.0f, 0.0f, 57.0f, 1.0f, color, 5);
  }
  for (int32_t i = 0; i < kMaxPlayers; ++i) {
    // The first player's badge is drawn even if that player takes no part.
    if (i > 0 && !TakesPart(i)) continue;
    const Badge& badge = kBadges[i];
    if (Sprite* ball = mGameApp->mScoreBall) ball->DrawCentered(badge.x, badge.y, badge.color);
    DrawShadowTextCentered(mGameApp->mFont72, static_cast<int32_t>(badge.textX),
                           static_cast<int32_t>(badge.textY), Format("%d", mScores[i]), 5, 5, kWhite,
                           kBlack);
  }
  // Overlays, the round banner among them, come after the badges and so cover them.
  for (ListWalk<Overlay> walk(mOverlays); Overlay* overlay = walk.Item(); walk.Advance()) {
    overlay->Draw(graphics);
  }
  if (mTieBreaker && mTieBlinker.IsOn()) {
    DrawShadowTextCentered(mGameApp->mFont28, 400, 40, "TIE BREAKER!", 3, 3,
                           Color(1.0f, 1.0f, 0.0f, 1.0f), kBlack);
  }
}
