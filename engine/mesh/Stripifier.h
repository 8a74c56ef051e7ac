#pragma once
// Stripifier: turns the triangle list of one text-export group into
// triangle strips (DrawBatch records with their own vertices). Greedy: each
// strip starts at the unused face with the fewest neighbours, runs forward,
// is reversed (dropping one vertex when the parity would flip the winding)
// and runs backward. Where neighbouring faces are wound alike, every
// triangle taken from a strip by the strip rule has its face's winding.
//
// Tables are sized once from the face count: up to 3n vertices with at most
// 128 edges each, n faces with at most three neighbours, 3n edges. Input
// that does not fit (a vertex on more than 128 edges, an edge shared by
// three or more faces) makes BuildStrips fail, so the group stays in
// triangles.

#include "engine/graphics/Vertices.h"
#include "engine/util/PointerList.h"

#include <cstdint>
#include <vector>

class DrawBatch;
struct MeshTriangle;

class Stripifier {
 public:
  explicit Stripifier(int32_t faceCount);
  Stripifier(const Stripifier&) = delete;
  Stripifier& operator=(const Stripifier&) = delete;
  ~Stripifier();  // frees the tables, not the strips

  void AddVertex(const LitVertex& vertex);
  // A triangle whose three corners were added before.
  void AddFace(const MeshTriangle& triangle);
  // The number of strips built (into mStrips), or -1 on failure.
  int32_t BuildStrips();

  PointerList mStrips;  // DrawBatch records in build order; the caller takes them

 private:
  struct StripVertex {
    LitVertex vertex;
    int32_t edgeCount = 0;
    int32_t edges[128][2] = {};  // (other vertex, edge index)
  };
  struct Face {
    int32_t corners[3] = {};
    int32_t neighbourCount = 0;
    int32_t neighbours[3] = {};
    bool used = false;
  };
  struct Edge {
    int32_t firstFace = -1;
    int32_t secondFace = -1;
  };

  int32_t FindVertex(const LitVertex& vertex) const;
  void AddEdge(int32_t face, int32_t a, int32_t b);
  void AddNeighbour(int32_t face, int32_t neighbour);
  bool HasCorner(int32_t face, int32_t vertex) const;
  int32_t BuildOneStrip(std::vector<int32_t>& sequence);
  int32_t ExtendStrip(std::vector<int32_t>& sequence, int32_t face, int32_t* parity);

  int32_t mFaceLimit;                  // n
  std::vector<StripVertex> mVertices;  // at most 3n
  std::vector<Face> mFaces;            // at most n
  std::vector<Edge> mEdges;            // at most 3n
  bool mOverflow = false;              // input did not fit the tables
};
