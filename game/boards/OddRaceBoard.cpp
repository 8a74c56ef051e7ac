/*
 * Runs a race whose trigger names change a ball's gravity, size or place, and which can send a
 * stream of extra balls onto the track. OnTrigger is the hub: it tries gravity zones, then the
 * named effects, then the fall-out limits, and hands what is left to the base board. Pipes do not
 * move a ball themselves but leave a pending move and a velocity on it. The random pipe also marks
 * the ball with the exit it took, which FallOut reads later, and turns on the launching that
 * Update carries out.
 */
#include "game/boards/OddRaceBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/Spot.h"
#include "engine/physics/GroupContact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/util/Random.h"
#include "engine/util/SameText.h"
#include "engine/util/XmlReader.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"
#include "game/core/Ball.h"
#include "game/core/FadingBall.h"
#include "game/core/MachineFrame.h"
#include "game/core/RatchetLifter.h"

#include <cstring>
#include <memory>

namespace {

constexpr const char* kWorld = "levels\\level6";
constexpr const char* kLaunchSpots[3] = {"LAUNCH01", "LAUNCH02", "LAUNCH03"};
constexpr float kPipeJumpSpeed = 16.0f;      // upward speed out of a jump pipe
constexpr float kFullRadius = 26.0f;
constexpr float kFullSpeedLimit = 5.0f;
constexpr int32_t kLaunchWaitLeast = 25;     // updates between launches: 25 + Random(25)
constexpr int32_t kLaunchWaitSpread = 25;
constexpr float kLaunchedRadius = 24.0f;
constexpr float kLaunchAcross = 2.5f;        // horizontal speed of a launched ball
constexpr float kLaunchUp = 12.0f;           // and its upward speed

}  // namespace

OddRaceBoard::OddRaceBoard(GameApp* app) : Board(app) {
  mName = "Board (Odd)";
  mTitle.Assign("ODD RACE");
  const GameSession* session = app->mSession;
  // A missing session counts as being outside practice, so the race is opened then too.
  if (app->mDifficulty != 0 && (session == nullptr || !session->mPractice)) {
    app->mRaceUnlocked[kRaceNumber - 4] = true;
  }
  mColor = Color(1.0f, 0.5f, 0.0f, 1.0f);
  LoadRaceData("ODDRACE");
  mSongName.Assign("Ninja Rodent");
}

OddRaceBoard::~OddRaceBoard() = default;

void OddRaceBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  Board::LoadLevel();
  PlaceObjects();
  // The launch state is set here as well as in the field initialisers, so that loading the level
  // again starts without a running stream. The launch points need the world made above.
  mLaunching = false;
  mLastLaunchPoint = -1;
  for (int i = 0; i < 3; ++i) mLaunchPoints[i] = mWorld->FindSpot(kLaunchSpots[i]);
  mLaunchedCount = 0;
  mLaunchTimer = kFirstLaunchWait;
}

// ---------------------------------------------------------------------------
// Launching

void OddRaceBoard::Update() {
  Board::Update();
  if (!mLaunching) return;
  // The timer stands still until the random pipe is taken, so the first launch falls on the 200th
  // update that gets this far.
  if (--mLaunchTimer >= 1) return;
  // The timer is not reset here and stays below 1, so a launch held back by a full board happens
  // on the first update that finds room. The launch count never goes down, so its limit ends the
  // stream.
  if (mBalls.Count() >= kMostBallsOnBoard || mLaunchedCount >= kMostLaunches) return;
  Launch();
}

void OddRaceBoard::Launch() {
  Random& random = Random::Global();
  mLaunchTimer = kLaunchWaitLeast + random.Next(kLaunchWaitSpread);
  // Drawn again until it differs from the previous point, so no point launches twice running. The
  // starting value of -1 matches no point and leaves the first draw free.
  int32_t point = random.Next(3);
  while (point == mLastLaunchPoint) point = random.Next(3);
  mLastLaunchPoint = point;
  const Vec3& at = mLaunchPoints[point];
  PlayMachineSound(*this, GameSound::Ting, at, 1.0f);

  // A ball that flies straight up would come down on the launch point.
  Vec3 v;
  do {
    v.x = static_cast<float>(random.Next(25, true));
    v.z = static_cast<float>(random.Next(50, true));
  } while (v.x == 0.0f && v.z == 0.0f);
  // Scaled before the upward speed goes in, so that 2.5 is the horizontal speed alone. A draw of x
  // 3 and z 4 becomes 1.5 and 2.
  Vec3SetLength(v, kLaunchAcross);
  v.y = kLaunchUp;

  auto ball = std::make_unique<FadingBall>(this);
  ball->Setup();
  ball->SetColor(mColor.r, mColor.g, mColor.b, mColor.a);
  ball->mPlayer = -1;
  ball->mWorldColliderFactor = 0.5f;
  ball->mBallColliderFactor = 0.1f;
  ball->mRadius = kLaunchedRadius;
  ball->mSpeedLimit = kFullSpeedLimit;
  // The centre is raised by one radius, so that the ball rests on the spot instead of being half
  // sunk in it.
  ball->mPosition = Vec3(at.x, at.y + kLaunchedRadius, at.z);
  ball->mBody->mVelocity = v;
  mBalls.Add(ball.release());
  ++mLaunchedCount;
}

// ---------------------------------------------------------------------------
// Triggers

void OddRaceBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  if (ball == nullptr || contact.mGroup == nullptr) return;
  const char* name = contact.mGroup->mName.Text();
  if (ApplyGravityZone(*ball, name)) return;
  // Whole names: "E:LIMIT" begins "E:LIMITX" and the rest.
  if (SameText(name, "N:JUMPFIRST")) {
    SendTo(ball, "JUMPPIPE1", Vec3(0.0f, kPipeJumpSpeed, 0.0f));
  } else if (SameText(name, "N:JUMPSECOND")) {
    SendTo(ball, "JUMPPIPE2", Vec3(0.0f, kPipeJumpSpeed, 0.0f));
  } else if (SameText(name, "E:SHRINK")) {
    ball->Shrink();
    SendTo(ball, "SHRINKCENTER", Vec3(0.0f, -1.0f, 0.0f));
  } else if (SameText(name, "E:GROWSOUND")) {
    // The pause is set back to 100 on every contact, even while it is running. The sound therefore
    // plays on entering the zone and not again until the ball has been out of it long enough for
    // the timer to reach zero.
    int32_t& pause = ball->mTriggerTimers[kGrowSoundTimer];
    if (pause == 0) PlayMachineSound(*this, GameSound::Grow, 1.0f);
    pause = kGrowSoundPause;
  } else if (SameText(name, "E:GROW")) {
    ball->mShrunk = false;
    ball->mRadius = kFullRadius;
    ball->mSpeedLimit = kFullSpeedLimit;
  } else if (SameText(name, "E:DROPLIFT")) {
    // A world without a lifter has nothing to drop.
    if (mLifter != nullptr) mLifter->Drop();
  } else if (SameText(name, "E:PIPERANDOM")) {
    TakeRandomPipe(ball);
  }
  // A name handled above still gets here and goes on to the base; of the names known here, the
  // gravity zones and the limits are the ones that stop early.
  if (FallOut(ball, name)) return;
  if (SameText(name, "E:SWALLOW")) ball->mBroken = true;
  Board::OnTrigger(ball, contact);
}

bool OddRaceBoard::ApplyGravityZone(Ball& ball, const char* name) {
  if (name == nullptr || !HasPrefix(name, "E:GRAVITY")) return false;
  XmlReader reader;
  reader.OpenText(name);
  // The zone's name carries its own markup: "E:GRAVITY<TYPE>X</TYPE>" yields an element with the
  // tag TYPE and the content X. The loop reads to the end, so with several known types the last
  // one stands.
  while (std::unique_ptr<XmlElement> element = reader.NextElement()) {
    if (!SameText(element->mTag.Text(), "TYPE")) continue;
    const char* type = element->mContent.Text();
    if (SameText(type, "NORMAL")) {
      ball.SetGravityDown();
    } else if (SameText(type, "X")) {
      ball.SetGravityX();
    } else if (SameText(type, "Z")) {
      ball.SetGravityZ();
    }
  }
  return true;
}

void OddRaceBoard::SendTo(Ball* ball, const char* spotName, const Vec3& velocity) {
  ball->mPendingMove = true;
  // The position is noted as pending and mPosition is left alone, so code that runs right after
  // this call still sees the ball at its old place. Without a world the target is the origin.
  ball->mPendingPosition = mWorld != nullptr ? mWorld->FindSpot(spotName) : Vec3();
  ball->mBody->mVelocity = velocity;
}

void OddRaceBoard::TakeRandomPipe(Ball* ball) {
  ball->mRadius = kFullRadius;
  ball->mSpeedLimit = kFullSpeedLimit;
  ball->mShrunk = false;
  if (mGameApp->mDifficulty != 0) mLaunching = true;
  // Bit 6 of the generator's step picks the exit: a step of 63 gives the first, 64 the second.
  const bool second = ((Random::Global().Step() >> 6) & 1) != 0;
  ball->mBoardState[second ? kPipeTwoTaken : kPipeOneTaken] = 1;
  SendTo(ball, second ? "PIPERANDOM2" : "PIPERANDOM1", Vec3());
  // The move is still pending, so the sound comes from where the ball went in and not from the
  // exit.
  PlayMachineSound(*this, GameSound::PopOut, ball->mPosition, 1.0f);
}

// A limit counts when the ball's state fits it. A ball with gravity axis 1 touching "E:LIMIT"
// stays in play, yet the result is true, which keeps the contact from the base board.
bool OddRaceBoard::FallOut(Ball* ball, const char* name) {
  bool out = false;
  if (SameText(name, "E:LIMIT")) {
    out = ball->mGravityAxis == 0;
  } else if (SameText(name, "E:LIMITX")) {
    out = ball->mGravityAxis == 1;
  } else if (SameText(name, "E:LIMITZ")) {
    out = ball->mGravityAxis == 2;
  } else if (SameText(name, "E:LIMITPIPE1")) {
    out = ball->mBoardState[kPipeOneTaken] != 0;
  } else if (SameText(name, "E:LIMITPIPE2")) {
    out = ball->mBoardState[kPipeTwoTaken] != 0;
  } else {
    return false;
  }
  if (out) {
    ball->mInPlay = false;
    ball->mFalling = true;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Placement

void OddRaceBoard::CreatePlacedObject(const char* name, MeshWorld*& render,
                                      MeshCollision*& collision, Spot& spot) {
  render = nullptr;
  collision = nullptr;
  // Leaving both results null tells the caller that nothing was placed, either for another name or
  // when the lifter's mesh is not loaded.
  if (!HasPrefix(name, "LIFTER") || mGameApp->mLifterWorld == nullptr) return;
  auto* lifter = new RatchetLifter(spot.mPosition, this);
  ActivateMachine(lifter);
  mLifter = lifter;
  // The lifter is its own render mesh, so the same object goes back as the render world and as the
  // board's mLifter.
  render = lifter;
  collision = lifter->mCollision;
}
