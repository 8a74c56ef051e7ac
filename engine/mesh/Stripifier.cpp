/*
 * Joins triangles that share edges into strips, working on vertex numbers instead of whole
 * vertices. Corners have to go in first through AddVertex, because AddFace looks them up by value
 * before linking the face to earlier faces on the same edges. BuildStrips then takes unused faces
 * until none is left, growing each strip over those links. A full table or a missing corner sets
 * mOverflow, which BuildStrips checks before it starts.
 */
#include "engine/mesh/Stripifier.h"

#include "engine/mesh/DrawBatch.h"
#include "engine/mesh/MeshTriangle.h"
#include "engine/report/DebugLog.h"
#include "platform/window/MessageBox.h"

#include <algorithm>

namespace {

// Compares as floats, so -0 matches +0, while a vertex with a NaN does not match even itself:
// AddFace then misses that corner and the build fails.
bool SameVertex(const LitVertex& a, const LitVertex& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.nx == b.nx && a.ny == b.ny &&
         a.nz == b.nz && a.u == b.u && a.v == b.v;
}

}  // namespace

Stripifier::Stripifier(int32_t faceCount) : mFaceLimit(faceCount < 0 ? 0 : faceCount) {
  mVertices.reserve(static_cast<size_t>(mFaceLimit) * 3);
  mFaces.reserve(static_cast<size_t>(mFaceLimit));
  mEdges.reserve(static_cast<size_t>(mFaceLimit) * 3);
}

Stripifier::~Stripifier() = default;

int32_t Stripifier::FindVertex(const LitVertex& vertex) const {
  for (size_t i = 0; i < mVertices.size(); ++i) {
    if (SameVertex(mVertices[i].vertex, vertex)) return static_cast<int32_t>(i);
  }
  return -1;
}

void Stripifier::AddVertex(const LitVertex& vertex) {
  if (FindVertex(vertex) >= 0) return;
  if (mVertices.size() >= static_cast<size_t>(mFaceLimit) * 3) {
    mOverflow = true;
    return;
  }
  StripVertex entry;
  entry.vertex = vertex;
  mVertices.push_back(entry);
}

void Stripifier::AddFace(const MeshTriangle& triangle) {
  if (mFaces.size() >= static_cast<size_t>(mFaceLimit)) {
    mOverflow = true;
    return;
  }
  Face face;
  for (int c = 0; c < 3; ++c) {
    face.corners[c] = FindVertex(triangle.mCorners[c]);
    if (face.corners[c] < 0) {
      mOverflow = true;
      return;
    }
  }
  const int32_t index = static_cast<int32_t>(mFaces.size());
  // Stored before its edges, since AddEdge writes neighbours into mFaces at this index.
  mFaces.push_back(face);
  AddEdge(index, face.corners[0], face.corners[1]);
  AddEdge(index, face.corners[1], face.corners[2]);
  AddEdge(index, face.corners[2], face.corners[0]);
}

void Stripifier::AddNeighbour(int32_t face, int32_t neighbour) {
  Face& f = mFaces[static_cast<size_t>(face)];
  if (f.neighbourCount >= 3) {
    mOverflow = true;
    return;
  }
  f.neighbours[f.neighbourCount++] = neighbour;
}

// Each edge is listed at both of its vertices, so one search from a finds it in either direction:
// after face 0 (0, 1, 2), the edge 2-1 of face 1 (2, 1, 3) meets the entry made for 1-2, and the
// two faces become neighbours.
void Stripifier::AddEdge(int32_t face, int32_t a, int32_t b) {
  StripVertex& va = mVertices[static_cast<size_t>(a)];
  for (int32_t i = 0; i < va.edgeCount; ++i) {
    if (va.edges[i][0] == b) {
      Edge& edge = mEdges[static_cast<size_t>(va.edges[i][1])];
      edge.secondFace = face;
      AddNeighbour(face, edge.firstFace);
      AddNeighbour(edge.firstFace, face);
      return;
    }
  }
  StripVertex& vb = mVertices[static_cast<size_t>(b)];
  if (va.edgeCount >= 128 || vb.edgeCount >= 128 ||
      mEdges.size() >= static_cast<size_t>(mFaceLimit) * 3) {
    mOverflow = true;
    return;
  }
  const int32_t edgeIndex = static_cast<int32_t>(mEdges.size());
  Edge edge;
  edge.firstFace = face;
  mEdges.push_back(edge);
  va.edges[va.edgeCount][0] = b;
  va.edges[va.edgeCount][1] = edgeIndex;
  ++va.edgeCount;
  vb.edges[vb.edgeCount][0] = a;
  vb.edges[vb.edgeCount][1] = edgeIndex;
  ++vb.edgeCount;
}

bool Stripifier::HasCorner(int32_t face, int32_t vertex) const {
  const Face& f = mFaces[static_cast<size_t>(face)];
  return f.corners[0] == vertex || f.corners[1] == vertex || f.corners[2] == vertex;
}

// Each round uses up at least its start face, so the loop ends; without faces the result is 0.
// When a later strip fails, those built before stay in mStrips.
int32_t Stripifier::BuildStrips() {
  if (mOverflow) return -1;
  int32_t built = 0;
  for (;;) {
    const bool anyUnused =
        std::any_of(mFaces.begin(), mFaces.end(), [](const Face& f) { return !f.used; });
    if (!anyUnused) return built;
    std::vector<int32_t> sequence;
    if (BuildOneStrip(sequence) < 0) return -1;
    auto* batch = new DrawBatch;
    batch->mTriangleCount = static_cast<int32_t>(sequence.size()) - 2;
    std::vector<LitVertex> vertices;
    for (int32_t index : sequence) vertices.push_back(mVertices[static_cast<size_t>(index)].vertex);
    batch->SetVertices(vertices.data());
    mStrips.Add(batch);
    ++built;
  }
}

int32_t Stripifier::BuildOneStrip(std::vector<int32_t>& sequence) {
  int32_t start = -1;
  for (size_t i = 0; i < mFaces.size(); ++i) {
    if (mFaces[i].used) continue;
    // The count includes neighbours already used; on a tie the lowest index wins.
    if (start < 0 || mFaces[i].neighbourCount < mFaces[static_cast<size_t>(start)].neighbourCount) {
      start = static_cast<int32_t>(i);
    }
  }
  mFaces[static_cast<size_t>(start)].used = true;
  int32_t parity = 0;
  const int32_t stopped = ExtendStrip(sequence, start, &parity);
  if (stopped < 0) return -1;
  if (stopped == start) return 0;  // a lone face: its three corners in their order
  // ExtendStrip only appends, so turning 0, 1, 2, 3 into 3, 2, 1, 0 puts the start face last,
  // ready to grow the other way.
  std::reverse(sequence.begin(), sequence.end());
  if (parity == 1) {
    // The forward run's last vertex would start the reversed strip with the
    // wrong winding: drop it and free the face it completed.
    sequence.erase(sequence.begin());
    mFaces[static_cast<size_t>(stopped)].used = false;
  }
  int32_t backwardParity = 0;
  return ExtendStrip(sequence, start, &backwardParity) < 0 ? -1 : 0;
}

// Returns the last face taken, or -1. An empty sequence is first seeded from the given face; a
// filled one continues from its last two vertices. In the forward run parity is 1 when the last
// three vertices, as they stand, have their face's winding, and each added vertex flips it.
int32_t Stripifier::ExtendStrip(std::vector<int32_t>& sequence, int32_t face, int32_t* parity) {
  const size_t longest = mFaces.size() + 2;
  int32_t c = face;
  int32_t d = -1;
  if (sequence.empty()) {
    const Face& s = mFaces[static_cast<size_t>(c)];
    for (int32_t i = 0; i < s.neighbourCount && d < 0; ++i) {
      if (!mFaces[static_cast<size_t>(s.neighbours[i])].used) d = s.neighbours[i];
    }
    const int32_t s0 = s.corners[0], s1 = s.corners[1], s2 = s.corners[2];
    if (d < 0) {
      sequence = {s0, s1, s2};
      *parity = 1;
      return c;
    }
    // The corner that d lacks goes first, so the shared edge g, m ends the seed. For s = (0, 1, 2)
    // and d = (0, 2, 3) the seed is 1, 0, 2, against the winding, so parity is 0. Adding 3 makes
    // it 1; if the run ends there, BuildOneStrip reverses to 3, 2, 0, 1 and drops the 3.
    const int32_t e = !HasCorner(d, s0) ? s0 : (!HasCorner(d, s1) ? s1 : s2);
    const int32_t g = HasCorner(d, s0) ? s0 : (HasCorner(d, s1) ? s1 : -1);
    const int32_t m = HasCorner(d, s2) ? s2 : (HasCorner(d, s1) ? s1 : -1);
    if (g < 0 || m < 0) return -1;
    if (e == s0 && g == s1 && m == s2) {
      *parity = 1;
    } else if (e == s1 && g == s0 && m == s2) {
      *parity = 0;
    } else if (e == s2 && g == s0 && m == s1) {
      *parity = 1;
    } else {
      // Reached when d has all three corners of s, for example: e and m are then both s2.
      DebugPrint("WINDING FACTS");
      DebugPrint("Strip[0] = %d %d %d ?? %d %d %d", e, g, m, s0, s1, s2);
      plat::ShowMessageBox("Severe Error", "Could not determine WINDING");
      return -1;
    }
    sequence = {e, g, m};
  }
  for (;;) {
    // A strip over all n faces has n + 2 vertices, which bounds the run.
    if (sequence.size() >= longest) return c;
    if (d < 0) {
      const int32_t last = sequence[sequence.size() - 1];
      const int32_t beforeLast = sequence[sequence.size() - 2];
      const Face& cf = mFaces[static_cast<size_t>(c)];
      for (int32_t i = 0; i < cf.neighbourCount && d < 0; ++i) {
        const int32_t n = cf.neighbours[i];
        // The next triangle is built on the strip's last two vertices, so the face has to hold
        // both.
        if (!mFaces[static_cast<size_t>(n)].used && HasCorner(n, last) && HasCorner(n, beforeLast)) {
          d = n;
        }
      }
      if (d < 0) return c;
    }
    const Face& df = mFaces[static_cast<size_t>(d)];
    const int32_t added = !HasCorner(c, df.corners[0])
                              ? df.corners[0]
                              : (!HasCorner(c, df.corners[1]) ? df.corners[1] : df.corners[2]);
    sequence.push_back(added);
    mFaces[static_cast<size_t>(d)].used = true;
    *parity = 1 - *parity;
    c = d;
    d = -1;
  }
}
