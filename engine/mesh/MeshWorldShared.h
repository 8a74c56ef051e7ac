#pragma once
// MeshWorldShared: the level data of a world tree, held by the root's
// record and shared with every instance of the world: the vertex pool the
// node batches address, the whole-world optimised mesh, colours, lights,
// spots, paths and the objects drawn with the world.

#include "engine/graphics/Vertices.h"
#include "engine/util/Color.h"
#include "engine/util/PointerList.h"
#include "engine/util/String.h"

#include <cstdint>
#include <memory>
#include <vector>

class SubsetMesh;

class MeshWorldShared {
 public:
  MeshWorldShared();
  MeshWorldShared(const MeshWorldShared&) = delete;
  MeshWorldShared& operator=(const MeshWorldShared&) = delete;
  virtual ~MeshWorldShared();  // frees spots, paths, lights and the optimised mesh

  String mCacheFileName;          // world path cut at its first '.' + ".cached"
  String mSourceFileName;         // the world file read (its cache's source)
  PointerList mAttached;          // MeshWorld objects drawn with this world; not owned
  bool mPoolMode = false;         // true once a ".meshworld" file was read
  int32_t mPoolCount = 0;         // V: entries of mPool
  int32_t mTotalTriangles = 0;    // sum of all batch triangle counts
  int64_t mStripVertices = 0;     // sum of every strip's triangles + 2, at most mPoolCount
  std::vector<LitVertex> mPool;   // the vertex pool the node batches address
  std::unique_ptr<SubsetMesh> mOptimisedMesh;  // one subset per group, or null
  bool mOptimisedMode = false;    // the world was finalised
  Color mFogColor;                // r, g, b from the file, alpha 255.0
  Color mAmbientColor;            // r, g, b from the file, alpha 255.0
  PointerList mLights;            // owned Light objects, file order
  bool mHidden = false;           // Draw draws nothing (attached objects included)
  PointerList mSpots;             // owned Spot objects, file order
  PointerList mPaths;             // owned Path objects, file order
  bool mNoShadow = false;         // DrawShadow draws nothing on this world
};
