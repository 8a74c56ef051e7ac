#pragma once
// Finds the nearest contact of the moving unit sphere with the triangles of
// one or more collision trees and answers it with a bounce (or, in the two
// optional modes, a slide or a stop). Contacts with "N:" and "E:" groups are
// recorded on the body as GroupContacts; "E:" groups never block the sphere.
//
// The ball builds one for every update over its world's tree; the ray cast of
// MeshCollision uses one in stop mode.

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/util/Matrix.h"

class MeshCollision;
class MeshGroup;

// One triangle of a tree walk, in scaled space.
class TriangleQuery {
 public:
  Vec3 mStart;      // the query's start point
  Vec3 mMove;       // the query's remaining move
  Vec3 mDirection;  // unit mMove
  float mLength = 0.0f;  // |mMove|
  Vec3 mCorner0;    // corners in world space divided by the radii
  Vec3 mCorner1;
  Vec3 mCorner2;
  Vec3 mNormal;     // unit((c1 - c0) x (c2 - c0)): the side the triangle is solid from
};

class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  // Bounce base 0.1, landing steps 6, same-surface cosine 0.9, slide and
  // stop modes off, every test on.
  void Reset() override;
  // Walks every tree of the list in order.
  void Collide(PhysicsBody& body, SweepQuery& query, CollisionPacket& packet) override;
  // The bounce; or the stop or slide response when those modes are on.
  Vec3 Respond(PhysicsBody& body, SweepQuery& query, CollisionPacket& packet,
               float dt) override;
  // Moves the sphere to the contact and projects the move onto the contact
  // plane; the body keeps its speed along the new direction.
  virtual Vec3 SlideRespond(PhysicsBody& body, SweepQuery& query, CollisionPacket& packet);
  // The sphere's face against the triangle's plane.
  virtual bool FaceTest(const TriangleQuery& query, CollisionPacket& packet);
  // The sphere against one corner.
  virtual bool VertexTest(const TriangleQuery& query, const Vec3& corner,
                          CollisionPacket& packet);
  // The sphere against the edge e0-e1, e2 being the triangle's third corner.
  virtual bool EdgeTest(const TriangleQuery& query, const Vec3& e0, const Vec3& e1,
                        const Vec3& e2, CollisionPacket& packet);
  // One node of a tree: children in order, or the triangles of a leaf;
  // then the trees attached to the node (MeshCollision::Attach).
  virtual void CollideMesh(MeshCollision& node, SweepQuery& query, CollisionPacket& packet);
  // The point of the triangle's edges nearest to p.
  virtual Vec3 ClosestPointOnEdges(const Vec3& p, const Vec3& c0, const Vec3& c1,
                                   const Vec3& c2);
  // Whether p lies within distance 1 of the triangle; nearest at q.
  virtual bool EmbeddedTest(const TriangleQuery& query, const Vec3& p, Vec3& q);

  std::vector<MeshCollision*> mTrees;  // walked in order; not owned
  float mBounceBase = 0.1f;            // added to the normal damping of every bounce
  int32_t mLandingSteps = 6;           // an impact after more airborne steps is new
  float mSameSurfaceCosine = 0.9f;     // contacts whose normals agree this well continue
  bool mSlideMode = false;             // respond by sliding instead of bouncing
  bool mStopMode = false;              // respond by stopping at the contact point
  bool mNodeBoxTest = true;            // reject leaves by their boxes
  bool mTriangleBoxTest = true;        // reject triangles by their corners
  bool mVertexTests = true;
  bool mEdgeTests = true;
  bool mFaceTest = true;

 private:
  // The triangles of one leaf.
  void CollideLeaf(MeshCollision& node, SweepQuery& query, CollisionPacket& packet);
  // Whether the sweep's box meets the node's box, in the node's space.
  bool SweepReachesBox(MeshCollision& node, const SweepQuery& query);
  // The inverse of the node's matrix (identity for none), cached per matrix;
  // a null toWorld is set to the identity.
  const Matrix& ToLocal(const Matrix*& toWorld);

  const Matrix* mInverseOf = nullptr;  // the matrix mInverse inverts, during one Collide
  Matrix mInverse;                     // inverse of *mInverseOf
};
