#include "engine/physics/MeshCollider.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/physics/CollisionGeometry.h"
#include "engine/physics/CollisionPacket.h"
#include "engine/physics/GroupContact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SweepQuery.h"
#include "engine/util/MatrixMath.h"

#include <cmath>

namespace {

constexpr float kSurfaceOffset = 1.0001f;  // a responding sphere stops this far off the surface

bool BoxesOverlap(const AxisBox& a, const Vec3& minB, const Vec3& maxB) {
  return !(a.mMax.x < minB.x || maxB.x < a.mMin.x || a.mMax.y < minB.y || maxB.y < a.mMin.y ||
           a.mMax.z < minB.z || maxB.z < a.mMin.z);
}

// True when on some axis all three corners lie strictly beyond one side of
// the box.
bool TriangleOutsideBox(const Vec3& p0, const Vec3& p1, const Vec3& p2, const AxisBox& box) {
  auto outside = [](float a, float b, float c, float lo, float hi) {
    return (a < lo && b < lo && c < lo) || (a > hi && b > hi && c > hi);
  };
  return outside(p0.x, p1.x, p2.x, box.mMin.x, box.mMax.x) ||
         outside(p0.y, p1.y, p2.y, box.mMin.y, box.mMax.y) ||
         outside(p0.z, p1.z, p2.z, box.mMin.z, box.mMax.z);
}

Vec3 TransformPoint(const Vec3& p, const Matrix& m) {
  Vec3 out;
  Vec3Transform(out, p, m);
  return out;
}

Vec3 TransformDirection(const Vec3& v, const Matrix& m) {
  Vec3 out;
  Vec3RotateByMatrix(out, v, m);
  return out;
}

}  // namespace

MeshCollider::MeshCollider() { Reset(); }

MeshCollider::~MeshCollider() = default;

void MeshCollider::Reset() {
  mBounceBase = 0.1f;
  mLandingSteps = 6;
  mSameSurfaceCosine = 0.9f;
  mSlideMode = false;
  mStopMode = false;
  mNodeBoxTest = true;
  mTriangleBoxTest = true;
  mVertexTests = true;
  mEdgeTests = true;
  mFaceTest = true;
}

void MeshCollider::Collide(PhysicsBody& body, SweepQuery& query, CollisionPacket& packet) {
  mBody = &body;
  mInverseOf = nullptr;  // matrices may have moved since the last pass
  for (MeshCollision* tree : mTrees) {
    if (tree != nullptr) CollideMesh(*tree, query, packet);
  }
}

// ---------------------------------------------------------------------------
// The tree walk

// A node's own content (its children, or a leaf's triangles) first, then
// the trees attached to it, each only when the sweep reaches its own box.
void MeshCollider::CollideMesh(MeshCollision& node, SweepQuery& query, CollisionPacket& packet) {
  if (node.HasCollisionChildren()) {
    for (int32_t i = 0; i < node.CollisionChildCount(); ++i) {
      MeshCollision* child = node.CollisionChild(i);
      if (child != nullptr) CollideMesh(*child, query, packet);
    }
  } else {
    CollideLeaf(node, query, packet);
  }
  for (int32_t i = 0; i < node.AttachedCount(); ++i) {
    MeshCollision* tree = node.Attached(i);
    if (tree == nullptr) continue;
    if (mNodeBoxTest && !SweepReachesBox(*tree, query)) continue;
    CollideMesh(*tree, query, packet);
  }
}

// The node's triangles are in the space of its root's transform; the move is
// taken into that space for the box tests, the triangles out of it for the
// exact tests.
const Matrix& MeshCollider::ToLocal(const Matrix*& toWorld) {
  static const Matrix kIdentity;
  if (toWorld == nullptr) toWorld = &kIdentity;
  // Every node of a tree shares its root's matrix: invert it once per pass.
  if (mInverseOf != toWorld) {
    if (!MatrixInverse(mInverse, *toWorld)) mInverse.Identity();
    mInverseOf = toWorld;
  }
  return mInverse;
}

bool MeshCollider::SweepReachesBox(MeshCollision& node, const SweepQuery& query) {
  const Matrix* toWorld = node.CollisionMatrix();
  const Matrix& toLocal = ToLocal(toWorld);
  const Vec3& radii = query.mRadii;
  const Vec3 localStart = TransformPoint(vec::Mul(query.mStart, radii), toLocal);
  const Vec3 localMove = TransformDirection(vec::Mul(query.mMove, radii), toLocal);
  Vec3 boxMin;
  Vec3 boxMax;
  node.CollisionBox(boxMin, boxMax);
  return BoxesOverlap(SweptBox(radii, localStart, localMove), boxMin, boxMax);
}

void MeshCollider::CollideLeaf(MeshCollision& node, SweepQuery& query, CollisionPacket& packet) {
  const Matrix* toWorld = node.CollisionMatrix();
  const Matrix& toLocal = ToLocal(toWorld);
  const Vec3& radii = query.mRadii;
  const Vec3 localStart = TransformPoint(vec::Mul(query.mStart, radii), toLocal);
  const Vec3 localMove = TransformDirection(vec::Mul(query.mMove, radii), toLocal);
  const AxisBox localBox = SweptBox(radii, localStart, localMove);

  if (mNodeBoxTest) {
    Vec3 boxMin;
    Vec3 boxMax;
    node.CollisionBox(boxMin, boxMax);
    if (!BoxesOverlap(localBox, boxMin, boxMax)) return;
  }

  TriangleQuery tq;
  tq.mStart = query.mStart;
  tq.mMove = query.mMove;
  tq.mDirection = query.mDirection;
  tq.mLength = query.mLength;

  for (int32_t g = 0; g < node.CollisionGroupCount(); ++g) {
    MeshGroup* group = node.CollisionGroup(g);
    if (group == nullptr) continue;
    const bool isEvent = MeshCollision::IsEventGroup(*group);
    const bool isContact = MeshCollision::IsContactGroup(*group);
    // An event group reports its contact but must never block the sphere nor
    // hide a solid contact found before it in this walk: the packet it may
    // replace is put back after the group.
    const CollisionPacket before = packet;
    bool contributed = false;

    auto offer = [&](CollisionPacket& fresh) {
      if (packet.mHit != CollisionPacket::kNoHit && !(fresh.mDistance < packet.mDistance)) return;
      packet = fresh;
      packet.mGroupHit = group;
      packet.mNodeHit = &node;
      packet.mCollider = this;
      contributed = true;
    };

    const int32_t triangleCount = MeshCollision::TriangleCount(*group);
    for (int32_t i = 0; i < triangleCount; ++i) {
      Vec3 p0;
      Vec3 p1;
      Vec3 p2;
      MeshCollision::TriangleCorners(*group, i, p0, p1, p2);
      if (mTriangleBoxTest && TriangleOutsideBox(p0, p1, p2, localBox)) continue;

      tq.mCorner0 = vec::Div(TransformPoint(p0, *toWorld), radii);
      tq.mCorner1 = vec::Div(TransformPoint(p1, *toWorld), radii);
      tq.mCorner2 = vec::Div(TransformPoint(p2, *toWorld), radii);
      tq.mNormal = vec::Unit(CrossProduct(vec::Sub(tq.mCorner1, tq.mCorner0),
                                          vec::Sub(tq.mCorner2, tq.mCorner0)));
      // A zero-area triangle has no normal: every embedded test would pass
      // with normal 0 and lengthen the move. It has no surface to hit.
      if (vec::IsZero(tq.mNormal)) continue;

      Vec3 q;
      if (!isEvent && EmbeddedTest(tq, tq.mStart, q)) {
        packet.Clear();
        packet.mKind = CollisionPacket::kEmbedded;
        packet.mHit = CollisionPacket::kFaceHit;
        packet.mDistance = vec::Length(vec::Sub(tq.mStart, q)) - 1.0f;
        packet.mContactPoint = q;
        packet.mContactNormal = vec::Unit(vec::Sub(tq.mStart, q));
        packet.mGroupHit = group;
        packet.mNodeHit = &node;
        packet.mCollider = this;
        contributed = true;
      }
      if (vec::Dot(tq.mNormal, tq.mDirection) > 0.0f) continue;  // facing away from the move

      CollisionPacket fresh;
      if (mFaceTest) {
        fresh.Clear();
        if (FaceTest(tq, fresh)) offer(fresh);
      }
      if (mVertexTests) {
        for (const Vec3* corner : {&tq.mCorner0, &tq.mCorner1, &tq.mCorner2}) {
          fresh.Clear();
          if (VertexTest(tq, *corner, fresh)) offer(fresh);
        }
      }
      if (mEdgeTests) {
        fresh.Clear();
        if (EdgeTest(tq, tq.mCorner0, tq.mCorner1, tq.mCorner2, fresh)) offer(fresh);
        fresh.Clear();
        if (EdgeTest(tq, tq.mCorner1, tq.mCorner2, tq.mCorner0, fresh)) offer(fresh);
        fresh.Clear();
        if (EdgeTest(tq, tq.mCorner2, tq.mCorner0, tq.mCorner1, fresh)) offer(fresh);
      }
    }

    if (!contributed) continue;
    if (isContact && mBody != nullptr) {
      GroupContact contact;
      contact.mNode = &node;
      contact.mGroup = group;
      contact.mContactPoint = packet.mContactPoint;
      contact.mContactNormal = packet.mContactNormal;
      mBody->mGroupContacts.push_back(contact);
    }
    if (isEvent) packet = before;
  }
}

// ---------------------------------------------------------------------------
// The exact tests

bool MeshCollider::FaceTest(const TriangleQuery& query, CollisionPacket& packet) {
  const Vec3 spherePoint = vec::Sub(query.mStart, query.mNormal);
  float t = 0.0f;
  if (!RayPlaneDistance(query.mDirection, query.mNormal, query.mCorner0, spherePoint, t)) {
    return false;
  }
  if (t < 0.0f || t > query.mLength) return false;
  const Vec3 touch = vec::Add(spherePoint, vec::Scale(query.mDirection, t));
  if (!PointInTriangle(query.mCorner0, query.mCorner1, query.mCorner2, touch)) return false;
  packet.mHit = CollisionPacket::kFaceHit;
  packet.mDistance = t;
  packet.mContactPoint = touch;
  packet.mContactNormal = query.mNormal;
  packet.mSpherePoint = spherePoint;
  return true;
}

bool MeshCollider::VertexTest(const TriangleQuery& query, const Vec3& corner,
                              CollisionPacket& packet) {
  float t = 0.0f;
  if (!RayUnitSphere(query.mStart, corner, vec::Neg(query.mDirection), t)) return false;
  if (t < 0.0f || t > query.mLength) return false;
  const Vec3 spherePoint = vec::Sub(corner, vec::Scale(query.mDirection, t));
  const Vec3 normal = vec::Sub(query.mStart, spherePoint);
  if (vec::Dot(query.mNormal, normal) < 0.0f) return false;
  packet.mHit = CollisionPacket::kVertexHit;
  packet.mDistance = t;
  packet.mContactPoint = corner;
  packet.mContactNormal = normal;
  packet.mSpherePoint = spherePoint;
  return true;
}

// The plane that holds the edge and the move has normal m. A sphere that stays
// farther than 1 from it never reaches the edge; otherwise the point of the
// sphere that first meets the edge's line lies on the perpendicular from the
// sphere's projection onto that plane to the line, and the hit is where that
// point, carried along the move, crosses the plane through the edge that is
// perpendicular to the resulting normal.
bool MeshCollider::EdgeTest(const TriangleQuery& query, const Vec3& e0, const Vec3& e1,
                            const Vec3& e2, CollisionPacket& packet) {
  const Vec3& move = query.mMove;
  const Vec3 w = vec::Sub(e0, move);
  const Vec3 edge = vec::Sub(e1, e0);
  Vec3 m = CrossProduct(edge, vec::Neg(move));
  if (vec::IsZero(m)) return false;  // edge parallel to the move
  m = vec::Unit(m);
  if (std::fabs(vec::Dot(m, query.mStart) - vec::Dot(m, w)) > 1.0f) return false;

  const Vec3 p1 = ProjectOntoPlane(m, query.mStart, w);
  const Vec3 p2 = ProjectOntoLine(p1, e1, e0);
  if (vec::Equal(p1, p2)) return false;
  const Vec3 d = vec::Unit(vec::Sub(p2, p1));
  float t0 = 0.0f;
  if (!RayUnitSphere(query.mStart, p2, vec::Neg(d), t0)) return false;
  const Vec3 spherePoint = vec::Sub(p2, vec::Scale(d, t0));

  const Vec3 normal = vec::Sub(query.mStart, spherePoint);
  if (PlaneDistance(normal, e2, e0) > 0.0f) return false;  // third corner on the normal's side
  if (vec::Dot(query.mNormal, normal) < 0.0f) return false;
  float t = 0.0f;
  if (!RayPlaneDistance(query.mDirection, normal, e0, spherePoint, t)) return false;
  if (t < 0.0f || t > query.mLength) return false;
  const Vec3 touch = vec::Add(spherePoint, vec::Scale(query.mDirection, t));
  if (vec::Dot(vec::Sub(touch, e1), vec::Sub(touch, e0)) > 0.0f) return false;  // off the segment

  packet.mHit = CollisionPacket::kEdgeHit;
  packet.mDistance = t;
  packet.mContactPoint = touch;
  packet.mContactNormal = normal;
  packet.mSpherePoint = spherePoint;
  return true;
}

Vec3 MeshCollider::ClosestPointOnEdges(const Vec3& p, const Vec3& c0, const Vec3& c1,
                                       const Vec3& c2) {
  const Vec3 a = ClosestPointOnSegment(p, c1, c0);
  const Vec3 b = ClosestPointOnSegment(p, c2, c1);
  const Vec3 c = ClosestPointOnSegment(p, c0, c2);
  const float da = vec::Length(vec::Sub(a, p));
  const float db = vec::Length(vec::Sub(b, p));
  const float dc = vec::Length(vec::Sub(c, p));
  if (da < db && da < dc) return a;
  if (db < da && db < dc) return b;
  return c;
}

bool MeshCollider::EmbeddedTest(const TriangleQuery& query, const Vec3& p, Vec3& q) {
  const float d = std::fabs(vec::Dot(query.mNormal, p) - vec::Dot(query.mNormal, query.mCorner0));
  if (d > 1.0f) return false;
  q = vec::Sub(p, vec::Scale(query.mNormal, d));
  if (PointInTriangle(query.mCorner0, query.mCorner1, query.mCorner2, q)) return true;
  q = ClosestPointOnEdges(p, query.mCorner0, query.mCorner1, query.mCorner2);
  return vec::Length(vec::Sub(q, p)) <= 1.0f;
}

// ---------------------------------------------------------------------------
// Responses

// The bounce mirrors the move in the contact plane and damps it along the
// normal by k x c: c is how squarely the surface was hit, k grows with how
// much the surface faces gravity (a floor damps more than a wall) and shrinks
// after long falls (factor 4 / airborne steps), so long drops still bounce.
Vec3 MeshCollider::Respond(PhysicsBody& body, SweepQuery& query, CollisionPacket& packet,
                           float dt) {
  const Vec3 contact = packet.mContactPoint;
  if (mStopMode) {
    // A stop ends the sweep at the first contact: nothing of the move remains.
    query.SetMove(Vec3());
    return contact;
  }
  if (mSlideMode) return SlideRespond(body, query, packet);

  const Vec3& n = packet.mContactNormal;
  const Vec3 d = query.mDirection;
  const float length = query.mLength;
  const Vec3 start = vec::Add(contact, vec::Scale(n, kSurfaceOffset));

  const float airborneSteps = body.mAirTime / dt;
  const float factor = airborneSteps < 4.0f ? 1.0f : 4.0f / airborneSteps;
  const float k = factor * std::fabs(vec::Dot(body.mGravityDirection, n)) + mBounceBase;

  const float c = -vec::Dot(n, d);
  packet.mKind = CollisionPacket::kContinued;
  packet.mImpactFactor = c;
  packet.mVelocityBefore = body.mVelocity;
  if (airborneSteps > static_cast<float>(mLandingSteps) ||
      vec::Dot(body.mLastNormal, n) < mSameSurfaceCosine) {
    packet.mKind = CollisionPacket::kImpact;
  }
  body.mLastNormal = n;

  const Vec3 w = vec::Scale(AbsVector(n), k * c);
  const Vec3 keep(1.0f - w.x, 1.0f - w.y, 1.0f - w.z);
  const Vec3 mirrored = vec::Sub(d, vec::Scale(n, 2.0f * vec::Dot(d, n)));
  body.mVelocity = vec::Mul(vec::Scale(mirrored, vec::Length(body.mVelocity)), keep);
  query.mStart = start;
  query.SetMove(vec::Mul(vec::Scale(mirrored, length - packet.mDistance), keep));
  packet.mVelocityAfter = body.mVelocity;
  return start;
}

Vec3 MeshCollider::SlideRespond(PhysicsBody& body, SweepQuery& query, CollisionPacket& packet) {
  const Vec3& n = packet.mContactNormal;
  packet.mKind = CollisionPacket::kSlide;
  const Vec3 slide = vec::Sub(query.mMove, vec::Scale(n, vec::Dot(n, query.mMove)));
  const Vec3 start = vec::Add(packet.mContactPoint, vec::Scale(n, kSurfaceOffset));
  query.mStart = start;
  query.SetMove(slide);
  body.mVelocity = vec::Scale(vec::Unit(slide), vec::Length(body.mVelocity));
  packet.mVelocityAfter = body.mVelocity;
  return start;
}
