/*
 * Makes a trap leap and land by simple per-update motion. Spring sets the upward speed and puts
 * the trap on the board's active list, Update moves it and rebuilds its matrix until it returns
 * false on landing, and Draw adds a shadow that stays on the ground.
 */
#include "game/core/Mousetrap.h"

#include "engine/audio/Sound.h"
#include "engine/graphics/Graphics.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/util/Matrix.h"
#include "game/app/GameApp.h"
#include "game/core/Board.h"
#include "game/core/MachineFrame.h"

namespace {

constexpr float kGravityPerUpdate = 2.0f;
constexpr float kSpinPerUpdate = 20.0f;
constexpr float kShadowOffset = 10.0f;

}  // namespace

Mousetrap::Mousetrap(Board* board) : MeshWorld(board->mGameApp->mMouseTrapWorld), mBoard(board) {
  mCollision = new MeshCollision(board->mGameApp->mMouseTrapCollision);
  // The solid shape reads the trap's own matrix from here on, so the pose set in Update moves
  // both.
  ShareMachineMatrix(*mCollision, mMatrix);
}

Mousetrap::~Mousetrap() = default;

void Mousetrap::Spring() {
  if (Sound* snap = mBoard->mGameApp->GetSound(GameSound::Snap)) snap->Play(1.0f);
  mSprung = true;
  // Height and spin are left alone, so a second spring in mid-leap carries on smoothly from both.
  mVerticalSpeed = kLeapSpeed;
  mBoard->ActivateMachine(this);
}

bool Mousetrap::Update() {
  ResetTransform();
  bool result = true;
  if (mSprung) {
    mHeight += mVerticalSpeed;
    mVerticalSpeed -= kGravityPerUpdate;
    mSpin += kSpinPerUpdate;
    // The height is exactly 0 after 51 updates, which does not count as landing; the 52nd takes it
    // to -52, and it is set back to 0. Spin is cleared too, as 1040 degrees is no whole number of
    // turns.
    if (mHeight < 0.0f) {
      mHeight = 0.0f;
      mSprung = false;
      mSpin = 0.0f;
      result = false;
    }
  }
  Matrix pose;
  pose.RotateX(mSpin);
  pose.RotateY(mYaw);
  pose.Translate(mPosition.x, mPosition.y + mHeight, mPosition.z);
  MultiplyTransform(pose);
  return result;
}

void Mousetrap::Draw(bool top, int mode) {
  MeshWorld::Draw(top, mode);
  Mesh* shadow = mBoard->mGameApp->mMouseTrapShadow;
  if (shadow == nullptr || mGraphics == nullptr) return;
  Matrix pose;
  pose.RotateY(mYaw);
  pose.Translate(mPosition.x - kShadowOffset, mPosition.y, mPosition.z - kShadowOffset);
  // The clip planes are shifted for the shadow alone, and the shift must be undone after it.
  mGraphics->ShiftClipPlanesOut();
  shadow->DrawGroupsAt(&pose, nullptr);
  mGraphics->ShiftClipPlanesIn();
}
