/*
 * Moves, breaks, respawns and draws a ball that is driven by pushes and pulled along one of three
 * gravity axes. Pushes add up between updates; Update spends them in one physics step, then reads
 * the contacts twice: first for impacts and ball hits, then for the floor, the air time and the
 * next gravity level. The new position is stored only after both passes, so until then mPosition
 * is where the step began. A broken ball throws out three shards, which are balls themselves but
 * have no sounds and cannot break again. Respawn puts the ball on a safe spot, where it fades in.
 * Drawing uses the state the update left behind.
 */
#include "game/core/Ball.h"

#include "engine/audio/Sound.h"
#include "engine/audio/SoundManager.h"
#include "engine/audio/SoundVoice.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Frustum.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/Spot.h"
#include "engine/physics/BallCollider.h"
#include "engine/physics/CollisionPacket.h"
#include "engine/physics/GroupContact.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/util/AngleMath.h"
#include "engine/util/Format.h"
#include "engine/util/MatrixMath.h"
#include "engine/util/Random.h"
#include "engine/util/SameText.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"
#include "game/app/PlayerSlot.h"
#include "game/core/BallShard.h"
#include "game/core/Board.h"
#include "game/core/FadingParticle.h"
#include "game/core/TimedModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kDegrees = kPi / 180.0f;
constexpr float kStep = 0.01f;                 // the physics step of every ball update
constexpr int32_t kLandingSteps = 10;          // the world collider's, instead of 6
constexpr float kSameSurfaceCosine = 0.9f;
constexpr float kGravityUnit = 3.28f * 12.0f;  // gravity magnitude = (4.25 / radius) x level x this
// A ball of radius 26 at level 1 gets 4.25 / 26 x 39.36, about 6.43; half the radius doubles the
// pull.
constexpr float kGravityRadiusFeet = 4.25f;
constexpr float kLowestPushedLevel = 0.25f;    // gravity level floor while pushing uphill
constexpr float kLowestRestingLevel = 1.25f;   // and while not pushing
constexpr int32_t kStunUpdates = 100;
// The stun starts at 100, so pushes are ignored until the timer is down to 80 and count a quarter
// from there to 0.
constexpr int32_t kStunPushCutoff = 80;        // above this pushes are ignored
constexpr float kShockwaveReach = 500.0f;      // units
constexpr float kShockwaveStep = 75.0f;
constexpr float kSmoothShare = 0.05f;
constexpr int32_t kFallGraceAfterBump = 75;
constexpr float kOffScreenMargin = 50.0f;      // pixels
constexpr float kDrawKeyPoint[3] = {100000.0f, 100000.0f, -100000.0f};
constexpr int32_t kArenaPicks = 100;           // random safe-spot picks tried in an arena
constexpr float kArenaGroundReach = 40.0f;     // a spot's ground must lie this close below it
constexpr float kShellScale = 1.05f / 26.0f;   // shell scale per unit of radius

// A value with a random sign: Random::Next(n), negated when a second draw
// of Next(2) gives 1.
float SignedRandom(int32_t n) { return static_cast<float>(Random::Global().Next(n, true)); }
float PlainRandom(int32_t n) { return static_cast<float>(Random::Global().Next(n)); }

float HeadingOf(float s, float t) { return AngleMath::Global().HeadingDegrees(s, t, 0.0f, 0.0f); }

void CountDown(int32_t& timer) {
  if (timer > 0) --timer;
}

// The points for the difficulty: easy, normal, frenzied (0 for any other).
int32_t ByDifficulty(int32_t difficulty, int32_t easy, int32_t normal, int32_t frenzied) {
  switch (difficulty) {
    case 0: return easy;
    case 1: return normal;
    case 2: return frenzied;
    default: return 0;
  }
}

// The signs matter beyond this function: the side tests in FindSafeSpot, the offset in Respawn and
// the throws in AddShard also take axis 1 as pulling towards -x and axis 2 towards +z.
Vec3 GravityDirectionOf(int32_t axis) {
  switch (axis) {
    case 1: return Vec3(-1.0f, 0.0f, 0.0f);
    case 2: return Vec3(0.0f, 0.0f, 1.0f);
    default: return Vec3(0.0f, -1.0f, 0.0f);
  }
}

// Whether the name's text from its first "(" matches the group, comparing
// `length` characters (0: the whole text), without regard to case. An empty
// group matches every name.
bool GroupMatches(const char* name, const String& group, int length) {
  if (group.Length() == 0) return true;
  const char* open = std::strchr(name, '(');
  // A name without a bracket belongs to no group, so only an empty group accepts it.
  if (open == nullptr) return false;
  if (length > 0) return SameTextPrefix(open, group.Text(), static_cast<size_t>(length));
  return SameText(open, group.Text());
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction

Ball::Ball(Board* board) : mApp(board != nullptr ? board->mGameApp : nullptr), mBoard(board) {
  mBody->SetDefaults();
  mBody->mGravityDirection = Vec3(0.0f, -1.0f, 0.0f);
  // The magnitude stays the same; it is set again because the direction has changed.
  mBody->SetGravity(mBody->mGravity);
  mRoll.Reset();
  mRoll.mGravityAxis = mGravityAxis;
  mSkin = Random::Global().Next(3);
  // This is the glow SetColor would derive from opaque white: a quarter of the colour and three
  // quarters of the alpha.
  mGlowMaterial.mDiffuse = Color(0.25f, 0.25f, 0.25f, 0.75f);
  mGlowMaterial.mTranslucent = true;
  mWhiteMaterial.mDiffuse = Color(1.0f, 1.0f, 1.0f, 1.0f);
  mWhiteMaterial.mEmissive = Color(1.0f, 1.0f, 1.0f, 1.0f);
}

// The looping voices are only stopped, while the glue specks belong to the ball and are deleted.
// The list holds untyped pointers, so each speck is cast back before the delete.
Ball::~Ball() {
  if (mRollSound != nullptr) mRollSound->Stop();
  if (mSizzleSound != nullptr) mSizzleSound->Stop();
  while (mSpecks.Count() > 0) {
    auto* speck = static_cast<GlueSpeck*>(mSpecks.At(mSpecks.Count() - 1));
    mSpecks.Remove(speck);
    delete speck;
  }
}

// Null means there is no score to keep, as for shards with their player number of -1. A result
// that is not null also proves that mApp is set, and Update relies on that.
PlayerSlot* Ball::Player() const {
  if (mApp == nullptr || mPlayer < 0 || mPlayer >= kPlayerCount) return nullptr;
  return &mApp->mPlayerSlots[mPlayer];
}

// The loops are started once at volume 0 and keep running; from then on Update only changes their
// volume. With sound switched off the voice is still kept, but not started. Shards take no voices
// at all.
void Ball::Setup() {
  if (mIsShard || mApp == nullptr) return;
  const bool enabled = mApp->mSound != nullptr && mApp->mSound->mEnabled;
  auto takeLoop = [&](GameSound which) -> SoundVoice* {
    Sound* sound = mApp->GetSound(which);
    SoundVoice* voice = sound != nullptr ? sound->NextVoice() : nullptr;
    if (voice == nullptr) return nullptr;
    voice->SetVolume(0.0f);
    if (enabled) voice->PlayLooped(0.0f);
    return voice;
  };
  mRollSound = takeLoop(GameSound::Roll);
  mRollLevel = 0.0f;
  // In other races mSizzleSound stays as it was, so its users must test it for null.
  if (mApp->mSession != nullptr && mApp->mSession->mRaceNumber == 11) {
    mSizzleSound = takeLoop(GameSound::Sizzle);
  }
}

// ---------------------------------------------------------------------------
// Small operations

void Ball::SetColor(float r, float g, float b, float a) {
  mColor = Color(r, g, b, a);
  mGlowMaterial.mDiffuse = Color(r * 0.25f, g * 0.25f, b * 0.25f, a * 0.75f);
  // For an alpha of up to 1 the product is at most 0.75, so the glow is blended.
  mGlowMaterial.mTranslucent = a * 0.75f != 1.0f;
}

// A new text replaces the old one and restarts the countdown, at whose end Update clears the text.
void Ball::SetText(const char* text) {
  mText.Assign(text);
  mTextTimer = kTextUpdates;
}

// Pushes are summed in mPush and spent by the next move, so several in one update add up. The
// weakening factors multiply: a stunned and shrunk ball takes 0.25 x 0.75 = 0.1875 of the
// strength.
void Ball::Push(float x, float y, float z, float strength) {
  if (mFadingIn || mHeld || mNoControlTimer > 0 || mStunTimer > kStunPushCutoff) return;
  if (mStunTimer > 0) strength *= 0.25f;
  if (mIsShard) strength *= 2.5f;
  if (mShrunk) strength *= 0.75f;
  mPush.x += x * strength;
  mPush.y += y * strength;
  mPush.z += z * strength;
  // The heading follows the direction of the push, whatever its strength; a zero vector has no
  // direction, so it leaves the heading alone.
  if (x == 0.0f && y == 0.0f && z == 0.0f) return;
  // The heading is measured in the plane across the gravity axis. With gravity along x, -y takes
  // the place of x. UpdateFacing uses the same mapping and must stay in step with this one.
  switch (mGravityAxis) {
    case 1: mHeading = HeadingOf(-y, z); break;
    case 2: mHeading = HeadingOf(x, y); break;
    default: mHeading = HeadingOf(x, z); break;
  }
  mFastTurn = true;
}

// The body and the roll must agree on the axis, so they change together. The rotation gathered so
// far is dropped, and the roll's axis is set after its Reset, as in the constructor.
void Ball::ApplyGravityAxis(int32_t axis) {
  mGravityAxis = axis;
  mBody->mGravityDirection = GravityDirectionOf(axis);
  mBody->SetGravity(mBody->mGravity);
  mRoll.Reset();
  mRoll.mGravityAxis = axis;
}

void Ball::SetGravityDown() { ApplyGravityAxis(0); }

void Ball::SetGravityX() { ApplyGravityAxis(1); }

void Ball::SetGravityZ() { ApplyGravityAxis(2); }

// Respawn does not undo this. Besides the size and the speed limit, the flag weakens pushes, picks
// another breaking sound and keeps long air time from marking the ball as falling.
void Ball::Shrink() {
  mShrunk = true;
  mRadius = 13.0f;
  mSpeedLimit = 2.5f;
  if (mApp == nullptr) return;
  if (Sound* sound = mApp->GetSound(GameSound::Shrink)) {
    sound->PlayAt(mPosition.x, mPosition.y, mPosition.z, 1.0f);
  }
}

// The outcome of a middling fall: the ball slows sideways, rebounds, and is stunned for 100
// updates. mBumped tells Update, once its contact loop is done, to restart the fall count.
void Ball::Bump() {
  mBumped = true;
  mBody->mVelocity.x *= 0.5f;
  mBody->mVelocity.z *= 0.5f;
  mBody->mVelocity.y *= 1.25f;
  if (mApp != nullptr) {
    if (Sound* sound = mApp->GetSound(GameSound::Tweet)) sound->Play(1.0f);
  }
  mStunTimer = kStunUpdates;
  BurstParticles();
  if (PlayerSlot* player = Player()) ++player->mHits;
}

void Ball::OnShockwave(float x, float y, float z) {
  const float d = Vec3Distance(mPosition, Vec3(x, y, z));
  // At a distance of 200 the timer becomes (500 - 200) / 75 = 4 updates; beyond 425 it rounds down
  // to 0. While it runs, BreakInto leaves out the pieces, the sound and a further shockwave.
  if (d < kShockwaveReach) mShakeTimer = static_cast<int32_t>((kShockwaveReach - d) / kShockwaveStep);
}

// The first point after a respawn is taken as it is. Later ones are approached by 5% of the gap
// per call, so a gap of 100 closes by 5; within 1 unit the point is reached outright, since the
// shares alone would never arrive.
void Ball::SmoothCameraPoint(float x, float y, float z) {
  const Vec3 point(x, y, z);
  if (!mSmoothedValid) {
    mSmoothedPoint = point;
    mSmoothedValid = true;
    return;
  }
  Vec3 d;
  Vec3Subtract(d, point, mSmoothedPoint);
  if (Vec3Length(d) <= 1.0f) {
    mSmoothedPoint = point;
    return;
  }
  Vec3Scale(d, d, kSmoothShare);
  Vec3Add(mSmoothedPoint, mSmoothedPoint, d);
}

// ---------------------------------------------------------------------------
// The update step

void Ball::Update() {
  // 1. Timers.
  mHeat *= 0.98f;
  CountDown(mTrailTimer);
  CountDown(mStunTimer);
  CountDown(mFallGrace);
  // The cut to exact zero matters because Draw tests the heat against 0. From a heat of 1 the 2%
  // decay gets there after 228 updates.
  if (mHeat < 0.01f) mHeat = 0.0f;
  if (mSizzleSound != nullptr) mSizzleSound->SetVolume(mHeat);
  // 2. Trail.
  if (mTrailTimer > 0 && mBoard != nullptr) {
    auto particle = std::make_unique<FadingParticle>(mApp);
    // The draws go into named values because C++ leaves the order of evaluating function arguments
    // open; this keeps the random sequence fixed.
    const float a = SignedRandom(25);
    const float b = SignedRandom(25);
    const float c = SignedRandom(25);
    particle->mPosition = Vec3(mPosition.x + a, mPosition.y + b, mPosition.z + c);
    // The effects list takes the particle over from here.
    mBoard->mEffects.Add(particle.release());
  }
  // 3. Camera tilts.
  mTiltX = mGravityAxis == 1 ? std::max(mTiltX - 1.0f, -90.0f) : std::min(mTiltX + 1.0f, 0.0f);
  // The view turns one degree per update, so a full tilt to -90 takes 90 updates, although the
  // gravity itself switches at once.
  mTiltZ = mGravityAxis == 2 ? std::max(mTiltZ - 1.0f, -90.0f) : std::min(mTiltZ + 1.0f, 0.0f);
  // 4.
  CountDown(mShakeTimer);
  CountDown(mGraceTimer);
  // The timer is held at 0 instead of running negative, and at 0 the factor goes back to 1. A
  // changed factor therefore lasts only as long as the timer set along with it.
  if (--mGravityFactorTimer <= 0) {
    mGravityFactor = 1.0f;
    mGravityFactorTimer = 0;
  }
  // This is the last step a frozen ball still takes: its heat, stun, shake and text run on, while
  // movement and contacts stop and gathered pushes wait in mPush.
  if (mTextTimer > 0 && --mTextTimer == 0) mText.Assign(nullptr);
  // 5.
  if (mFrozen) return;
  // 6. Distance bonus.
  PlayerSlot* player = Player();
  // The bonus needs a straight distance of more than 50 units from the anchor, so circling near it
  // earns nothing. After a payment the next update drops a new anchor.
  if (player != nullptr && mInPlay) {
    if (mReanchor) {
      mBonusAnchor = mPosition;
      mReanchor = false;
    }
    if (Vec3Distance(mPosition, mBonusAnchor) > 50.0f && !player->mFinished) {
      player->mScore += mApp->ScaleByDifficulty(1.0f);
      mReanchor = true;
    }
  }
  // 7.
  std::memset(mContactFlags, 0, sizeof(mContactFlags));
  for (int32_t& timer : mTriggerTimers) CountDown(timer);
  CountDown(mNoControlTimer);
  CountDown(mNoWorldTimer);
  // 8. Glue specks.
  if (mSpecks.Count() > 0) UpdateGlueSpecks();
  // 9. Fading in.
  if (mFadingIn) {
    // The fade takes about a hundred updates, during which Push does nothing and the position is
    // held.
    mAlpha += 0.01f;
    if (mAlpha > 1.0f) {
      mAlpha = 1.0f;
      mFadingIn = false;
    }
  }

  // 10. The move.
  mPrevPosition = mPosition;
  // The pushes are taken out before the move, so those that HitBall or a trigger gives this ball
  // further down are kept for the next update instead of being wiped.
  const Vec3 push = mPush;
  mPush = Vec3();
  PhysicsBody& body = *mBody;
  body.mSpeedLimit = mSpeedLimit;
  body.ClearColliders();
  // Both colliders live on this stack frame, and the contacts point at them. The contact passes
  // must therefore finish inside this call.
  MeshCollider worldCollider;
  MeshCollision* world = SetUpWorldCollider(worldCollider);
  // While mNoWorldTimer runs the ball passes through the world mesh, but it can still hit other
  // balls.
  if (mNoWorldTimer <= 0 && world != nullptr) body.AddCollider(&worldCollider);
  BallCollider ballCollider;
  SetUpBallCollider(ballCollider);
  body.AddCollider(&ballCollider);
  body.mRadius = mRadius;
  // Move changes the body's velocity; the second contact pass needs the earlier one to work out
  // the speed along a slope.
  const Vec3 velocityBefore = body.mVelocity;
  Vec3 newPosition = body.Move(mPosition, push, Vec3(mRadius, mRadius, mRadius), kStep);
  // The step has still been computed, so its contacts are handled below; only the change of place
  // is dropped.
  if (mHeld || mFadingIn || mAwaitingInput) newPosition = mPosition;
  StepRunPhase(mPosition, newPosition);
  // The body must not keep pointers to the local colliders. The contacts themselves are still read
  // below.
  body.ClearColliders();
  mRollLevel *= 0.99f;
  // Cleared right before the contact pass, so the test after it sees only the bumps of this pass.
  mBumped = false;

  // 11. First contact pass.
  bool worldImpact = false;
  // Going by index over a copied packet keeps the loop valid even if a handler called below
  // changes the contact list.
  for (size_t i = 0; i < body.mContacts.size(); ++i) {
    const CollisionPacket packet = body.mContacts[i];
    if (packet.mCollider == &worldCollider) {
      // A lasting contact, not an impact, counts as ground. Respawn later looks for the spot
      // nearest to this point.
      if (packet.mKind == CollisionPacket::kContinued && mInPlay) mLastFloor = mPosition;
      if (packet.mKind == CollisionPacket::kImpact) {
        // A counted fall that did not last long enough to set mFalling ends in a stun; once
        // mFalling is set, the landing breaks the ball instead.
        if (mFallCount > 1 && !mFalling) Bump();
        worldImpact = true;
        const Vec3& v = body.mVelocity;
        const bool stopped = mGravityAxis == 1 ? v.x <= 0.0f
                             : mGravityAxis == 2 ? v.z >= 0.0f
                                                 : v.y >= 0.0f;
        if (mFalling && stopped) Shatter();
      }
    } else if (packet.mCollider == &ballCollider && packet.mKind == CollisionPacket::kImpact &&
               packet.mBallHit != nullptr) {
      HitBall(*static_cast<Ball*>(packet.mBallHit), packet);
    }
  }
  // 12.
  if (mBumped) {
    mFallCount = 0;
    // The grace keeps the rebound from being counted as a new fall; a longer grace already running
    // is kept.
    mFallGrace = std::max(mFallGrace, kFallGraceAfterBump);
  }
  // 13. A falling ball that hardly moved along its gravity axis shatters
  // (once: a ball already broken in this update leaves no second set of
  // pieces).
  if (mFalling && !mBroken) {
    // mPosition has not been overwritten yet, so the difference is what this single move covered.
    // mFalling comes from an earlier update, because the second pass, which sets it, runs later.
    const float along = mGravityAxis == 1   ? mPosition.x - newPosition.x
                        : mGravityAxis == 2 ? mPosition.z - newPosition.z
                                            : mPosition.y - newPosition.y;
    if (std::fabs(along) < 2.0f) Shatter();
  }
  // 14. Triggers, then the floor and the gravity level.
  if (mBoard != nullptr) {
    // The copy keeps the loop valid if a trigger changes the body's list, and mInPlay is tested
    // for each contact because a trigger may take the ball out of play.
    const std::vector<GroupContact> contacts = body.mGroupContacts;
    for (const GroupContact& contact : contacts) {
      if (mInPlay) mBoard->OnTrigger(this, contact);
    }
  }
  const float level = SecondContactPass(push, newPosition, worldImpact, velocityBefore);
  // 15. The body's gravity from the level.
  body.SetGravity((kGravityRadiusFeet / mRadius) * level * kGravityUnit);
  // 16. Rolling sound.
  if (mRollSound != nullptr && mApp != nullptr && mApp->mSound != nullptr) {
    mRollSound->SetVolume(mApp->mSound->VolumeAt(mPosition.x, mPosition.y, mPosition.z) * mRollLevel);
  }
  // 17.
  mBlinker.Update();
  // 18. Position.
  Vec3Subtract(mMoved, newPosition, mPosition);
  // mMoved has to be taken before this line overwrites the old position.
  mPosition = newPosition;
  mRoll.SetPosition(newPosition.x, newPosition.y, newPosition.z, true);
  // The nudge comes after mMoved and the roll have taken the move, so it shifts the ball without
  // counting as travel. It is used once.
  Vec3Add(mPosition, mPosition, mNudge);
  mNudge = Vec3();
  // 19. The player's listener follows the camera point.
  if (player != nullptr && mApp->mSound != nullptr && mPlayer < SoundManager::kMaxListeners) {
    // UpdateCameraPoint runs further down, so the listener gets the point as it was before this
    // update's easing.
    mApp->mSound->mListeners[mPlayer] = mCameraPoint;
  }
  // 20.-22.
  UpdateFacing();
  UpdateDrawKey();
  UpdatePitch();
  // 23. Camera point.
  if (player != nullptr) UpdateCameraPoint();
  // 24., 25.
  if (mSnapCameraPoint) {
    // The snap overrides the easing just done, and it uses the place before a pending move; after
    // such a move the camera glides over to the new place.
    mCameraPoint = mPosition;
    mSnapCameraPoint = false;
  }
  // The pending move comes last so that the roll, mMoved, the draw key and the camera point do not
  // see the jump in this update.
  if (mPendingMove) {
    mPosition = mPendingPosition;
    mPendingMove = false;
  }
}

// A speck counts as under the ball when the roll has carried it more than half a radius below the
// centre. Specks down there brake the ball, wear off with each pass and now and then leave a mark
// on the ground.
void Ball::UpdateGlueSpecks() {
  int32_t under = 0;
  // Spent specks are gathered first, because removing them during the walk would shift the
  // indices.
  PointerList spent;
  for (int i = 0; i < mSpecks.Count(); ++i) {
    auto* speck = static_cast<GlueSpeck*>(mSpecks.At(i));
    Vec3 p(speck->mOffset.x, speck->mOffset.y - mRadius, speck->mOffset.z);
    Vec3Transform(p, mRoll);
    if (mPosition.y - mRadius / 2.0f > p.y) {
      ++under;
      // A pass is counted on entering the underside, not for every update spent there: with
      // mPasses at 3 the speck goes on its third time under.
      if (!speck->mUnderBall && --speck->mPasses <= 0) spent.Add(speck);
      speck->mUnderBall = true;
    } else {
      speck->mUnderBall = false;
    }
  }
  for (int i = 0; i < spent.Count(); ++i) {
    auto* speck = static_cast<GlueSpeck*>(spent.At(i));
    mSpecks.Remove(speck);
    delete speck;
  }
  // The drag is applied once per speck below: three of them leave 0.96 cubed, about 88%, of the
  // sideways speed. Specks removed just now still count.
  for (int32_t i = 0; i < under; ++i) {
    mBody->mVelocity.x *= 0.96f;
    mBody->mVelocity.z *= 0.96f;
  }
  if (under == 0 || Random::Global().Next(5) != 0 || Vec3Length(mBody->mVelocity) <= 0.25f) return;
  if (mBoard == nullptr || mBoard->mCollision == nullptr) return;
  const Vec3 hit = mBoard->mCollision->Cast(mPosition, Vec3(0.0f, -1.0f, 0.0f), 1.0f);
  // The mark is left only when the ground is within 2 units of the ball's underside, so a ball in
  // the air leaves none.
  if (std::fabs(hit.y - mPosition.y) <= mRadius + 2.0f) {
    mBoard->mEffects.Add(new TimedModel(mApp, mPosition.x, mPosition.y - (mRadius + 30.0f), mPosition.z));
  }
}

// A move of 1 unit or more adds the full 0.2, and one under 0.25 units adds nothing. The phase
// wraps from 4 to 1, not to 0, so the waiting pose below 1 does not come back until a respawn
// resets the phase.
void Ball::StepRunPhase(const Vec3& from, const Vec3& to) {
  float s = Vec3Distance(from, to) / 5.0f;
  if (s < 0.05f) s = 0.0f;
  if (s > 0.2f) s = 0.2f;
  mRunPhase += s;
  if (mRunPhase >= 4.0f) mRunPhase -= 3.0f;
}

// Each ball is pushed away from the other; the hit sounds by how it struck;
// a much smaller ball is crushed and the crusher's player scores.
void Ball::HitBall(Ball& other, const CollisionPacket& packet) {
  Vec3 d;
  Vec3Subtract(d, mPosition, other.mPosition);
  Vec3Scale(d, d, 0.025f);
  // Two touching balls of radius 26 are 52 apart, which gives 1.3 and is raised to 3. The scaled
  // distance itself counts only beyond 120 units.
  if (Vec3Length(d) < 3.0f) Vec3SetLength(d, 3.0f);
  other.Push(-d.x, -d.y, -d.z, 1.0f);
  Push(d, 1.0f);

  if (mApp != nullptr && mApp->mSound != nullptr) {
    SoundManager& sounds = *mApp->mSound;
    Vec3 down = mBody->mGravityVector;
    Vec3Normalize(down);
    const float facing = Vec3Dot(down, packet.mContactNormal);
    const float speed = Vec3Length(packet.mVelocityBefore);
    // A negative loudness means that the hit makes no sound.
    float loudness = -1.0f;
    // A contact normal within 60 degrees of the gravity line is a hit from above or below: silent
    // up to speed 2, and 0.5 loud at speed 5. A sideways hit at speed 10 with an impact factor of
    // 0.5 gives (0.4 + 0.5) x 0.5 = 0.45.
    if (std::fabs(facing) >= 0.5f) {
      if (speed > 2.0f) loudness = std::min(0.1f * speed, 1.0f);
    } else {
      loudness = std::min((speed / 25.0f + 0.5f) * std::fabs(packet.mImpactFactor), 1.0f);
    }
    Sound* collide = mApp->GetSound(GameSound::Collide);
    if (loudness >= 0.0f && collide != nullptr && sounds.mEnabled && sounds.mMasterVolume != 0.0f) {
      loudness *= sounds.VolumeAt(mPosition.x, mPosition.y, mPosition.z);
      if (SoundVoice* voice = collide->NextVoice()) voice->Play(loudness);
    }
  }

  // A ball of 26 crushes anything under 18.2, so a shrunk one of 13 breaks. This test and the next
  // cannot both hold. A ball without a player scores nothing.
  if (other.mRadius < mRadius * 0.7f) {
    other.Shatter();
    if (mPlayer >= 0) CrushScore(*this);
  }
  if (mRadius < other.mRadius * 0.7f) {
    Shatter();
    if (other.mPlayer >= 0) CrushScore(other);
  }
}

void Ball::CrushScore(Ball& scorer) {
  if (mApp == nullptr) return;
  const int32_t points = ByDifficulty(mApp->mDifficulty, 250, 500, 1000);
  scorer.SetText(Format("+%d", points));
  if (PlayerSlot* player = scorer.Player()) player->mScore += static_cast<float>(points);
}

// The second contact pass reads the gravity level back from the body and
// grows or shrinks it: by half each update in the air or on the flat (up
// to the cap), halved while the player pushes uphill (down to 0.25). It
// also marks long falls, breaks a ball fallen out of the picture and keeps
// a rolling ball's speed along a slope.
float Ball::SecondContactPass(const Vec3& push, const Vec3& newPosition, bool worldImpact,
                              const Vec3& velocityBefore) {
  PhysicsBody& body = *mBody;
  // This undoes the formula with which Update sets the gravity; between updates the level is kept
  // nowhere but in the body's gravity.
  float level = body.mGravity / ((kGravityRadiusFeet / body.mRadius) * kGravityUnit);
  const Vec3 g = body.mGravityDirection;
  const CollisionPacket* floor = nullptr;
  for (const CollisionPacket& packet : body.mContacts) {
    const bool floorKind =
        packet.mKind == CollisionPacket::kContinued || packet.mKind == CollisionPacket::kImpact;
    // Update's collider is not passed in, so the type tells world contacts from ball contacts;
    // standing on another ball is not a floor.
    if (floorKind && packet.mCollider != nullptr &&
        dynamic_cast<const MeshCollider*>(packet.mCollider) != nullptr) {
      floor = &packet;
      break;
    }
    if (packet.mKind != CollisionPacket::kAirborne) continue;
    const float airTime = packet.mAirborneTime;
    if (airTime > 0.2f) {
      mUp = Vec3(0.0f, 1.0f, 0.0f);
      mRollLevel *= 0.75f;
    }
    // From here on the next hard landing shatters the ball. Shrunk balls are exempt.
    if (airTime > 1.0f && !mShrunk) {
      mFalling = true;
      if (mBoard != nullptr) mBoard->FollowBall(this, true);
      Graphics* graphics = mApp != nullptr ? mApp->mGraphics : nullptr;
      if (graphics != nullptr) {
        const Vec3 screen = graphics->ProjectToScreen(mPosition);
        const float w = static_cast<float>(mApp->mScreenWidth);
        const float h = static_cast<float>(mApp->mScreenHeight);
        if (screen.x < -kOffScreenMargin || screen.y < -kOffScreenMargin ||
            screen.x > w + kOffScreenMargin || screen.y > h + kOffScreenMargin) {
          // Out of view by more than 50 pixels the ball is just marked broken, without the pieces,
          // sound and shockwave of BreakInto.
          mBroken = true;
        }
      }
    }
    if (mPlayer >= 0) {
      if (airTime >= 0.03f && mFallCount == 0 && mFallGrace == 0 && mBoard != nullptr &&
          mBoard->mCollision != nullptr) {
        // The ray starts half a radius behind the centre, against the gravity. Counting begins
        // only if the ground is more than three radii away, 78 units for a radius of 26, so hops
        // over small gaps are not falls.
        const Vec3 from(mPosition.x - g.x * mRadius / 2.0f, mPosition.y - g.y * mRadius / 2.0f,
                        mPosition.z - g.z * mRadius / 2.0f);
        const Vec3 hit = mBoard->mCollision->Cast(from, g, 1.5f * mRadius);
        if (Vec3Distance(hit, mPosition) > 3.0f * mRadius) ++mFallCount;
      }
      // Once begun, the count grows with each airborne packet of at least 0.1. For a shrunk ball
      // it stops at 1, and Update asks for more than 1, so its landings do not stun it.
      if (mFallCount != 0 && !mShrunk && airTime >= 0.1f) ++mFallCount;
    }
  }

  bool down = false;
  if (floor != nullptr) {
    const Vec3 n = floor->mContactNormal;
    Vec3 q;
    // Removing the part of the push along the normal leaves its direction on the surface. If that
    // points against the gravity by more than the small tolerance, the push goes uphill.
    Vec3Scale(q, n, Vec3Dot(push, n));
    Vec3Subtract(q, push, q);
    Vec3Normalize(q);
    const bool uphill = Vec3Dot(q, g) < -0.01f;
    // The rolling sound is loudest from 8 units per update on; 4 units give 0.5.
    mRollLevel = std::min(Vec3Distance(mPosition, newPosition), 8.0f) / 8.0f;
    if (floor->mKind == CollisionPacket::kContinued && !worldImpact && !uphill) {
      // The collider reports the normal in world space already, including
      // the touched object's own transform.
      const Vec3& slope = n;
      Vec3 along;
      // This is the earlier velocity without its part along the normal, so contact with the slope
      // does not eat speed that ran along it.
      Vec3Scale(along, slope, Vec3Dot(velocityBefore, slope));
      Vec3Subtract(along, velocityBefore, along);
      const float alongSpeed = Vec3Length(along);
      if (Vec3Length(body.mVelocity) >= alongSpeed && alongSpeed > 3.0f) {
        mUp = slope;
        if (push.x + push.z == 0.0f) body.mVelocity = along;
      }
    } else {
      down = uphill;
    }
  }

  if (down) {
    level = level * 0.5f * mGravityFactor;
    if (push.x + push.z != 0.0f && level < kLowestPushedLevel) {
      level = kLowestPushedLevel;
      mClimbing = true;
    }
    if (push.x + push.z == 0.0f && level < kLowestRestingLevel) level = kLowestRestingLevel;
  } else {
    level = level * 1.5f * mGravityFactor;
    if (level > mGravityCap) {
      level = mGravityCap;
      // Climbing ends when the level is back at the cap, not when the push stops, so the sweat
      // stays visible until then.
      mClimbing = false;
      if (mShrunk) level *= 0.25f;
    }
  }
  return level;
}

// The rodent turns in small steps towards mHeading instead of jumping to it. Afterwards mHeading
// is set from the movement, and a Push before the next update replaces it. An undriven ball thus
// turns slowly to its path, a driven one quickly to the push.
void Ball::UpdateFacing() {
  const AngleMath& angles = AngleMath::Global();
  float facing = HeadingOf(mFacing.x, mFacing.z);
  const int32_t turns = mFastTurn ? 15 : 3;
  for (int32_t i = 0; i < turns; ++i) {
    // Whole degrees are compared, so the turning stops once both lie in the same degree and does
    // not swing around the target.
    const int target = static_cast<int>(mHeading);
    const int now = static_cast<int>(facing);
    if (target == now) continue;
    facing += static_cast<float>(angles.TurnDirection(now, target));
    if (facing >= 360.0f) facing -= 360.0f;
    if (facing < 0.0f) facing += 360.0f;
  }
  // Heading 0 looks along +z and heading 90 along -x.
  mFacing.x = -std::sin(facing * kDegrees);
  mFacing.z = std::cos(facing * kDegrees);
  mFastTurn = false;
  switch (mGravityAxis) {
    case 1: mHeading = HeadingOf(-mMoved.y, mMoved.z); break;
    case 2: mHeading = HeadingOf(mMoved.x, mMoved.y); break;
    default: mHeading = HeadingOf(mMoved.x, mMoved.z); break;
  }
}

// The draw key is kept in 64 bits: the squared distance from the far point
// is about 3 x 10^10 and would wrap in 32.
MeshCollision* Ball::SetUpWorldCollider(MeshCollider& collider) const {
  MeshCollision* world = mBoard != nullptr ? mBoard->mCollision.get() : nullptr;
  collider.Reset();
  // Without a board or mesh the tree list stays empty, and Update leaves this collider out.
  if (world != nullptr) collider.mTrees.push_back(world);
  collider.mBounceBase = mWorldColliderFactor;
  collider.mLandingSteps = kLandingSteps;
  collider.mSameSurfaceCosine = kSameSurfaceCosine;
  return world;
}

// Only mBalls is entered. Shards are put in mExtraBalls, so this ball does not collide with flying
// pieces.
void Ball::SetUpBallCollider(BallCollider& collider) const {
  collider.mBounceBase = mBallColliderFactor;
  if (mBoard == nullptr) return;
  for (int i = 0; i < mBoard->mBalls.Count(); ++i) {
    collider.mBalls.push_back(static_cast<Ball*>(mBoard->mBalls.At(i)));
  }
}

// Squares keep the order of the distances, so no root is needed.
void Ball::UpdateDrawKey() {
  const float dx = mPosition.x - kDrawKeyPoint[0];
  const float dy = mPosition.y - kDrawKeyPoint[1];
  const float dz = mPosition.z - kDrawKeyPoint[2];
  mDrawKey = static_cast<int64_t>(dx * dx + dy * dy + dz * dz);
}

// The pitch is stepped three times per update with the same speed. Above 1.5 times the speed limit
// the rodent is flung backwards by half the speed each pass: at speed 10 that is 5 degrees, or 15
// per update.
void Ball::UpdatePitch() {
  for (int32_t pass = 0; pass < 3; ++pass) {
    const float v = Vec3Length(mBody->mVelocity);
    if (v > 1.5f * mSpeedLimit) {
      mOverSpeed = true;
      mTumbleSpeed = v * 0.5f;
      mPitch -= mTumbleSpeed;
      if (mPitch < -180.0f) mPitch += 360.0f;
      mTumbling = true;
      continue;
    }
    // A spinning rodent keeps its pitch unless the ball is over speed.
    if (mSpinning) continue;
    // After over-speed the tumble dies down gradually, by 0.05 a pass.
    mTumbleSpeed = std::max(mTumbleSpeed - 0.05f, 0.0f);
    mOverSpeed = false;
    const float s = v / 5.0f;
    mPitch += s;
    if (mPitch > 100.0f) {
      mTumbling = true;
      mPitch -= 1.0f;
    }
    // Against the rise of a fifth of the speed, the fixed 0.5 makes speed 2.5 the balance: a
    // slower rodent sinks back, a faster one climbs the shell.
    mPitch = mPitch - mTumbleSpeed - 0.5f;
    if (mTumbling && mTumbleSpeed == 0.0f) mPitch -= 1.0f;
    // With its momentum spent, a tumbling rodent keeps falling back until it is past -45, where it
    // finds its feet again.
    if (mPitch < -45.0f && mTumbleSpeed == 0.0f) {
      mTumbling = false;
      mPitch += 2.0f;
    }
    // At rest the three quarters outweigh the constant 0.5, so a rodent behind the lowest point
    // walks back at a net 0.25 degrees per pass.
    if (mPitch < 0.0f && !mTumbling && mTumbleSpeed == 0.0f) {
      mPitch += 0.25f;
      if (s < 4.0f) mPitch += 0.25f;
      if (s < 2.0f) mPitch += 0.25f;
    }
  }
}

// The camera point closes a share of its gap to the ball each update. In play the share grows by a
// tenth, from 0.01 to 1 in about 49 updates; out of play it shrinks, so the camera drifts to a
// stop.
void Ball::UpdateCameraPoint() {
  Vec3 gap;
  Vec3Subtract(gap, mPosition, mCameraPoint);
  Vec3Scale(gap, gap, mCameraFollow);
  Vec3Add(mCameraPoint, mCameraPoint, gap);
  if (mInPlay) {
    // Without this floor a share that had shrunk to 0 could not grow again by multiplication.
    if (mCameraFollow < 0.01f) mCameraFollow = 0.01f;
    mCameraFollow = std::min(mCameraFollow * 1.1f, 1.0f);
  } else {
    mCameraFollow *= 0.85f;
  }
}

// ---------------------------------------------------------------------------
// Respawn

void Ball::Respawn() {
  if (mIsShard) return;
  const bool arena = mApp != nullptr && mApp->mArena;
  // Arena spots are tested for ground straight below, so the gravity has to point down as well.
  if (arena) SetGravityDown();
  mAwaitingInput = true;
  mFallCount = 0;
  mRunPhase = 0.0f;
  if (PlayerSlot* player = Player()) ++player->mBrokenBalls;
  mText.Assign(nullptr);
  // The anchor moves along to the new place; otherwise the jump could pay a distance bonus.
  mReanchor = true;
  mGravityFactor = 1.0f;
  mBody->Stop();
  mInPlay = true;
  mBroken = mFalling = mGlued = mHeld = false;
  while (mSpecks.Count() > 0) {
    auto* speck = static_cast<GlueSpeck*>(mSpecks.At(mSpecks.Count() - 1));
    mSpecks.Remove(speck);
    delete speck;
  }

  const Spot* spot = nullptr;
  if (arena) {
    spot = PickArenaSpot();
  } else {
    // With gravity down, passes 0 and 1 use group and height, pass 2 drops the height, and the
    // group is then cleared for pass 3. On the other axes the group goes after pass 0 and the side
    // rule only in pass 4. The cleared group stays cleared after the search.
    const int32_t lastPass = mGravityAxis == 0 ? 3 : 4;
    for (int32_t pass = 0; pass <= lastPass && spot == nullptr; ++pass) {
      spot = FindSafeSpot(pass);
      if (spot == nullptr && (mGravityAxis != 0 || pass > 1)) mSafeGroup.Assign("");
    }
  }
  // Without a spot the ball comes back where it last stood on the floor.
  const Vec3 at = spot != nullptr ? spot->mPosition : mLastFloor;
  // The centre is set one radius off the spot, against the gravity, so that the ball rests on it.
  switch (arena ? 0 : mGravityAxis) {
    case 1: mPosition = Vec3(at.x + mRadius, at.y, at.z); break;
    case 2: mPosition = Vec3(at.x, at.y, at.z - mRadius); break;
    default: mPosition = Vec3(at.x, at.y + mRadius, at.z); break;
  }

  mPush = Vec3();
  mMoved = Vec3();
  mPitch = 0.0f;
  mTumbleSpeed = 0.0f;
  mTumbling = false;
  mOverSpeed = false;
  mFadingIn = true;
  mAlpha = 0.0f;
  // This makes SmoothCameraPoint jump to the new place instead of gliding across the board.
  mSmoothedValid = false;
  mGraceTimer = kGraceUpdates;
}

// One pass of the search: the spot nearest to the last floor contact among
// those that qualify in this pass. The group and height (or side) rules
// drop out in later passes.
Spot* Ball::FindSafeSpot(int32_t pass) const {
  if (mBoard == nullptr) return nullptr;
  const Ball* other = nullptr;
  // The formula 1 - mPlayer gives the opponent only for players 0 and 1, hence the test.
  if (mApp != nullptr && mApp->mParty && (mPlayer == 0 || mPlayer == 1)) {
    other = mApp->mPlayerSlots[1 - mPlayer].mBall;
  }
  // mLastFloor is the ball's centre, a radius above the ground, so a spot level with that ground
  // lies lower by the radius. For 26 the limit is 28 below.
  const float reach = mRadius + 2.0f;
  float best = 99999.0f;
  Spot* found = nullptr;
  for (int i = 0; i < mBoard->mSafeSpots.Count(); ++i) {
    auto* spot = static_cast<Spot*>(mBoard->mSafeSpots.At(i));
    const char* name = spot->mName.Text();
    const Vec3& p = spot->mPosition;
    const bool tagX = std::strstr(name, "[X]") != nullptr;
    const bool tagZ = std::strstr(name, "[Z]") != nullptr;
    bool ok = false;
    switch (mGravityAxis) {
      case 1:
        ok = GroupMatches(name, mSafeGroup, 0) && tagX &&
             (pass > 3 || p.x >= mLastFloor.x - reach);
        break;
      case 2:
        ok = GroupMatches(name, mSafeGroup, 0) && tagZ &&
             (pass > 3 || p.z <= mLastFloor.z + reach);
        break;
      default:
        // Two characters cover the bracket and the one after it, so "(A1)" also accepts spots of
        // "(A2)". Spots tagged for a sideways axis are never used here.
        ok = GroupMatches(name, mSafeGroup, 2) && !tagX && !tagZ &&
             (pass > 1 || p.y >= mLastFloor.y - reach);
        break;
    }
    if (ok && other != nullptr && Vec3Distance(other->mPosition, p) <= mRadius) ok = false;
    if (!ok) continue;
    const float d = Vec3Distance(p, mLastFloor);
    if (d < best) {
      best = d;
      found = spot;
    }
  }
  return found;
}

// In an arena the spot is picked at random; a pick is refused when no
// ground lies within 40 units below it, or (in a game of several players)
// when a ball stands on it.
Spot* Ball::PickArenaSpot() const {
  if (mBoard == nullptr || mBoard->mSafeSpots.Count() == 0) return nullptr;
  const int32_t count = mBoard->mSafeSpots.Count();
  // Refused picks count too. After 100 of them Respawn falls back on the last floor position.
  for (int32_t pick = 0; pick < kArenaPicks; ++pick) {
    auto* spot = static_cast<Spot*>(mBoard->mSafeSpots.At(Random::Global().Next(count)));
    const Vec3& p = spot->mPosition;
    if (mBoard->mCollision != nullptr) {
      const Vec3 ground = mBoard->mCollision->Cast(p, Vec3(0.0f, -1.0f, 0.0f), 1.0f);
      if (Vec3Distance(ground, p) > kArenaGroundReach) continue;
    }
    bool taken = false;
    if (mApp != nullptr && mApp->mParty && mPlayer >= 0) {
      for (int i = 0; i < mBoard->mBalls.Count() && !taken; ++i) {
        const auto* ball = static_cast<const Ball*>(mBoard->mBalls.At(i));
        taken = Vec3Distance(ball->mPosition, p) < mRadius;
      }
    }
    if (!taken) return spot;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Breaking

void Ball::Shatter() { BreakInto(nullptr, false); }

void Ball::SplitIntoThree(const Vec3* const positions[3]) { BreakInto(positions, true); }

// The board is told and the ball marked broken in any case; the pieces and noise come only if no
// shockwave is shaking the ball, which keeps neighbouring breaks from setting each other off with
// new blasts.
void Ball::BreakInto(const Vec3* const positions[3], bool split) {
  // Shards stop here, so pieces do not produce more pieces.
  if (mIsShard) return;
  mText.Assign(nullptr);
  if (mBoard != nullptr) mBoard->OnBallShattered(this);
  mBroken = true;
  if (mShakeTimer != 0 || mBoard == nullptr) return;

  GameSound sound = GameSound::BallBreak;
  // Heat comes before size: a shrunk ball at full heat explodes too.
  if (mHeat >= 1.0f) {
    sound = GameSound::Explode;
  } else if (mShrunk) {
    sound = GameSound::BallBreakSmall;
  }
  if (Sound* s = mApp->GetSound(sound)) s->Play(1.0f);
  mBoard->Shockwave(mPosition);

  for (int32_t i = 0; i < 3; ++i) {
    AddShard(i + 1, split && positions != nullptr ? positions[i] : nullptr, split);
  }
  BurstParticles();
}

// One flying piece of the ball (1 and 2 the shell halves, 3 the rodent),
// at `position` (null: the ball's), pushed up and apart as a split throws
// it, or along the gravity as a break does.
void Ball::AddShard(int32_t piece, const Vec3* position, bool split) {
  auto shard = std::make_unique<BallShard>(mBoard);
  shard->mIsShard = true;
  // The shard flag has to be set before this call, which then returns without taking a rolling
  // voice.
  shard->Setup();
  shard->mBody->mVelocity = mBody->mVelocity;
  shard->mPosition = position != nullptr ? *position : mPosition;
  shard->SetColor(mColor.r, mColor.g, mColor.b, mColor.a);
  shard->mPlayer = -1;
  shard->mWorldColliderFactor = 0.01f;
  shard->mBallColliderFactor = 0.5f;
  shard->mRadius = mRadius;
  shard->mPiece = piece;
  shard->mOverSpeed = true;
  shard->mTumbleSpeed = 10.0f;
  // The list owns the shard after release, and this pointer is kept for the pushes below.
  BallShard* added = shard.get();
  mBoard->mExtraBalls.Add(shard.release());
  if (split) {
    // Push multiplies by 2.5 for shards, so this lift of 2 counts as 5.
    added->Push(0.0f, 2.0f, 0.0f, 1.0f);
    const float x = SignedRandom(5);
    const float y = PlainRandom(10);
    const float z = SignedRandom(5);
    added->Push(x, y, z, 1.0f);
    return;
  }
  // The axis is set before the pushes, because Push takes the heading from it.
  added->ApplyGravityAxis(mGravityAxis);
  switch (mGravityAxis) {
    case 1: {
      added->Push(2.0f, 0.0f, 0.0f, 1.0f);
      const float x = PlainRandom(10);
      const float y = SignedRandom(5);
      const float z = SignedRandom(5);
      added->Push(x, y, z, 1.0f);
      break;
    }
    case 2: {
      added->Push(0.0f, 0.0f, -2.0f, 1.0f);
      const float x = SignedRandom(5);
      const float y = SignedRandom(5);
      const float z = -PlainRandom(10);
      added->Push(x, y, z, 1.0f);
      break;
    }
    default: {
      added->Push(0.0f, 2.0f, 0.0f, 1.0f);
      const float x = SignedRandom(5);
      const float y = PlainRandom(10);
      const float z = SignedRandom(5);
      added->Push(x, y, z, 1.0f);
      break;
    }
  }
}

// Nine particles, 40 degrees apart, start on a ring in the camera's plane and fly outwards.
// Without a camera both axes are zero, so they stay at the centre.
void Ball::BurstParticles() {
  if (mBoard == nullptr) return;
  Vec3 right;
  Vec3 up;
  if (mBoard->mCamera != nullptr) {
    right = mBoard->mCamera->mRight;
    up = mBoard->mCamera->mUp;
  }
  for (int32_t degrees = 0; degrees < 360; degrees += 40) {
    const float a = static_cast<float>(degrees) * kDegrees;
    const Vec3 o((right.x * std::sin(a) - up.x * std::cos(a)) * mRadius,
                 (right.y * std::sin(a) - up.y * std::cos(a)) * mRadius,
                 (right.z * std::sin(a) - up.z * std::cos(a)) * mRadius);
    auto particle = std::make_unique<FadingParticle>(mApp);
    Vec3Add(particle->mPosition, mPosition, o);
    // The divisor is at least 20, so for a radius of 26 the speed is at most 1.3.
    Vec3Scale(particle->mVelocity, o, 1.0f / (20.0f + PlainRandom(20)));
    mBoard->mEffects.Add(particle.release());
  }
}

// ---------------------------------------------------------------------------
// Drawing

Mesh* Ball::ShellModel(int32_t piece) const {
  if (mApp == nullptr) return nullptr;
  switch (piece) {
    case 1: return mApp->mSphereBreak1;
    case 2: return mApp->mSphereBreak2;
    // Piece 3, the rodent, also ends up here, but Draw and DrawDepth show no shell for it.
    default: return mApp->mSphere;
  }
}

Mesh* Ball::RodentModel() const {
  if (mApp == nullptr) return nullptr;
  // Phases from 1 up to 2 pick the first trot mesh and so on; below 1 the rodent waits.
  const int32_t pose = static_cast<int32_t>(mRunPhase);
  if (pose >= 1 && pose <= GameApp::kTrotMeshCount) return mApp->mRodentTrot[pose - 1];
  return mApp->mRodentWaiting;
}

void Ball::Draw(Graphics* graphics) {
  if (graphics == nullptr || mApp == nullptr) return;
  const int32_t frame = graphics->mFrameCounter;
  // The frame counter tells further draws in the same frame from the first. They reuse the shell
  // matrix, so the shell has the same jitter and roll in each.
  const bool firstDraw = mDrawStamp != frame;
  const float boardFrame = mBoard != nullptr ? static_cast<float>(mBoard->mFrame) : 0.0f;
  auto jitter = [&]() -> Vec3 {
    if (!mJitter) return Vec3();
    const float a = SignedRandom(5);
    const float b = SignedRandom(5);
    const float c = SignedRandom(5);
    return Vec3(a, b, c);
  };
  // 1. The shell's transform, once per frame.
  if (firstDraw) {
    const Vec3 j = jitter();
    mRoll.SetPosition(mPosition.x + j.x, mPosition.y + j.y, mPosition.z + j.z, false);
    mRoll.SetScale(mRadius * kShellScale);
    mRoll.Rebuild();
    mShellMatrix = static_cast<const Matrix&>(mRoll);
  }
  Mesh* shell = ShellModel(mPiece);
  // 2. Inner and outer shell: back faces before front faces.
  if (mPiece <= 2 && shell != nullptr) {
    // Depth writing is off so that the shell does not hide the rodent inside it or its own front
    // faces.
    graphics->SetZWrite(false);
    graphics->SetTint(mColor.r, mColor.g, mColor.b, mAlpha * 0.5f);
    graphics->SetCullMode(kCullSettingCw);
    shell->DrawGroupsAt(&mShellMatrix, nullptr);
    graphics->SetCullMode(kCullSettingCcw);
    shell->DrawGroupsAt(&mShellMatrix, nullptr);
  }
  // 3., 4. The rodent.
  graphics->SetTint(1.0f, 1.0f, 1.0f, mAlpha);
  if (mPiece == 0 || mPiece == 3) {
    if (Mesh* rodent = RodentModel()) {
      float pitch = mPitch;
      // In normal running the rodent leans up the shell by 45 degrees at most; over speed it may
      // turn right over.
      if (pitch >= 45.0f && !mOverSpeed) pitch = 45.0f;
      Matrix m;
      // The order counts: pitch comes before facing so that the lean follows the direction of
      // running, and the translation is last so that no rotation swings the rodent around the
      // origin.
      m.RotateX(pitch);
      m.LookAlong(mFacing.x, 0.0f, mFacing.z);
      m.Scale(mRadius / 27.0f);
      if (mGravityAxis == 1) m.RotateZ(mTiltX);
      if (mGravityAxis == 2) m.RotateX(mTiltZ);
      const Vec3 j = jitter();
      m.Translate(mPosition.x + j.x, mPosition.y + j.y, mPosition.z + j.z);
      rodent->DrawGroupsAt(&m, nullptr);
    }
  }
  // 5.
  graphics->SetZWrite(false);
  if (firstDraw) {
    // The jitter is taken back out, so the roll again holds the true position for the specks
    // below.
    mRoll.SetPosition(mPosition.x, mPosition.y, mPosition.z, false);
    mRoll.Rebuild();
  }
  // 6. The shell's tint, reddened by heat.
  if (mPiece < 3 && shell != nullptr) {
    // A heat of 0.5 turns a white shell into (1, 0.5, 0.5).
    graphics->SetTint(mColor.r, mColor.g - mHeat, mColor.b - mHeat, mAlpha);
    shell->DrawGroupsAt(&mShellMatrix, nullptr);
  }
  // 7., 8. Glue specks and the glow.
  graphics->SetTint(1.0f, 1.0f, 1.0f, mAlpha);
  for (int i = 0; i < mSpecks.Count() && mApp->mSphereTar != nullptr; ++i) {
    const auto* speck = static_cast<const GlueSpeck*>(mSpecks.At(i));
    Matrix offset;
    offset.Translate(speck->mOffset.x, speck->mOffset.y, speck->mOffset.z);
    Matrix m;
    // The offset is applied first and the roll after it, so the specks turn with the ball.
    MatrixMultiply(m, offset, mRoll);
    mApp->mSphereTar->DrawGroupsAt(&m, nullptr);
  }
  if (mHeat != 0.0f) graphics->SetTint(1.0f, 1.0f - mHeat, 1.0f - mHeat, mAlpha);
  if (mApp->mBallBorder != nullptr) {
    mApp->mBallBorder->DrawBillboard(mPosition, mRadius * kShellScale, &mGlowMaterial);
  }
  // 9. The flame.
  if (mHeat != 0.0f) {
    graphics->SetTint(1.0f, 1.0f, 1.0f, mAlpha);
    if (mBurning && mApp->mBallBurner != nullptr) {
      const float a = SignedRandom(5);
      const float b = SignedRandom(5);
      mApp->mBallBurner->DrawBillboard(Vec3(mPosition.x + a, mPosition.y, mPosition.z + b),
                                       mRadius * kShellScale, nullptr);
    }
  }
  // 10. Sweat while climbing.
  if (mClimbing && mBlinker.IsOn() && mApp->mSweat != nullptr) {
    mApp->mSweat->DrawBillboard(Vec3(mPosition.x, mPosition.y + 65.0f * mRadius / 26.0f, mPosition.z),
                                mRadius / 26.0f, &mWhiteMaterial);
  }
  // 11. The respawn ring while the ball waits for its player.
  if (mAwaitingInput) {
    // Near and far are shifted by 1.5 for the ring and shifted back from their current values at
    // its end, so the two calls must stay paired.
    graphics->SetProjection(graphics->mNear + 1.5f, graphics->mFar + 1.5f);
    Material circle;
    circle.mDiffuse = circle.mEmissive =
        Color(1.0f, 1.0f, 1.0f, std::fabs(std::sin(3.0f * boardFrame * kDegrees)));
    circle.mTranslucent = true;
    if (mApp->mSafeCircle != nullptr) {
      mApp->mSafeCircle->DrawBillboard(mPosition, mRadius / 26.0f * 0.8f, &circle);
    }
    const Camera* camera = mBoard != nullptr ? mBoard->mCamera.get() : nullptr;
    if (mApp->mStar != nullptr && camera != nullptr) {
      Matrix ring;
      ring.LookAlong(camera->mEye.x - mPosition.x, camera->mEye.y - mPosition.y,
                     camera->mEye.z - mPosition.z);
      ring.Translate(mPosition.x, mPosition.y, mPosition.z);
      // The stars close in as the ball fades in: 155 units out at alpha 0, and 55 at alpha 1.
      const float radius = 55.0f + 100.0f * (1.0f - mAlpha);
      for (int32_t k = 0; k < 8; ++k) {
        // Eight stars 45 degrees apart turn by 1.5 degrees per board frame, a full circle in 240.
        const float a = (1.5f * boardFrame + 45.0f * static_cast<float>(k)) * kDegrees;
        Vec3 p(radius * std::sin(a), radius * std::cos(a), 0.0f);
        Vec3Transform(p, ring);
        mApp->mStar->DrawBillboard(p, mRadius / 26.0f * 0.75f, &mWhiteMaterial);
      }
    }
    graphics->SetProjection(graphics->mNear - 1.5f, graphics->mFar - 1.5f);
  }
  // 12. Stun stars.
  if (mStunTimer > 0 && mApp->mDizzy != nullptr) {
    graphics->SetZWrite(false);
    // The stars are solid for the first half of the stun and then fade: 25 updates left give 0.5.
    graphics->SetTint(1.0f, 1.0f, 1.0f, std::min(static_cast<float>(mStunTimer) / 50.0f, 1.0f));
    Matrix first;
    first.RotateX(20.0f * std::sin(3.0f * boardFrame * kDegrees));
    first.RotateY(-8.0f * boardFrame);
    first.Translate(mPosition.x, mPosition.y, mPosition.z);
    mApp->mDizzy->DrawGroupsAt(&first, nullptr);
    Matrix second;
    // The second ring starts half a turn away, turns faster and tilts out of step with the first,
    // so the two do not move as one.
    second.RotateX(20.0f * std::cos(3.0f * boardFrame * kDegrees));
    second.RotateY(180.0f - 10.0f * boardFrame);
    second.Translate(mPosition.x, mPosition.y, mPosition.z);
    mApp->mDizzy->DrawGroupsAt(&second, nullptr);
  }
  // 13.
  graphics->SetZWrite(true);
  graphics->ClearTint();
  // The stamp is set last, because the jitter is taken out by the same first-draw test as the
  // shell's transform.
  mDrawStamp = frame;
}

// The text is placed where the ball is seen; in a half-screen view the 2D
// drawing adds the view's origin itself, so the view-relative x is given.
void Ball::DrawText(Graphics* graphics) {
  if (graphics == nullptr || mApp == nullptr || mText.IsNull()) return;
  const GameSession* session = mApp->mSession;
  // Score texts are not shown in practice or in a single race.
  if (session != nullptr && (session->mPractice || session->mSingleRace)) return;
  const Vec3 screen = graphics->ProjectToScreen(mPosition);
  const float x = (screen.x - static_cast<float>(graphics->mViewportX)) / mApp->mScaleX;
  // The 50 is taken off before the division, so the text sits 50 screen pixels higher at any
  // scale.
  const float y = (screen.y - static_cast<float>(graphics->mViewportY) - 50.0f) / mApp->mScaleY;
  DrawShadowTextCentered(mApp->mFont14, static_cast<int32_t>(x), static_cast<int32_t>(y),
                         mText.Text(), 3, 3, Color(1, 1, 1, 1), Color(0, 0, 0, 1));
}

void Ball::DrawShadow(Graphics* graphics) {
  if (mIsShard || graphics == nullptr || mBoard == nullptr || mBoard->mWorld == nullptr) return;
  // The shadow is drawn under a reset world matrix, so the caller's matrix is saved here and put
  // back at the end.
  const Matrix previous = graphics->mWorld;
  graphics->SetWorldMatrix(nullptr);
  if (graphics->mFrustum != nullptr &&
      graphics->mFrustum->SphereVisible(mPosition.x, mPosition.y, mPosition.z, 100.0f)) {
    // The clip planes are shifted for the shadow alone, and the shift must be undone before
    // leaving.
    graphics->ShiftClipPlanesOut();
    if (mAlpha != 1.0f) graphics->SetTint(1.0f, 1.0f, 1.0f, mAlpha);
    // The shadow is slightly smaller than the ball: a radius of 26 gives 24.
    mBoard->mWorld->DrawShadow(mPosition, static_cast<int>(mRadius * 0.93f), mApp->mShadowTexture,
                               1.0f, true);
    if (mAlpha != 1.0f) graphics->ClearTint();
    graphics->ShiftClipPlanesIn();
  }
  graphics->SetWorldMatrix(&previous);
}

// The render layer has no colour mask: a fully transparent blended draw
// writes the depth and leaves every colour as it was.
void Ball::DrawDepth(Graphics* graphics) {
  if (graphics == nullptr || mPiece >= 3) return;
  Mesh* shell = ShellModel(mPiece);
  if (shell == nullptr) return;
  Material invisible;
  invisible.mTranslucent = true;
  Matrix m;
  // For a radius of 26 the scale is about 1.106 against the 1.05 of the drawn shell, so the depth
  // reaches slightly beyond it.
  m.Scale(mRadius / 23.5f);
  m.Translate(mPosition.x, mPosition.y, mPosition.z);
  graphics->SetOverrideMaterial(&invisible);
  shell->DrawGroupsAt(&m, nullptr);
  // The override points at a local material, so it must be removed before this method returns.
  graphics->SetOverrideMaterial(nullptr);
}
