#pragma once
// A contact with a named group: made for every test pass in which a triangle
// of an "N:" or "E:" group gave the best contact so far. Points and normals
// stay in the sweep's scaled space (world coordinates divided by the body's
// radii), as the mesh collider found them. The board acts on the group's name.

#include "engine/util/Vec3.h"

class MeshCollision;
class MeshGroup;

class GroupContact {
 public:
  MeshCollision* mNode = nullptr;  // the collision node touched, not owned
  MeshGroup* mGroup = nullptr;     // the group touched, not owned
  Vec3 mContactPoint;              // scaled space
  Vec3 mContactNormal;             // scaled space
};
