/*
 * Sinks a button on its first press; Press only lowers the stored position, and the next Update
 * moves the mesh to it.
 */
#include "game/core/TimeButton.h"

#include "engine/audio/Sound.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/util/Matrix.h"
#include "game/app/GameApp.h"
#include "game/core/Board.h"

TimeButton::TimeButton(Board* board, const Vec3& position, MeshWorld* source)
    : MeshWorld(source), mBoard(board), mPosition(position) {
  PlaceAt(position);
  mCollision = new MeshCollision(*this);
}

TimeButton::~TimeButton() = default;

void TimeButton::Press() {
  if (mPressed) return;
  mPressed = true;
  mDirty = true;
  mPosition.y -= kSink;
  if (Sound* sound = mBoard->mGameApp->GetSound(GameSound::BuzzBonus)) {
    sound->PlayAt(mPosition.x, mPosition.y, mPosition.z, 1.0f);
  }
}

bool TimeButton::Update() {
  // mDirty starts true, so the first Update places the button again even without a press.
  if (mDirty) {
    PlaceAt(mPosition);
    mDirty = false;
  }
  return true;
}
