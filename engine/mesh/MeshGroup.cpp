/*
 * Turns a group's name into the flags that steer its drawing and collision, and frees the triangle
 * and batch records the group owns.
 */
#include "engine/mesh/MeshGroup.h"

#include "engine/mesh/DrawBatch.h"
#include "engine/mesh/MeshTriangle.h"
#include "engine/mesh/SubsetMesh.h"
#include "engine/util/SameText.h"

#include <cstring>

MeshGroup::MeshGroup() = default;

MeshGroup::~MeshGroup() {
  ClearTriangles();
  ClearBatches();
}

void MeshGroup::SetName(const char* name, bool world) {
  mName.Assign(name);
  mWorldFlag = world;
  mOverlayFlag = HasPrefix("O:");
  mKeepMaterialFlag = HasPrefix("T:");
  mEventFlag = HasPrefix("E:");
  // "N:wall" sets the contact flag only in a collision tree; a world group does not get it, not
  // even for "E:".
  mContactFlag = !world && (HasPrefix("N:") || mEventFlag);
  mNoShadowFlag = name != nullptr && std::strstr(name, "(NOSHADOW)") != nullptr;
}

// The leading :: reaches the free function, which the member of the same name hides here.
bool MeshGroup::HasPrefix(const char* prefix) const { return ::HasPrefix(mName.Text(), prefix); }

void MeshGroup::ClearTriangles() {
  for (int i = 0; i < mTriangles.Count(); ++i) delete Triangle(i);
  mTriangles.Clear();
}

void MeshGroup::ClearBatches() {
  for (int i = 0; i < mBatches.Count(); ++i) delete Batch(i);
  mBatches.Clear();
}
