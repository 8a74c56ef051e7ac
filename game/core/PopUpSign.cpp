/*
 * Keeps a sign hidden until a player's ball is near, then raises it once; nothing here lowers it
 * again. While hidden, Update only watches the balls and Draw does nothing. Once mRaised is set,
 * each update shrinks the sink and places the sign anew, and the false result at rest tells the
 * caller that no more updates are needed.
 */
#include "game/core/PopUpSign.h"

#include "engine/audio/Sound.h"
#include "engine/mesh/Material.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshData.h"
#include "engine/util/Matrix.h"
#include "game/app/GameApp.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/MachineFrame.h"

#include <cmath>

namespace {

constexpr float kReach = 600.0f;        // units
constexpr float kHeightReach = 200.0f;  // units either way
constexpr float kRiseFactor = 0.85f;

// The first node data (depth first) holding the picture material.
Material* PictureMaterial(MeshWorld& node) {
  if (node.mData != nullptr) {
    if (Material* material = node.mData->MaterialAt(PopUpSign::kPictureMaterial)) return material;
  }
  for (int i = 0; i < node.ChildCount(); ++i) {
    if (Material* material = PictureMaterial(*node.Child(i))) return material;
  }
  return nullptr;
}

}  // namespace

PopUpSign::PopUpSign(Board* board, MeshWorld* templateWorld, MeshCollision* templateCollision,
                     const Vec3& position, const float angles[3])
    : MeshWorld(templateWorld),
      mPosition(position),
      mAngles(angles[0], angles[1], angles[2]),
      mBoard(board) {
  mCollision = new MeshCollision(templateCollision);
  ShareMachineMatrix(*mCollision, mMatrix);
  Place();
}

PopUpSign::~PopUpSign() = default;

void PopUpSign::Place() {
  Matrix m;
  // A yaw of 90 degrees becomes a turn of 270.
  m.RotateY(360.0f - mAngles.y);
  m.Translate(mPosition.x, mPosition.y - mSink, mPosition.z);
  ResetTransform();
  MultiplyTransform(m);
}

bool PopUpSign::Update() {
  if (!mRaised) {
    for (int i = 0; i < mBoard->mBalls.Count(); ++i) {
      const auto* ball = static_cast<const Ball*>(mBoard->mBalls.At(i));
      if (ball->mPlayer == -1) continue;
      const float height = ball->mPosition.y - mPosition.y;
      // Both distances are taken from the resting place, not the sunk one. A ball 300 units
      // straight above is within 600 but fails the height test.
      if (Vec3Distance(mPosition, ball->mPosition) < kReach && std::fabs(height) <= kHeightReach) {
        if (Sound* popup = mBoard->mGameApp->GetSound(GameSound::PopUp)) popup->Play(1.0f);
        mRaised = true;
      }
    }
    return true;
  }
  // From 300, 35 steps leave about 1.02 and the 36th about 0.86, which snaps to 0. Place must run
  // before the false result, or the sign would stay at its last sunk pose.
  mSink *= kRiseFactor;
  if (mSink < 1.0f) {
    mSink = 0.0f;
    Place();
    return false;
  }
  Place();
  return true;
}

void PopUpSign::Draw(bool top, int mode) {
  if (!mRaised) return;
  Material* picture = PictureMaterial(*this);
  Texture* shared = picture != nullptr ? picture->mTexture : nullptr;
  // The material is shared, so the template's texture has to go back right after the draw, or the
  // other signs would show this picture.
  if (picture != nullptr && mTexture != nullptr) picture->mTexture = mTexture;
  MeshWorld::Draw(top, mode);
  if (picture != nullptr) picture->mTexture = shared;
}
