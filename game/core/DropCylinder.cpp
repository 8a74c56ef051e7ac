#include "game/core/DropCylinder.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/util/Matrix.h"
#include "game/core/Board.h"

DropCylinder::DropCylinder(Board* board, float x, float y, float z, MeshWorld* templateWorld)
    : MeshWorld(templateWorld), mBoard(board), mPosition(x, y, z) {
  mCollision = new MeshCollision(*this);
}

DropCylinder::~DropCylinder() = default;

// The collision is the board's while it is on its list: it leaves the
// level's collision and that list before it is deleted, so neither keeps
// a pointer to it. One the board never took is deleted all the same.
void DropCylinder::Drop() {
  if (mDropped) return;
  mDropped = true;
  mPosition.y -= kDropDepth;
  mDirty = true;
  if (mCollision == nullptr) return;
  if (mBoard != nullptr) {
    if (mBoard->mCollision != nullptr) mBoard->mCollision->Detach(mCollision);
    mBoard->mEntityCollisions.Remove(mCollision);
  }
  delete mCollision;
  mCollision = nullptr;
}

bool DropCylinder::Update() {
  if (mDirty) {
    Matrix pose;
    pose.Translate(mPosition.x, mPosition.y, mPosition.z);
    ResetTransform();
    MultiplyTransform(pose);
    mDirty = false;
  }
  return true;
}
