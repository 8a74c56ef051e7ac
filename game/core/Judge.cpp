/*
 * Runs a judge that waits below the floor, pops up once alerted and shows a slightly random score
 * card. Alert only clears the idle flag and joins the active list; Update then counts down the
 * wait and shrinks the depth, which Draw subtracts from the height of both model and card. The
 * card text and its half width are made together in ShowScore, independent of whether the judge is
 * up, and Draw uses them as they stand.
 */
#include "game/core/Judge.h"

#include "engine/audio/Sound.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshWorldShared.h"
#include "engine/util/Color.h"
#include "engine/util/Matrix.h"
#include "engine/util/Random.h"
#include "game/app/GameApp.h"
#include "game/core/Board.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kFacing = 290.0f;     // degrees, before the judge's own turn
constexpr float kModelScale = 1.5f;
constexpr float kModelDrop = 20.0f;   // the model below the spot
constexpr float kCardRise = 40.0f;    // the card above the spot
constexpr float kBobHeight = 1.5f;
constexpr float kBobStep = 2.0f;      // degrees per update
constexpr float kPopShrink = 0.8f;
constexpr float kTopScore = 10.0f;

}  // namespace

Judge::Judge(Board* board, float x, float y, float z)
    : MeshWorld(board->mGameApp->mGraphics),
      mBoard(board),
      mPosition(x, y, z),
      mTurn(static_cast<float>(Random::Global().Next(10, true))),
      mBob(static_cast<float>(Random::Global().Next(360))),
      mTimer(Random::Global().Next(50) + 100) {
  Level()->mNoShadow = true;
  mMatrix = new Matrix;
  mOwnsMatrix = true;
  mMatrix->Translate(x, y, z);
  // Fills the card and its width at once, so that Draw has a text even before a score is set.
  ShowScore(0);
}

Judge::~Judge() = default;

void Judge::Alert() {
  mIdle = false;
  mBoard->ActivateMachine(this);
}

void Judge::ShowScore(int32_t n) {
  // The offset is 0 half of the time, and +1 or -1 a quarter of the time each.
  int32_t d = Random::Global().Next(2);
  if (Random::Global().Next(2) == 1) d = -d;
  const float s = static_cast<float>(n + d);
  float value = s;
  bool half = false;
  // One chance in five each adds a half, takes a half or adds one; otherwise the value stays. A
  // score of 7 can thus show anything from 5.5 (7 - 1 - 0.5) to 9 (7 + 1 + 1).
  switch (Random::Global().Next(5)) {
    case 0:
      value = s + 0.5f;
      half = true;
      break;
    case 1:
      value = s - 0.5f;
      half = true;
      break;
    case 2:
      value = s + 1.0f;
      break;
    default:
      break;
  }
  // The limits come after both random steps and print whole numbers, so 10.5 shows as "10" and not
  // "10.0".
  if (value < 0.0f) {
    std::snprintf(mCard, sizeof(mCard), "%.0f", 0.0);
  } else if (value > kTopScore) {
    std::snprintf(mCard, sizeof(mCard), "%.0f", static_cast<double>(kTopScore));
  } else {
    std::snprintf(mCard, sizeof(mCard), half ? "%1.1f" : "%.0f", static_cast<double>(value));
  }
  const Font* font = mBoard->mGameApp->mFont28;
  mHalfWidth = font != nullptr ? font->GetWidth(mCard) / 2 : 0;
}

bool Judge::Update() {
  // The timer runs only once the judge is alerted, as the test for idle comes first.
  if (!mIdle && --mTimer <= 0) {
    // The depth equals its starting value only at the first step of the rise, so the pop sounds
    // once.
    if (mDepth == kHiddenDepth) {
      if (Sound* sound = mBoard->mGameApp->GetSound(GameSound::MiniPop)) {
        sound->PlayAt(mPosition.x, mPosition.y, mPosition.z, 1.0f);
      }
    }
    // Held at 0, the timer falls to -1 at the next update and lets the rise go on.
    mTimer = 0;
    const float shrunk = static_cast<float>(mDepth) * kPopShrink;
    // Cutting to whole units gives 400, 320, 256, 204 and so on; anything under 1 becomes 0, which
    // ends the rise.
    mDepth = shrunk < 1.0f ? 0 : static_cast<int32_t>(shrunk);
  }
  mBob += kBobStep;
  return true;
}

void Judge::Draw(bool top, int mode) {
  Graphics* graphics = mGraphics;
  if (graphics == nullptr) return;
  const float facing = kFacing + mTurn;
  const float lift = kBobHeight * std::sin(mBob * kPi / 180.0f) - static_cast<float>(mDepth);
  if (mModel != nullptr) {
    Matrix pose;
    pose.Scale(kModelScale);
    pose.RotateY(facing);
    pose.Translate(mPosition.x, mPosition.y - kModelDrop + lift, mPosition.z);
    // The model is scaled by 1.5, which would also lengthen its normals and upset the lighting.
    // The setting is switched off again for later draws.
    graphics->SetNormalizeNormals(true);
    mModel->DrawGroupsAt(&pose, nullptr);
    graphics->SetNormalizeNormals(false);
  }
  Font* font = mBoard->mGameApp->mFont28;
  if (font == nullptr) return;
  Matrix turn;
  turn.RotateY(facing);
  Vec3 right(1.0f, 0.0f, 0.0f);
  Vec3RotateByMatrix(right, turn);
  const Vec3 down(0.0f, -1.0f, 0.0f);
  const float w = static_cast<float>(mHalfWidth);
  // Starting half the text's width back along the turned right direction centres the card on the
  // judge.
  const Vec3 origin(mPosition.x - right.x * w, mPosition.y + kCardRise + lift - right.y * w,
                    mPosition.z - right.z * w);
  Vec3 normal;
  Vec3Cross(normal, right, down);
  // The shift must be undone after the text, so a return between the two calls would leave the
  // planes moved.
  graphics->ShiftClipPlanesOut();
  font->Draw3D(mCard, origin, right, down, normal, Color(0.0f, 0.0f, 0.0f, 1.0f));
  graphics->ShiftClipPlanesIn();
}
