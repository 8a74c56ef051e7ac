#pragma once
// Ball: the transparent ball with the rodent inside, the player's vehicle
// and the base of the shards of a broken ball (and, later, of the enemy,
// fading and path-following balls). A Board creates its balls, keeps them
// in its ball lists (which own them), calls Update once per update and
// draws them; only the board deletes a ball (Board::DeleteBall), after
// telling every BallHolder.
//
// Every movement goes through the ball's PhysicsBody (CollisionBall::mBody)
// with a collider against the level's collision mesh and one against the
// other balls. The board, its triggers and the machines act on a ball only
// through its public fields and a few operations: Push (forces, used by the
// next update), mNudge (a displacement after the next move), mHeld (the
// caller places the ball and its move is discarded), the pending move (a
// position taken at the end of the next update), Shatter, SplitIntoThree,
// Shrink, Bump and Respawn.
//
// All timers and rates are per update (88 a second); angles are degrees.

#include "engine/mesh/Material.h"
#include "engine/physics/CollisionBall.h"
#include "engine/util/Blinker.h"
#include "engine/util/Color.h"
#include "engine/util/Matrix.h"
#include "engine/util/PointerList.h"
#include "engine/util/String.h"
#include "engine/util/Vec3.h"
#include "game/core/RollingTransform.h"

#include <cstdint>

class BallCollider;
class Board;
class GameApp;
class Graphics;
class Mesh;
class MeshCollider;
class MeshCollision;
class PlayerSlot;
class SoundVoice;

// A fleck of glue stuck to the shell: an offset in the ball's own rolling
// frame and the number of passes under the ball it still survives.
struct GlueSpeck {
  Vec3 mOffset;               // unit vector in the shell's frame
  int32_t mPasses = 6;        // passes under the ball left
  bool mUnderBall = false;    // was under the ball in the last update
};

// The direction the rodent faces on the ground: (-sin F, cos F) for the
// facing angle F.
struct FacingDirection {
  float x = -1.0f;
  float z = -1.0f;
};

class Ball : public CollisionBall {
 public:
  // mTriggerTimers entries: the cooldowns of the base triggers.
  static constexpr int32_t kJumpCooldown = 0;
  static constexpr int32_t kDropInCooldown = 1;
  static constexpr int32_t kPipeCooldown = 2;
  static constexpr int32_t kPopOutCooldown = 3;
  static constexpr int32_t kZipCooldown = 4;
  static constexpr int32_t kTriggerTimerCount = 16;
  static constexpr int32_t kMaxSpecks = 30;
  static constexpr int32_t kTextUpdates = 200;    // a floating text lasts this long
  static constexpr int32_t kGraceUpdates = 150;   // enemies leave a respawned ball alone

  // A ball of the board with the values of the field list below; its body
  // has its defaults and falls along (0, -1, 0). The skin is Random::Next(3).
  explicit Ball(Board* board);
  Ball(const Ball&) = delete;
  Ball& operator=(const Ball&) = delete;
  // Stops the rolling and sizzle voices (they stay with their sound) and
  // frees the specks and the text.
  ~Ball() override;

  // --- the seven virtual operations ---
  // Starts the looping rolling sound at volume 0 (and on race 11 the sizzle
  // sound); nothing for a shard. The creator calls it right after building.
  virtual void Setup();
  // The shell passes, the rodent, the glow and the markers (see Ball.cpp).
  virtual void Draw(Graphics* graphics);
  // The floating text over the ball, in tournament races only.
  virtual void DrawText(Graphics* graphics);
  // The whole per-update step: timers, the physics move, contacts and
  // triggers, the gravity ramp, the rolling sound, facing, pose and camera
  // point.
  virtual void Update();
  // The blob shadow on the board's world; nothing for a shard.
  virtual void DrawShadow(Graphics* graphics);
  // Breaks the ball into three shards with a sound, a shockwave and a ring
  // of particles; nothing for a shard; nothing but the break itself while
  // the ball shakes.
  virtual void Shatter();

  // --- small operations ---
  // The colour; the glow takes rgb x 0.25 and alpha x 0.75, translucent
  // unless that alpha is exactly 1.
  void SetColor(float r, float g, float b, float a);
  // A copy of the text floats over the ball for 200 updates.
  void SetText(const char* text);
  // Adds a push for the next update (the controller's and the machines'
  // way to move a ball). Ignored while fading in, held, under no-control or
  // stunned above 80; the strength is quartered while stunned, x 2.5 for a
  // shard, x 0.75 when shrunk. A push that is not zero also turns the
  // heading toward it (seen along the gravity axis) and asks for a fast turn.
  void Push(float x, float y, float z, float strength);
  void Push(const Vec3& v, float strength) { Push(v.x, v.y, v.z, strength); }
  // Normal gravity (0, -1, 0), the X form (-1, 0, 0) and the Z form
  // (0, 0, 1); the shell's roll starts over in the new plane.
  void SetGravityDown();
  void SetGravityX();
  void SetGravityZ();
  // Small: radius 13, speed limit 2.5, the shrink sound.
  void Shrink();
  // The stun bounce: horizontal speed halved, vertical x 1.25, stunned for
  // 100 updates, the tweet sound, a particle ring, one more hit for the
  // player.
  void Bump();
  // Shakes the camera of a ball within 500 units of the point:
  // trunc((500 - d) / 75) updates.
  void OnShockwave(float x, float y, float z);
  // Eases the camera target 5 percent of the way toward the point per call,
  // snapping within 1 unit and on the first call after a respawn.
  void SmoothCameraPoint(float x, float y, float z);
  // The shell into the depth buffer only, a little larger than drawn (for
  // the world's deferred overlay groups drawn over the balls).
  void DrawDepth(Graphics* graphics);

  // --- breaking and coming back ---
  // Back at the nearest qualifying safe spot, waiting for the player's
  // input and fading in. Nothing for a shard.
  void Respawn();
  // Shatter with the three pieces at the given points (entries may be
  // null; missing ones start at the ball); the pieces fly up and apart.
  void SplitIntoThree(const Vec3* const positions[3]);
  // Nine star particles in a ring facing the camera, drifting outward.
  void BurstParticles();

  // The player's slot, or none for a ball of no player.
  PlayerSlot* Player() const;

 protected:
  // The shell model of a piece (0 and 3 the whole sphere, 1 and 2 halves).
  Mesh* ShellModel(int32_t piece) const;
  // The rodent model of the run phase's pose.
  Mesh* RodentModel() const;
  // Gravity axis and direction set; the roll starts over in its plane.
  void ApplyGravityAxis(int32_t axis);
  // The run phase from one update's distance moved.
  void StepRunPhase(const Vec3& from, const Vec3& to);
  // The draw key of the current position.
  void UpdateDrawKey();
  // The move's colliders as every ball sets them up: the world collider
  // over the board's collision tree (the tree is returned; null without
  // one) with the ball's bounce and landing rules, and the ball collider
  // over every ball of the board.
  MeshCollision* SetUpWorldCollider(MeshCollider& collider) const;
  void SetUpBallCollider(BallCollider& collider) const;
  // One flying piece (1 and 2 the shell halves, 3 the rodent) in the
  // board's extra balls, at `position` (null: the ball's), pushed as a split
  // or as a break pushes its pieces.
  void AddShard(int32_t piece, const Vec3* position, bool split);

 private:
  // Update steps too long to read inline.
  void UpdateGlueSpecks();
  void FirstContactPass(const Vec3& newPosition, bool& worldImpact);
  void HitBall(Ball& other, const class CollisionPacket& packet);
  void CrushScore(Ball& scorer);
  float SecondContactPass(const Vec3& push, const Vec3& newPosition, bool worldImpact,
                          const Vec3& velocityBefore);
  void UpdateFacing();
  void UpdatePitch();
  void UpdateCameraPoint();
  // One pass of the safe-spot search; null when no spot qualified.
  class Spot* FindSafeSpot(int32_t pass) const;
  class Spot* PickArenaSpot() const;
  void BreakInto(const Vec3* const positions[3], bool split);

 public:
  // --- fields; boards, triggers and machines read and write them directly ---
  int64_t mDrawKey = 0;            // squared distance from (100000, 100000, -100000), truncated; the draw list sorts on it, farthest first
  int32_t mTextTimer = 0;          // updates left for the floating text
  GameApp* mApp;                   // the application (the board's); not owned
  Board* mBoard;                   // the owning board; not owned
  int32_t mPlayer = -1;            // player index 0..3, or -1 for a ball of no player
  RollingTransform mRoll;          // the shell's rolling orientation; keeps its own gravity axis
  Matrix mShellMatrix;             // the shell transform of the frame being drawn
  bool mFrozen = false;            // Update runs only its timers (the player ran out of time)
  bool mBumped = false;            // Bump ran during this update
  float mRunPhase = 0.0f;          // rodent pose: below 1 waiting, 1..4 the three trot poses
  int32_t mSkin = 0;               // 0..2: the rodent picture of the race-complete overlay
  Vec3 mPrevPosition;              // position before the last move
  Vec3 mPush;                      // pushes gathered since the last update
  Vec3 mMoved;                     // movement of the last update
  float mSpeedLimit = 5000.0f;     // copied into the body every update
  FacingDirection mFacing;         // where the rodent looks
  float mHeading = 0.0f;           // heading of the last push or movement, 0..360
  bool mFastTurn = false;          // the next update turns up to 15 degrees instead of 3
  float mPushStrength = 1.0f;      // the strength the controller pushes with
  Vec3 mUp{0.0f, 1.0f, 0.0f};      // normal of the slope last rolled on
  Material mGlowMaterial;          // the glow sprite's: rgb x 0.25, alpha x 0.75 of mColor
  Material mWhiteMaterial;         // white diffuse and emissive: sweat and respawn sprites
  SoundVoice* mRollSound = nullptr;   // looping voice of the rolling sound; the sound's
  float mRollLevel = 0.0f;         // loudness of the rolling sound, 0..1
  bool mClimbing = false;          // pushing uphill at the lowest gravity level: sweat shows
  Blinker mBlinker{20};            // the sweat's blink
  float mWorldColliderFactor = 0.1f;  // bounce base of the world collider
  Ball* mAiTarget = nullptr;       // an arena computer player's target ball; not owned (the
                                   // board clears it before it deletes that ball)
  float mGravityFactor = 1.0f;     // multiplier of the gravity ramp while mGravityFactorTimer runs
  int32_t mGravityFactorTimer = 0; // updates; at 0 or less mGravityFactor returns to 1
  float mGravityCap = 5.0f;        // highest gravity level
  Color mColor;                    // the ball's colour; (0, 0, 0, 255) until SetColor
  bool mGlued = false;             // held by glue (race boards)
  Vec3 mNudge;                     // added after the next move, then cleared
  bool mHeld = false;              // moved by the board or a machine: pushes ignored, moves discarded
  float mTarLevel = 0.0f;          // height of the tar surface the ball entered
  bool mJitter = false;            // drawn shaken by up to 4 units
  Vec3 mLastFloor;                 // position at the last floor contact; respawn measures from it
  bool mBroken = false;            // broken: the board respawns or deletes it
  bool mFalling = false;           // falling out of the course: shatters at the next floor
  int32_t mFallCount = 0;          // updates of free fall; above 1 a landing bumps
  int32_t mStunTimer = 0;          // updates of stun left
  int32_t mFallGrace = 0;          // updates in which no fall is counted
  bool mAwaitingInput = false;     // waits on its respawn spot for the player's first input
  bool mFadingIn = false;          // fading in after a respawn
  float mAlpha = 1.0f;             // opacity 0..1
  int32_t mGraceTimer = 0;         // updates left in which enemies leave the ball alone
  Vec3 mBonusAnchor;               // start of the distance bonus
  bool mReanchor = true;           // the next update anchors the distance bonus
  float mPitch = 0.0f;             // the rodent's pitch inside the ball
  float mTumbleSpeed = 0.0f;       // pitch speed while tumbling
  bool mTumbling = false;
  bool mOverSpeed = false;         // faster than 1.5 x the speed limit: the rodent tumbles freely
  bool mSpinning = false;          // a machine turns the rodent itself
  int32_t mTrailTimer = 0;         // updates of particle trail left
  bool mIsShard = false;           // a piece of a broken ball
  PointerList mOnceTriggers;       // trigger groups this ball used once; not owned
  int32_t mShakeTimer = 0;         // updates of camera shake left
  int32_t mGravityAxis = 0;        // 0 down (0, -1, 0), 1 the X form (-1, 0, 0), 2 the Z form (0, 0, 1)
  float mTiltX = 0.0f;             // camera tilts, degrees 0..-90
  float mTiltZ = 0.0f;
  int32_t mPiece = 0;              // 0 whole ball, 1 and 2 shell halves, 3 the rodent alone
  Vec3 mCameraPoint;               // the point the camera follows
  float mCameraFollow = 1.0f;      // share of the gap mCameraPoint closes per update
  bool mInPlay = true;             // on the course
  bool mSnapCameraPoint = false;   // the next update sets mCameraPoint to the position
  bool mSmoothedValid = false;     // mSmoothedPoint holds a value
  Vec3 mSmoothedPoint;             // camera target smoothed by SmoothCameraPoint
  uint8_t mContactFlags[16] = {};  // cleared every update; race boards mark contacts
  uint8_t mBoardState[64] = {};    // kept by race boards
  int32_t mTriggerTimers[kTriggerTimerCount] = {};  // cooldowns, counted down to 0 (see k...Cooldown)
  int32_t mNoControlTimer = 0;     // pushes ignored while above 0
  int32_t mNoWorldTimer = 0;       // no world collision while above 0
  PointerList mSpecks;             // GlueSpeck, owned, at most kMaxSpecks
  String mText;                    // the floating text; null when none
  String mSafeGroup;               // respawn group such as "(A)" (parentheses included), or empty
  int32_t mDrawStamp = -1;         // Graphics frame number of the last Draw
  bool mPendingMove = false;       // the next update ends with the ball at mPendingPosition
  Vec3 mPendingPosition;
  bool mShrunk = false;            // small
  float mHeat = 0.0f;              // heat from a burning glass; reddens the ball
  SoundVoice* mSizzleSound = nullptr;  // second looping voice (race 11); the sound's
  bool mBurning = false;           // a flame flickers while mHeat is not 0
};
