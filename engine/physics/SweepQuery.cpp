/*
 * Keeps a sweep's remaining move, its length and unit direction in step.
 */
#include "engine/physics/SweepQuery.h"

#include "engine/physics/CollisionGeometry.h"

void SweepQuery::SetMove(const Vec3& move) {
  mMove = move;
  mLength = vec::Length(move);
  mDirection = mLength > 0.0f ? vec::Unit(move) : Vec3();
}
