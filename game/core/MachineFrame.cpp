#include "game/core/MachineFrame.h"

#include "engine/mesh/MeshCollision.h"

void ShareMachineMatrix(MeshCollision& collision, Matrix* matrix) {
  collision.mMatrix = matrix;
  collision.mOwnsMatrix = false;
  for (int i = 0; i < collision.CollisionChildCount(); ++i) {
    if (MeshCollision* child = collision.CollisionChild(i)) ShareMachineMatrix(*child, matrix);
  }
}
