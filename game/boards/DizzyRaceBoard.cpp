/*
 * Runs the race's hazards on top of the base board. The constructor loads the machine meshes, and
 * the placements in LoadLevel use them as templates or take them over through CreatePlacedObject.
 * Touching the wheel or the swirl does not move a ball at once: OnTrigger sets a flag, and
 * TurnWheel or TurnSwirl moves the flagged balls by the same step as the mesh. The swirl also
 * writes a countdown and a speed into the ball's state bytes, which give the ball a least speed
 * shortly after it leaves.
 */
#include "game/boards/DizzyRaceBoard.h"

#include "engine/audio/Sound.h"
#include "engine/audio/SoundManager.h"
#include "engine/audio/SoundVoice.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/Spot.h"
#include "engine/physics/GroupContact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/util/Matrix.h"
#include "engine/util/Random.h"
#include "engine/util/SameText.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"
#include "game/app/PlayerSlot.h"
#include "game/core/Ball.h"
#include "game/core/DroppingObject.h"
#include "game/core/Gluebie.h"
#include "game/core/MachineFrame.h"
#include "game/core/TarAndGlue.h"
#include "game/core/Tipper.h"

#include <cstring>
#include <memory>

namespace {

constexpr const char* kWorld = "levels\\level3";
constexpr float kWheelStep = 0.5f;         // degrees per update
constexpr float kSwirlStep = 0.5f;
constexpr float kSwirlStepPipsqueak = 0.25f;
constexpr float kEmbedTurn = -5.0f;        // degrees an embedded ball is turned out of the wheel
constexpr int32_t kEmbedNoControl = 50;
constexpr int32_t kBubbleChances = 20;     // a tar bubble with one chance in this many

// Gives 0, silence, when there is no game or sound manager, so callers need no check of their own.
float VolumeAtPoint(const GameApp* app, const Vec3& p) {
  return app != nullptr && app->mSound != nullptr ? app->mSound->VolumeAt(p.x, p.y, p.z) : 0.0f;
}

// Copying the bytes avoids any alignment or aliasing demand on the state buffer; the offset must
// leave room for four bytes.
void SetState(Ball& ball, int offset, int32_t value) {
  std::memcpy(ball.mBoardState + offset, &value, sizeof(value));
}

int32_t State(const Ball& ball, int offset) {
  int32_t value = 0;
  std::memcpy(&value, ball.mBoardState + offset, sizeof(value));
  return value;
}

constexpr int kCountdownOffset = 0;
constexpr int kSpeedOffset = 4;

// The ball's offset from `centre` turned by `turn` (rotation only), put back.
void Carry(Ball& ball, const Vec3& centre, const Matrix& turn) {
  // Only the position changes here; the velocity keeps its direction, which is why TurnSwirl
  // steers it separately.
  Vec3 offset;
  Vec3Subtract(offset, ball.mPosition, centre);
  Vec3RotateByMatrix(offset, turn);
  Vec3Add(ball.mPosition, centre, offset);
}

}  // namespace

DizzyRaceBoard::DizzyRaceBoard(GameApp* app) : Board(app) {
  mName = "Board (Dizzy)";
  mTitle.Assign("DIZZY RACE");
  const GameSession* session = app->mSession;
  // A missing session counts as not being practice, so the race is opened in that case too.
  if (app->mDifficulty != 0 && (session == nullptr || !session->mPractice)) {
    // The array begins at race 4, so this race has index 4 - 4 = 0.
    app->mRaceUnlocked[kRaceNumber - 4] = true;
  }
  Graphics* graphics = app->mGraphics;
  mTipperMesh = LoadMachineMesh("Levels\\Level3-Tipper");
  mTipperCollision = LoadMachineCollision(*mTipperMesh);
  mWheelMesh = std::make_unique<MeshWorld>(graphics, "Levels\\Level3-WaterWheel");
  mWheelCollision = std::make_unique<MeshCollision>(*mWheelMesh);
  // This plain pointer stays valid when placement releases the unique_ptr, and it is how TurnWheel
  // still reaches the mesh afterwards.
  mWheel = mWheelMesh.get();
  mSwirlMesh = std::make_unique<MeshWorld>(graphics, "Levels\\Level3-Swirl");
  mSwirlCollision = std::make_unique<MeshCollision>(*mSwirlMesh);
  mSwirl = mSwirlMesh.get();
  mGluebieMesh = LoadMachineMesh("Levels\\Level3-Gluebie");
  if (Sound* creak = app->GetSound(GameSound::WheelCreak)) {
    mCreakVoice = creak->NextVoice();
    if (mCreakVoice != nullptr) {
      // The loop starts silent and keeps running; TurnWheel then sets its volume from the wheel's
      // place on each call.
      mCreakVoice->SetVolume(0.0f);
      mCreakVoice->PlayLooped(0.0f);
    }
  }
  mColor = Color(0.0f, 1.0f, 0.0f, 1.0f);
  LoadRaceData("DIZZYRACE");
  mSongName.Assign("Dizzy!");
}

// An unplaced wheel or swirl goes with the board.
DizzyRaceBoard::~DizzyRaceBoard() {
  // The voice belongs to the sound and loops without end, so it would go on creaking after the
  // board is gone.
  if (mCreakVoice != nullptr) mCreakVoice->Stop();
}

void DizzyRaceBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  Board::LoadLevel();
  PlaceObjects();
  mTarBubbles = GroupCentres(*mWorld, "TarBubble");
}

// ---------------------------------------------------------------------------

void DizzyRaceBoard::Update() {
  Board::Update();
  const PlayerSlot* first = mPlayers.Count() > 0 ? static_cast<PlayerSlot*>(mPlayers.At(0)) : nullptr;
  // The hazards stand still only in a one-player game with a frozen ball; with more players they
  // go on, and the base update has already run in either case.
  if (mPlayerCount == 1 && first != nullptr && first->mBall != nullptr && first->mBall->mFrozen) {
    return;
  }
  BubbleTar();
  ApplyGlue();
  SinkTar();
  TurnWheel();
  TurnSwirl();
}

void DizzyRaceBoard::BubbleTar() { tar_and_glue::BubbleTar(*this, mTarBubbles, kBubbleChances); }

void DizzyRaceBoard::ApplyGlue() { tar_and_glue::ApplyGlue(*this, mGluebies); }

void DizzyRaceBoard::SinkTar() { tar_and_glue::SinkTar(*this); }

void DizzyRaceBoard::TurnWheel() {
  // The angle is a running total that is never wrapped; at 0.5 degrees a call, a full turn takes
  // 720 calls.
  mWheelAngle -= kWheelStep;
  mWheelStep = kWheelStep;
  if (mWheel != nullptr) {
    Matrix pose;
    pose.RotateX(mWheelAngle);
    pose.Translate(mWheelPosition.x, mWheelPosition.y, mWheelPosition.z);
    // The pose holds the whole angle, so the transform is reset first; otherwise the earlier turns
    // would be added again.
    mWheel->ResetTransform();
    mWheel->MultiplyTransform(pose);
  }
  // Without a sound device (or the sound) there is no creak to set.
  if (mCreakVoice != nullptr) mCreakVoice->SetVolume(VolumeAtPoint(mGameApp, mWheelPosition));
  Matrix carry;
  // The carry is one step, not the total angle, and its minus sign matches the falling wheel
  // angle. A different step here would make the balls slip on the wheel.
  carry.RotateX(-mWheelStep);
  for (int i = 0; i < mBalls.Count(); ++i) {
    auto* ball = static_cast<Ball*>(mBalls.At(i));
    if (ball->mContactFlags[kOnWheel] != 0) Carry(*ball, mWheelPosition, carry);
  }
}

void DizzyRaceBoard::TurnSwirl() {
  const float step = mGameApp->mDifficulty == 0 ? kSwirlStepPipsqueak : kSwirlStep;
  mSwirlAngle += step;
  if (mSwirl != nullptr) {
    Matrix pose;
    pose.RotateY(mSwirlAngle);
    pose.Translate(mSwirlPosition.x, mSwirlPosition.y, mSwirlPosition.z);
    mSwirl->ResetTransform();
    mSwirl->MultiplyTransform(pose);
  }
  Matrix carry;
  carry.RotateY(step);
  for (int i = 0; i < mBalls.Count(); ++i) {
    auto* ball = static_cast<Ball*>(mBalls.At(i));
    Vec3& v = ball->mBody->mVelocity;
    if (ball->mContactFlags[kOnSwirl] != 0) {
      // The countdown is set back to 5 for as long as the ball is on the swirl, so it starts to
      // run only after the ball has left.
      SetState(*ball, kCountdownOffset, kSwirlRelease);
      const Vec3 before = ball->mPosition;
      Carry(*ball, mSwirlPosition, carry);
      Vec3 carried;
      Vec3Subtract(carried, ball->mPosition, before);
      const float carriedLength = Vec3Length(carried);
      // The distance moved in this update is kept as a whole number of ten-thousandths: 0.25 is
      // stored as 2500, and finer digits are cut off.
      SetState(*ball, kSpeedOffset, static_cast<int32_t>(carriedLength * 10000.0f));
      // The ball keeps its speed and turns a little toward the carry.
      const float speed = Vec3Length(v);
      // Both lengths are divided by below, so a ball at rest, or one at the very centre, is not
      // steered.
      if (speed > 0.0f && carriedLength > 0.0f) {
        Vec3 direction;
        Vec3Scale(direction, v, 1.0f / speed);
        Vec3 pull;
        // The pull is a tenth as long as the unit direction, so a ball moving at right angles to
        // the carry turns by about 5.7 degrees per update. The length is then set back to the old
        // speed.
        Vec3Scale(pull, carried, 0.1f / carriedLength);
        Vec3Add(direction, direction, pull);
        Vec3SetLength(direction, speed);
        v = direction;
      }
      continue;
    }
    int32_t countdown = SwirlCountdown(*ball);
    if (countdown == 0) continue;
    // Off the swirl the count runs 4, 3, 2, 1, 0, and the speed is tested only on the update that
    // reaches 0. Touching the swirl again before that starts it over.
    SetState(*ball, kCountdownOffset, --countdown);
    const float carriedSpeed = static_cast<float>(SwirlSpeed(*ball)) / 10000.0f;
    // With 2500 stored the floor is 0.25: a ball at 0.1 is raised to 0.25 and one at 0.4 is left
    // alone. A ball at rest has no direction to stretch, so it stays at rest.
    if (countdown == 0 && Vec3Length(v) < carriedSpeed && Vec3Length(v) > 0.0f) {
      Vec3SetLength(v, carriedSpeed);
    }
  }
}

int32_t DizzyRaceBoard::SwirlCountdown(const Ball& ball) { return State(ball, kCountdownOffset); }

int32_t DizzyRaceBoard::SwirlSpeed(const Ball& ball) { return State(ball, kSpeedOffset); }

// ---------------------------------------------------------------------------

void DizzyRaceBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  if (ball != nullptr && contact.mGroup != nullptr) {
    const char* name = contact.mGroup->mName.Text();
    if (SameText(name, "N:WATERWHEEL")) ball->mContactFlags[kOnWheel] = 1;
    if (SameText(name, "N:WHEELEMBED")) {
      Matrix turn;
      // Five degrees is ten wheel steps, in the direction the wheel turns. The target is worked
      // out from the current position, so repeated contacts do not add up while the ball has not
      // moved.
      turn.RotateX(kEmbedTurn);
      Vec3 offset;
      Vec3Subtract(offset, ball->mPosition, mWheelPosition);
      Vec3RotateByMatrix(offset, turn);
      ball->mPendingMove = true;
      Vec3Add(ball->mPendingPosition, mWheelPosition, offset);
      ball->mNoControlTimer = kEmbedNoControl;
    }
    if (SameText(name, "N:SWIRL")) ball->mContactFlags[kOnSwirl] = 1;
  }
  Board::OnTrigger(ball, contact);
}

void DizzyRaceBoard::CreatePlacedObject(const char* name, MeshWorld*& render,
                                        MeshCollision*& collision, Spot& spot) {
  // Both stay null for a name that builds nothing, such as a tipper or gluebie at PIPSQUEAK.
  render = nullptr;
  collision = nullptr;
  const bool hunting = mGameApp->mDifficulty != 0;
  if (HasPrefix(name, "TIPPER") && hunting) {
    auto tipper = std::make_unique<Tipper>(this, mTipperMesh, mTipperCollision);
    tipper->mPosition = spot.mPosition;
    for (int i = 0; i < 3; ++i) tipper->mAngles[i] = spot.mRotation[i];
    ActivateMachine(tipper.get());
    render = tipper.release();
  } else if (HasPrefix(name, "WATERWHEEL") && mWheelMesh != nullptr) {
    mWheelPosition = spot.mPosition;
    mWheelAngle = 0.0f;
    // Release passes ownership to the caller and empties the member, so a second WATERWHEEL spot
    // fails the test above and leaves the wheel and its position unchanged. The swirl works the
    // same way.
    render = mWheelMesh.release();
    collision = mWheelCollision.release();
  } else if (HasPrefix(name, "SWIRL") && mSwirlMesh != nullptr) {
    mSwirlPosition = spot.mPosition;
    render = mSwirlMesh.release();
    collision = mSwirlCollision.release();
  } else if (HasPrefix(name, "GLUEBIE") && hunting) {
    auto gluebie = std::make_unique<Gluebie>(this, mGluebieMesh);
    gluebie->mPosition = spot.mPosition;
    ActivateMachine(gluebie.get());
    // This list is for ApplyGlue and does not own the gluebie, which goes to the caller through
    // render.
    mGluebies.Add(gluebie.get());
    render = gluebie.release();
  }
}
