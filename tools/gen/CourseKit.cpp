/*
 * Lays out a course as a chain of track pieces behind a moving cursor (mX, mY, mZ, mHeading). A
 * typical piece method derives its end frames from the cursor, builds slabs with AddSpan, notes a
 * footprint for the limit slabs, spreads safe spots and finishes with MoveTo, which also extends
 * the camera locus. Calls therefore follow the order of travel, and things placed by along and
 * across refer to wherever the cursor stands at that moment. Strips and spots go into mWorld at
 * once, while the groups wait in mPieces until Build sorts them into the tree, so Build comes
 * last.
 */
#include "tools/gen/CourseKit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace gen {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDegreesToRadians = kPi / 180.0f;
constexpr int kPiecesPerChunk = 6;       // leaves under one inner node of the tree
// Upper bound for one step of a turn. A turn is split evenly, so its real step may be smaller: 50
// degrees gives 4 steps of 12.5.
constexpr float kTurnStepDegrees = 15.0f;
constexpr size_t kPillarEvery = 2;       // pieces per support pillar
constexpr float kPillarDepth = 700.0f;   // how far the supports reach down
constexpr float kPostHeight = 60.0f;     // bumper posts above the floor
constexpr int kPostSides = 12;
constexpr float kArchHeight = 220.0f;
constexpr float kWallHeight = 90.0f;     // the goal's back wall

struct Vec {
  float x, y, z;
};

Vec Sub(const CoursePoint& a, const CoursePoint& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec Cross(const Vec& a, const Vec& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Length(const Vec& v) { return std::sqrt(Dot(v, v)); }

MaterialModel Textured(const std::string& texture, float alpha = 1.0f) {
  MaterialModel m = MaterialModel::Colour(1.0f, 1.0f, 1.0f, alpha);
  m.SetTexture(texture);
  return m;
}

// One corner of a block: its place, and the local coordinates its texture
// follows (along and across the track, height).
struct Corner {
  CoursePoint p;
  float along, across, y;
};

// Chooses which two local coordinates carry the texture: the two floor directions for level faces,
// across and height for a span's end faces, along and height for its long sides.
enum class FaceKind { kHorizontal, kCross, kLengthwise };

// Texture coordinates come from the course's local distances and not from the block, so
// neighbouring blocks continue one pattern. Height is negated because v grows downwards on upright
// faces. alongIsU matters for horizontal faces alone and turns the picture by a quarter.
VertexModel Vertex(const Corner& c, const Vec& n, FaceKind kind, bool alongIsU, float tile) {
  VertexModel v;
  v.x = c.p.x;
  v.y = c.p.y;
  v.z = c.p.z;
  v.nx = n.x;
  v.ny = n.y;
  v.nz = n.z;
  switch (kind) {
    case FaceKind::kHorizontal:
      v.u = (alongIsU ? c.along : c.across) / tile;
      v.v = (alongIsU ? c.across : c.along) / tile;
      break;
    case FaceKind::kCross:
      v.u = c.across / tile;
      v.v = -c.y / tile;
      break;
    case FaceKind::kLengthwise:
      v.u = c.along / tile;
      v.v = -c.y / tile;
      break;
  }
  return v;
}

// Appends one face of four corners in cyclic order, its visible side away
// from `inside`. A face of no area is left out, and so is a triangle of no
// area (a block whose two corners meet has a three-cornered face there).
void Face(WorldModel& world, WorldGroupModel& group, Corner q0, Corner q1, Corner q2, Corner q3,
          const CoursePoint& inside, FaceKind kind, bool alongIsU, float tile) {
  // The cross product at corner q0 gives the normal. If q0 coincides with q1 or q3 that product
  // vanishes, and the next line takes the normal from the other triangle instead.
  Vec n = Cross(Sub(q1.p, q0.p), Sub(q3.p, q0.p));
  if (Length(n) < 1e-4f) n = Cross(Sub(q2.p, q1.p), Sub(q3.p, q1.p));
  const CoursePoint mid{(q0.p.x + q2.p.x) * 0.5f, (q0.p.y + q2.p.y) * 0.5f,
                        (q0.p.z + q2.p.z) * 0.5f};
  // A normal that points towards `inside` means the corners run the wrong way round. Swapping q1
  // and q3 reverses the winding and keeps the cyclic order, so callers may list corners in either
  // direction as long as `inside` really lies behind the face.
  if (Dot(n, Sub(mid, inside)) < 0.0f) {
    std::swap(q1, q3);
    n = {-n.x, -n.y, -n.z};
  }
  const float length = Length(n);
  if (length < 1e-4f) return;
  const Vec unit{n.x / length, n.y / length, n.z / length};
  // The strip q0, q1, q3, q2 holds the triangles (q0, q1, q3) and (q1, q2, q3).
  const bool firstHasArea = Length(Cross(Sub(q1.p, q0.p), Sub(q3.p, q0.p))) > 1e-3f;
  // These tests run after the swap, since they use the final corner order. The length of the cross
  // product is twice the triangle's area. A post's top wedge passes one rim corner twice, so just
  // one of its two triangles survives.
  const bool secondHasArea = Length(Cross(Sub(q2.p, q1.p), Sub(q3.p, q1.p))) > 1e-3f;
  auto v = [&](const Corner& c) { return Vertex(c, unit, kind, alongIsU, tile); };
  if (firstHasArea && secondHasArea) {
    AddStrip(world, group, {v(q0), v(q1), v(q3), v(q2)});
  } else if (firstHasArea) {
    AddStrip(world, group, {v(q0), v(q1), v(q3)});
  } else if (secondHasArea) {
    AddStrip(world, group, {v(q1), v(q2), v(q3)});
  }
}

}  // namespace

Course::Course(CourseLook look, float x, float y, float z, float heading)
    : mLook(std::move(look)), mX(x), mY(y), mZ(z), mHeading(heading) {
  // The cursor is already set by the initialiser list, so the first locus key lies at the course's
  // starting point.
  mLocus.name = "CAMERALOCUS";
  AddLocusKey();
}

// ---------------------------------------------------------------------------
// Frames and points

CoursePoint Course::Point(const Frame& frame, const Local& local) const {
  // Heading is in degrees: 0 looks along +z with +x on the right, and 90 looks along +x with -z on
  // the right. `up` is plain world height, so slabs on a slope still have upright ends.
  const float h = frame.heading * kDegreesToRadians;
  const float s = std::sin(h);
  const float c = std::cos(h);
  return {frame.x + s * local.along + c * local.across, frame.y + local.up,
          frame.z + c * local.along - s * local.across};
}

// Keeps the heading and moves in a straight line, so on a turn it follows the tangent at `from`. A
// negative `along` goes backwards, which callers use to find a piece's start again from its end.
Course::Frame Course::Advance(const Frame& from, float along, float rise) const {
  const CoursePoint p = Point(from, {along, 0.0f, rise});
  return {p.x, p.y, p.z, from.heading};
}

// Long moves get keys on the way: the locus splines take the key number as
// their parameter, and a long segment between short ones (a straight after
// a turn's steps) makes them overshoot into a little loop that the
// camera's nearest-point tracker cannot climb out of.
void Course::MoveTo(const Frame& to) {
  const float length = std::hypot(to.x - mX, to.z - mZ);
  // Only the horizontal distance counts, so a purely vertical move gets no keys in between. The
  // loop stops one short of `pieces` because the end point is added after it: a move of 2.5
  // spacings gives 3 pieces, with keys at one third, two thirds and the end.
  const int pieces = static_cast<int>(std::ceil(length / kLocusSpacing));
  const Frame from = Cursor();
  for (int i = 1; i < pieces; ++i) {
    const float share = static_cast<float>(i) / static_cast<float>(pieces);
    mX = from.x + (to.x - from.x) * share;
    mY = from.y + (to.y - from.y) * share;
    mZ = from.z + (to.z - from.z) * share;
    AddLocusKey();
  }
  mX = to.x;
  mY = to.y;
  mZ = to.z;
  mHeading = to.heading;
  AddLocusKey();
}

CoursePoint Course::At(float along, float across, float up) const {
  return Point(Cursor(), {along, across, up});
}

// Records the cursor as a key unless it lies within 1 unit of the last one in both x and z. Height
// is not compared, so a Step straight after a piece adds no key, and the drop first shows in the
// next piece's keys.
void Course::AddLocusKey() {
  VertexModel key;
  key.x = mX;
  key.y = mY;
  key.z = mZ;
  if (!mLocus.keys.empty()) {
    const VertexModel& last = mLocus.keys.back();
    if (std::fabs(last.x - key.x) < 1.0f && std::fabs(last.z - key.z) < 1.0f) return;
  }
  mLocus.keys.push_back(key);
}

// ---------------------------------------------------------------------------
// Materials and groups

MaterialModel Course::FloorMaterial() const {
  return Textured(mLook.floorTexture);
}
MaterialModel Course::SideMaterial() const { return Textured(mLook.sideTexture); }
MaterialModel Course::RailMaterial() const { return Textured(mLook.railTexture); }

// Starts a new leaf of the later tree. Groups added from here on, including those of AddTrigger,
// AddBox and the like, land in this piece until the next call.
Course::Piece& Course::NewPiece() {
  mPieces.emplace_back();
  return mPieces.back();
}

// Finds or creates the named group within one piece. An existing group keeps its first material,
// and the one passed in is then ignored. The deques matter: callers hold references to several
// groups of a piece at once, and push_back on a deque leaves references to earlier elements valid,
// where a vector could move them.
WorldGroupModel& Course::Group(Piece& piece, const std::string& name,
                               const MaterialModel& material) {
  // Names that begin with E: are kept apart from the rest because Build puts triggers into their
  // own branch of the tree.
  const bool isTrigger = name.size() > 1 && (name[0] == 'E' || name[0] == 'e') && name[1] == ':';
  std::deque<WorldGroupModel>& list = isTrigger ? piece.triggers : piece.solids;
  for (WorldGroupModel& group : list) {
    if (group.name == name) return group;
  }
  WorldGroupModel group;
  group.name = name;
  group.material = material;
  list.push_back(std::move(group));
  return list.back();
}

// ---------------------------------------------------------------------------
// Blocks

void Course::AddSpan(WorldGroupModel& top, WorldGroupModel& sides, const Frame& a,
                     const Frame& b, float left, float right, float bottomA, float topA,
                     float bottomB, float topB, float alongA, float alongB, bool alongIsU) {
  // Corners 0 to 3 are the bottom and 4 to 7 the top, both in the order a-left, a-right, b-right,
  // b-left. Each end uses its own frame's heading, so the pieces of a turn meet along a common
  // edge. When the radius equals half the width the inner corners coincide, and Face drops
  // whatever has no area.
  Corner c[8];
  const float across[4] = {left, right, right, left};
  const bool atEnd[4] = {false, false, true, true};
  for (int i = 0; i < 8; ++i) {
    const int k = i % 4;
    const bool isTop = i >= 4;
    const Frame& f = atEnd[k] ? b : a;
    const float up = atEnd[k] ? (isTop ? topB : bottomB) : (isTop ? topA : bottomA);
    c[i].p = Point(f, {0.0f, across[k], up});
    c[i].along = atEnd[k] ? alongB : alongA;
    c[i].across = across[k];
    // World height, not height above the frame, so the pattern on side walls stays level from
    // piece to piece even on slopes.
    c[i].y = c[i].p.y;
  }
  CoursePoint inside{};
  // The average of the eight corners lies inside the block and tells Face which way is out.
  for (const Corner& corner : c) {
    inside.x += corner.p.x / 8.0f;
    inside.y += corner.p.y / 8.0f;
    inside.z += corner.p.z / 8.0f;
  }
  const float tile = kTileSize;
  // Only the upper face goes to `top`, the other five go to `sides`. Callers that want a single
  // material pass the same group for both.
  Face(mWorld, top, c[4], c[5], c[6], c[7], inside, FaceKind::kHorizontal, alongIsU, tile);
  Face(mWorld, sides, c[0], c[3], c[2], c[1], inside, FaceKind::kHorizontal, alongIsU, tile);
  Face(mWorld, sides, c[0], c[1], c[5], c[4], inside, FaceKind::kCross, alongIsU, tile);
  Face(mWorld, sides, c[2], c[3], c[7], c[6], inside, FaceKind::kCross, alongIsU, tile);
  Face(mWorld, sides, c[3], c[0], c[4], c[7], inside, FaceKind::kLengthwise, alongIsU, tile);
  Face(mWorld, sides, c[1], c[2], c[6], c[5], inside, FaceKind::kLengthwise, alongIsU, tile);
}

// The floor's surface lies exactly at the height of the frames and its thickness hangs below, so
// the cursor is always a point on the surface. alongA and alongB are texture distances from the
// piece's start and do not affect the shape.
void Course::AddTrack(Piece& piece, const Frame& a, const Frame& b, float alongA, float alongB,
                      const std::string& floorGroup, const MaterialModel& floorMaterial,
                      bool alongIsU) {
  WorldGroupModel& floor = Group(piece, floorGroup, floorMaterial);
  WorldGroupModel& sides = Group(piece, "SIDE (NOSHADOW)", SideMaterial());
  const float half = mWidth * 0.5f;
  AddSpan(floor, sides, a, b, -half, half, -kFloorThickness, 0.0f, -kFloorThickness, 0.0f, alongA,
          alongB, alongIsU);
}

// Rails stand outside the floor, so mWidth is the full width between them. They begin at the
// floor's underside, which closes the edge of the slab as well.
void Course::AddRails(Piece& piece, const Frame& a, const Frame& b, float alongA, float alongB) {
  if (mRails == Rails::kNone) return;
  WorldGroupModel& rail = Group(piece, "RAIL (NOSHADOW)", RailMaterial());
  const float half = mWidth * 0.5f;
  if (mRails == Rails::kLeft || mRails == Rails::kBoth) {
    AddSpan(rail, rail, a, b, -half - kRailWidth, -half, -kFloorThickness, kRailHeight,
            -kFloorThickness, kRailHeight, alongA, alongB, false);
  }
  if (mRails == Rails::kRight || mRails == Rails::kBoth) {
    AddSpan(rail, rail, a, b, half, half + kRailWidth, -kFloorThickness, kRailHeight,
            -kFloorThickness, kRailHeight, alongA, alongB, false);
  }
}

void Course::AddPillar(Piece& piece, const Frame& at) {
  // NewPiece has already run, so the size counts the current piece: the first piece gets no
  // pillar, the second does. Empty pieces, such as a gap's, count too. Methods that never call
  // this leave their turn out.
  if (mPieces.size() % kPillarEvery != 0) return;
  WorldGroupModel& pillar =
      Group(piece, "PILLAR (NOCOLLIDE) (NOSHADOW)", Textured(mLook.railTexture));
  const Frame back = Advance(at, -30.0f, 0.0f);
  const Frame front = Advance(at, 30.0f, 0.0f);
  AddSpan(pillar, pillar, back, front, -30.0f, 30.0f, -kPillarDepth, -kFloorThickness,
          -kPillarDepth, -kFloorThickness, 0.0f, 60.0f, false);
}

// Keeps the lower of the two ends, so that the flat limit slab made in Build stays under the whole
// of a slope.
void Course::AddFootprint(const Frame& a, const Frame& b, float halfWidth) {
  mFootprints.push_back({a, b, halfWidth, std::min(a.y, b.y)});
}

// ---------------------------------------------------------------------------
// Safe spots

void Course::SafeSpotsAlong(const Frame& a, float length, float rise, float from, float to) {
  // Walks the stretch and drops a spot wherever the spacing runs out.
  float sinceAtA = mSinceSafe;
  // Never right at a piece's start: after a step that is the riser's edge.
  for (float d = std::max(from, 30.0f); d < to; d += 10.0f) {
    // sinceAtA + d is the distance from the last spot to d, with sinceAtA measured at the start of
    // the stretch. The walk moves in steps of 10, so a spot can come up to 10 units late, and `to`
    // itself is excluded.
    if (sinceAtA + d < kSafeSpacing) continue;
    // The height follows the slope in proportion: with a rise of 100 over 400, a spot at 100 lies
    // 25 higher than the start. The test on length avoids a division by zero.
    const Frame f = Advance(a, d, length > 0.0f ? rise * d / length : 0.0f);
    AddSpotAt("SAFESPOT" + mSafeTag, {f.x, f.y, f.z}, 0.0f);
    // Measures from the new spot onwards. After a spot at 200 the value is -200, so at 350 the
    // distance reads 150, and a stretch of 500 hands 300 on to the next piece.
    sinceAtA = -d;
  }
  mSinceSafe = sinceAtA + length;
}

void Course::AddSpotAt(const std::string& name, const CoursePoint& p, float yaw) {
  mWorld.spots.push_back(SpotAt(name, p, yaw));
}

// ---------------------------------------------------------------------------
// Pieces

void Course::Start(float length) {
  // Lays the first pad with a wall of double rail height behind it. The wall reaches over both
  // rails, so the rear corners are closed whatever mRails says.
  Piece& piece = NewPiece();
  const Frame a = Cursor();
  const Frame b = Advance(a, length, 0.0f);
  AddTrack(piece, a, b, 0.0f, length, "FLOOR", FloorMaterial(), false);
  AddRails(piece, a, b, 0.0f, length);
  // The back wall behind the starting balls.
  WorldGroupModel& rail = Group(piece, "RAIL (NOSHADOW)", RailMaterial());
  const float half = mWidth * 0.5f;
  const Frame wallBack = Advance(a, -kRailWidth, 0.0f);
  AddSpan(rail, rail, wallBack, a, -half - kRailWidth, half + kRailWidth, -kFloorThickness,
          kRailHeight * 2.0f, -kFloorThickness, kRailHeight * 2.0f, -kRailWidth, 0.0f, false);
  AddPillar(piece, a);
  // Stretched backwards by the limit margin, because no earlier piece covers the ground behind the
  // start. Goal does the same at the far end.
  AddFootprint(Advance(a, -kLimitMargin, 0.0f), b, half);

  // At most 120 units in, but never beyond 40 percent of a short pad: a length of 200 puts the
  // balls at 80.
  const float startAlong = std::min(120.0f, length * 0.4f);
  AddSpotAt("START1-1", Point(a, {startAlong, 0.0f, 0.0f}), 0.0f);
  AddSpotAt("START2-1", Point(a, {startAlong, -mWidth * 0.25f, 0.0f}), 0.0f);
  AddSpotAt("START2-2", Point(a, {startAlong, mWidth * 0.25f, 0.0f}), 0.0f);
  // Makes a spot due at once, so the first safe spot falls on the start position or, on a very
  // short pad, at the 30 unit minimum.
  mSinceSafe = kSafeSpacing;
  SafeSpotsAlong(a, length, 0.0f, startAlong, length);
  MoveTo(b);
  // MoveTo has put the cursor at the far end, so the flag's place is counted back from there: 40
  // units from the start, on top of the left rail.
  AddFlag("FLAG", -length + 40.0f, -half - kRailWidth * 0.5f);
}

void Course::Straight(float length) { Slope(length, 0.0f); }

// `rise` is the height gained over the whole length, negative for a descent. `length` is measured
// horizontally, so the sloping surface itself is a little longer.
void Course::Slope(float length, float rise) {
  Piece& piece = NewPiece();
  const Frame a = Cursor();
  const Frame b = Advance(a, length, rise);
  AddTrack(piece, a, b, 0.0f, length, "FLOOR", FloorMaterial(), false);
  AddRails(piece, a, b, 0.0f, length);
  AddPillar(piece, a);
  AddFootprint(a, b, mWidth * 0.5f);
  SafeSpotsAlong(a, length, rise, 0.0f, length);
  MoveTo(b);
}

// Builds the bend from flat, straight-sided blocks that all belong to one piece. Positive degrees
// turn right. From the origin at heading 0, Turn(90, 300) has its pivot at x 300, makes 6 steps of
// 15 degrees and ends at x 300, z 300 with heading 90.
void Course::Turn(float degrees, float radius) {
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(degrees) / kTurnStepDegrees)));
  const float step = degrees / static_cast<float>(steps);
  // Length of one step on the centre line, used for the texture and the safe spots. With a radius
  // of 300 and steps of 15 degrees it is about 78.5.
  const float arc = std::fabs(step) * kDegreesToRadians * radius;
  Piece& piece = NewPiece();
  AddPillar(piece, Cursor());
  // The pivot lies on the inner side of the turn, `radius` from the centre line.
  const float side = degrees > 0.0f ? 1.0f : -1.0f;
  // Fixed before the loop, because MoveTo shifts the cursor in every step while the centre of the
  // bend must stay put. Each end point is computed from the pivot, so rounding errors do not build
  // up along the turn.
  const CoursePoint pivot = At(0.0f, side * radius);
  float along = 0.0f;
  for (int i = 0; i < steps; ++i) {
    const Frame a = Cursor();
    const float h = (a.heading + step) * kDegreesToRadians;
    // The centre line point of heading h: the pivot minus the right-hand
    // direction of h times the signed radius.
    Frame b{pivot.x - side * radius * std::cos(h), a.y, pivot.z + side * radius * std::sin(h),
            a.heading + step};
    AddTrack(piece, a, b, along, along + arc, "FLOOR", FloorMaterial(), false);
    AddRails(piece, a, b, along, along + arc);
    AddFootprint(a, b, mWidth * 0.5f);
    // The walk begins at 30 and stops before 40, so a step yields at most one spot, and none if
    // its arc is 30 or less. Spots are laid along the tangent, and staying near the step's start
    // keeps them close to the centre line.
    SafeSpotsAlong(a, arc, 0.0f, 0.0f, std::min(40.0f, arc));
    along += arc;
    MoveTo(b);
  }
}

// Lowers the cursor without moving it forward or adding a block, so the next piece begins directly
// below the end of the last. A positive drop goes down.
void Course::Step(float drop) {
  mY -= drop;
  AddLocusKey();
}

// The jump pad is a piece of its own, 240 units long and placed before the gap, so the total
// advance is then 240 plus `length`. The trigger must be added before the next NewPiece, otherwise
// it would join the empty gap piece.
void Course::Gap(float length, float drop, bool jumpPad) {
  if (jumpPad) {
    // The run-up: arrow tiles with the jump box over their last stretch.
    constexpr float kRunUp = 240.0f;
    Piece& piece = NewPiece();
    const Frame a = Cursor();
    const Frame b = Advance(a, kRunUp, 0.0f);
    AddTrack(piece, a, b, 0.0f, kRunUp, "FLOOR", Textured("arrow1.png"), true);
    AddRails(piece, a, b, 0.0f, kRunUp);
    AddFootprint(a, b, mWidth * 0.5f);
    SafeSpotsAlong(a, kRunUp, 0.0f, 0.0f, 60.0f);
    MoveTo(b);
    // At the very edge: the jump's light moment must come over the gap.
    AddTrigger("E:JUMP", -5.0f, 40.0f, 0.0f, mWidth, 80.0f);
  }
  // This piece stays empty unless something is placed after the gap. Build skips it then, but it
  // still counts towards the pillar rhythm.
  NewPiece();
  const Frame a = Cursor();
  const Frame b = Advance(a, length, -drop);
  AddFootprint(a, b, mWidth * 0.5f);
  // The gap counts as distance travelled although no spot may hang in it, so the next piece soon
  // gets one.
  mSinceSafe += length;
  MoveTo(b);
}

// Adds an arrow strip whose last 40 units carry the launch triggers, then the gap to be crossed.
// Triggers and marker are placed relative to the strip's end, so they have to come before the call
// of Gap, which moves the cursor.
void Course::Launch(float length, float alongSpeed, float upSpeed, float gapLength, float drop) {
  Piece& piece = NewPiece();
  const Frame a = Cursor();
  const Frame b = Advance(a, length, 0.0f);
  AddTrack(piece, a, b, 0.0f, length, "FLOOR", Textured("arrow1.png"), true);
  AddRails(piece, a, b, 0.0f, length);
  AddFootprint(a, b, mWidth * 0.5f);
  // Keeps the last 200 units clear of safe spots. A strip of 200 or less gets none, since the
  // range is then empty.
  SafeSpotsAlong(a, length, 0.0f, 0.0f, std::max(0.0f, length - 200.0f));
  MoveTo(b);
  // The speed is given along the track and turned into world axes here. At heading 30 an
  // alongSpeed of 10 becomes X 5.00 and Z 8.66. The values are part of the group's name, so
  // different launches get different groups.
  const float h = mHeading * kDegreesToRadians;
  char name[160];
  std::snprintf(name, sizeof name, "E:TRAJECTORY<X>%.2f</X><Y>%.2f</Y><Z>%.2f</Z>",
                std::sin(h) * alongSpeed, upSpeed, std::cos(h) * alongSpeed);
  AddTrigger(name, -40.0f, 40.0f, 0.0f, mWidth, 60.0f);
  AddTrigger("E:NODIZZY<TIME>200</TIME>", -40.0f, 40.0f, 0.0f, mWidth, 60.0f);
  AddMarker(-40.0f, 40.0f, 0.0f, mWidth, 8.0f, 1.0f, 0.9f, 0.2f);
  Gap(gapLength, drop, false);
}

// Lays a plain straight and then stands round posts on it. Post positions count from the field's
// start, but Straight has already moved the cursor to its end, so the start frame is found by
// going back by `length`.
void Course::Field(float length, const std::vector<Post>& posts) {
  Straight(length);
  // Straight has just added this piece, so the posts share a leaf with the floor they stand on.
  // Posts with the same group name share one group too.
  Piece& piece = mPieces.back();
  const Frame end = Cursor();
  const Frame start = Advance(end, -length, 0.0f);
  for (const Post& post : posts) {
    WorldGroupModel& group =
        Group(piece, post.group, MaterialModel::Colour(1.0f, 0.85f, 0.2f));
    const CoursePoint centre = Point(start, {post.along, post.across, 0.0f});
    // A round post: side quads and a fan of top triangles.
    Corner ring[kPostSides + 1][2];
    // One corner more than there are sides. The modulo gives the last corner the angle of the
    // first, so the ring closes exactly instead of leaving a hairline gap through rounding.
    for (int i = 0; i <= kPostSides; ++i) {
      const float angle = 2.0f * kPi * static_cast<float>(i % kPostSides) / kPostSides;
      const float x = centre.x + post.radius * std::cos(angle);
      const float z = centre.z + post.radius * std::sin(angle);
      const float around = post.radius * angle;
      // The foot starts 2 units below the floor's surface, so the side reaches into the floor
      // without a visible slit. It needs no underside.
      ring[i][0] = {{x, centre.y - 2.0f, z}, around, 0.0f, centre.y - 2.0f};
      ring[i][1] = {{x, centre.y + kPostHeight, z}, around, 0.0f, centre.y + kPostHeight};
    }
    const CoursePoint inside{centre.x, centre.y + kPostHeight * 0.5f, centre.z};
    for (int i = 0; i < kPostSides; ++i) {
      Face(mWorld, group, ring[i][0], ring[i + 1][0], ring[i + 1][1], ring[i][1], inside,
           FaceKind::kLengthwise, false, kTileSize);
      const Corner top{{centre.x, centre.y + kPostHeight, centre.z}, 0.0f, 0.0f,
                       centre.y + kPostHeight};
      Face(mWorld, group, top, ring[i][1], ring[i + 1][1], ring[i + 1][1], inside,
           FaceKind::kHorizontal, false, kTileSize);
    }
  }
}

// A straight whose stretch between `from` and `to` has its own group and texture. The bounds count
// from the piece's start and should satisfy 0 <= from < to <= length. Plain floor is added before
// or after the patch only where there is room for it.
void Course::Patch(float length, const std::string& group, float from, float to,
                   const std::string& texture) {
  Piece& piece = NewPiece();
  const Frame a = Cursor();
  const Frame p0 = Advance(a, from, 0.0f);
  const Frame p1 = Advance(a, to, 0.0f);
  const Frame b = Advance(a, length, 0.0f);
  if (from > 0.0f) AddTrack(piece, a, p0, 0.0f, from, "FLOOR", FloorMaterial(), false);
  AddTrack(piece, p0, p1, from, to, group, Textured(texture), false);
  if (to < length) AddTrack(piece, p1, b, to, length, "FLOOR", FloorMaterial(), false);
  AddRails(piece, a, b, 0.0f, length);
  AddPillar(piece, a);
  AddFootprint(a, b, mWidth * 0.5f);
  // No safe spot on the patch: one before it where due, one just after it.
  SafeSpotsAlong(a, length, 0.0f, 0.0f, from - 60.0f);
  // Together with the walk's lower bound of 60 this makes a spot due exactly 60 units behind the
  // patch. If less floor than that follows, the remaining distance carries over and the next piece
  // places the spot.
  mSinceSafe = kSafeSpacing - 60.0f;
  SafeSpotsAlong(p1, length - to, 0.0f, 60.0f, length - to);
  MoveTo(b);
}

// A run-up that ends at an opening in the floor, with the next piece lying `drop` below. The rails
// run on past the opening and a wall closes its far end, so a ball can only leave downwards.
void Course::DoorDrop(float runUp, float doorLength, float drop, const std::string& spot) {
  Piece& piece = NewPiece();
  const Frame a = Cursor();
  const Frame doorStart = Advance(a, runUp, 0.0f);
  const Frame doorEnd = Advance(a, runUp + doorLength, 0.0f);
  // The floor ends at the opening. This method lays nothing there and only places the named spot
  // in the middle of it.
  AddTrack(piece, a, doorStart, 0.0f, runUp, "FLOOR", FloorMaterial(), false);
  AddRails(piece, a, doorEnd, 0.0f, runUp + doorLength);
  WorldGroupModel& rail = Group(piece, "RAIL (NOSHADOW)", RailMaterial());
  const float half = mWidth * 0.5f;
  const Frame wallEnd = Advance(doorEnd, kRailWidth, 0.0f);
  AddSpan(rail, rail, doorEnd, wallEnd, -half - kRailWidth, half + kRailWidth, -kFloorThickness,
          kWallHeight, -kFloorThickness, kWallHeight, 0.0f, kRailWidth, false);
  AddPillar(piece, a);
  // No limit slab under the opening (nor right at its edge): the floor
  // below is the way on.
  AddFootprint(a, Advance(a, runUp - 5.0f, 0.0f), half);
  SafeSpotsAlong(a, runUp, 0.0f, 0.0f, runUp - 60.0f);
  // The cursor stops at the near edge of the opening, not at the wall. After Step the lower piece
  // therefore begins right under that edge and catches the ball along the whole opening.
  MoveTo(doorStart);
  AddSpot(spot, doorLength * 0.5f, 0.0f);
  AddTrigger("E:NODIZZY<TIME>200</TIME>", 0.0f, doorLength, 0.0f, mWidth, 60.0f);
  Step(drop);
  // The fall starts a new stretch, so a safe spot is due as soon as the lower piece begins.
  mSinceSafe = kSafeSpacing;
}

void Course::Goal(float length) {
  Piece& piece = NewPiece();
  const Frame a = Cursor();
  const Frame b = Advance(a, length, 0.0f);
  const float half = mWidth * 0.5f;
  WorldGroupModel& goal = Group(piece, "N:GOAL", Textured("goal.png"));
  WorldGroupModel& sides = Group(piece, "SIDE (NOSHADOW)", SideMaterial());
  AddSpan(goal, sides, a, b, -half, half, -kFloorThickness, 0.0f, -kFloorThickness, 0.0f, 0.0f,
          length, false);
  // The goal has rails on both sides whatever the course uses at this point. The setting is put
  // back afterwards, so later pieces keep their own.
  const Rails rails = mRails;
  mRails = Rails::kBoth;
  AddRails(piece, a, b, 0.0f, length);
  mRails = rails;
  // The back wall counts as the goal too, so that a ball that crosses the
  // pad in the air still finishes against it.
  const Frame wallEnd = Advance(b, kRailWidth * 2.0f, 0.0f);
  AddSpan(goal, goal, b, wallEnd, -half - kRailWidth, half + kRailWidth, -kFloorThickness,
          kWallHeight, -kFloorThickness, kWallHeight, 0.0f, kRailWidth * 2.0f, false);
  // The arch over the pad's entrance: two posts and a lintel with the goal sign.
  WorldGroupModel& rail = Group(piece, "RAIL (NOSHADOW)", RailMaterial());
  const Frame postBack = Advance(a, 20.0f, 0.0f);
  const Frame postFront = Advance(a, 60.0f, 0.0f);
  // The posts stand outside the floor, from its edge outwards, and leave the full width of the
  // entrance free. Min and max give AddSpan its left and right in order, since on the left side
  // the outer edge is the smaller number.
  for (float side : {-1.0f, 1.0f}) {
    const float inner = side * half;
    const float outer = side * (half + kRailWidth * 2.0f);
    AddSpan(rail, rail, postBack, postFront, std::min(inner, outer), std::max(inner, outer), 0.0f,
            kArchHeight, 0.0f, kArchHeight, 20.0f, 60.0f, false);
  }
  WorldGroupModel& sign = Group(piece, "GOALSIGN (NOSHADOW)", Textured("goal.png"));
  AddSpan(sign, sign, postBack, postFront, -half - kRailWidth * 2.0f, half + kRailWidth * 2.0f,
          kArchHeight - 60.0f, kArchHeight + 10.0f, kArchHeight - 60.0f, kArchHeight + 10.0f,
          20.0f, 60.0f, false);
  AddFootprint(a, Advance(b, kLimitMargin, 0.0f), half);
  MoveTo(b);
  AddFlag("FLAG", -length + 40.0f, half + kRailWidth * 2.0f + 40.0f);
  mHasGoal = true;
}

// Moves the cursor freely, without floor, piece or footprint. The offset uses the old heading and
// `turn` is applied after it, so along and across mean the direction in which the last piece
// ended.
void Course::Jump(float along, float across, float up, float turn) {
  // No locus key here: the next piece's keys carry on from the last one,
  // with no short stretch between keys for the camera's tracker to stall
  // on (it steps along the locus in fractions of a stretch).
  const CoursePoint p = At(along, across, up);
  mSinceSafe += std::hypot(along, across);
  mX = p.x;
  mY = p.y;
  mZ = p.z;
  mHeading += turn;
}

// ---------------------------------------------------------------------------
// Placed things

void Course::AddSpot(const std::string& name, float along, float across, float yaw, float up) {
  // `yaw` is a world angle, and the cursor's heading is not added to it. Only the position follows
  // the track.
  AddSpotAt(name, At(along, across, up), yaw);
}

// Unlike a plain spot, a flag carries its own material, is raised to the rails' height and takes
// the cursor's heading.
void Course::AddFlag(const std::string& name, float along, float across) {
  SpotModel spot;
  spot.name = name;
  const CoursePoint p = At(along, across);
  spot.position[0] = p.x;
  spot.position[1] = p.y + kRailHeight;
  spot.position[2] = p.z;
  spot.rotation[1] = mHeading;
  spot.hasMaterial = 1;
  spot.material = Textured(mLook.flagTexture);
  mWorld.spots.push_back(std::move(spot));
}

// Adds a box to the latest piece, from 20 units below the cursor's height up to `height`, so a
// ball resting on the floor is well inside it. A negative `along` reaches back over track already
// laid: -40 with a length of 40 covers the last 40 units. The box is level even if the piece
// slopes.
void Course::AddTrigger(const std::string& group, float along, float length, float across,
                        float width, float height) {
  if (mPieces.empty()) NewPiece();
  WorldGroupModel& trigger = Group(mPieces.back(), group, MaterialModel::Colour(1, 0, 0, 0.5f));
  const Frame a = Advance(Cursor(), along, 0.0f);
  const Frame b = Advance(Cursor(), along + length, 0.0f);
  AddSpan(trigger, trigger, a, b, across - width * 0.5f, across + width * 0.5f, -20.0f, height,
          -20.0f, height, along, along + length, false);
}

void Course::AddBox(const std::string& group, const MaterialModel& material, float along,
                    float length, float across, float width, float bottom, float top) {
  if (mPieces.empty()) NewPiece();
  WorldGroupModel& box = Group(mPieces.back(), group, material);
  const Frame a = Advance(Cursor(), along, 0.0f);
  const Frame b = Advance(Cursor(), along + length, 0.0f);
  AddSpan(box, box, a, b, across - width * 0.5f, across + width * 0.5f, bottom, top, bottom, top,
          along, along + length, false);
}

// Starts 1 unit above the floor so that the two surfaces do not flicker through each other.
// Markers on one piece share a group, and so the colour of the first one.
void Course::AddMarker(float along, float length, float across, float width, float height,
                       float r, float g, float b) {
  if (mPieces.empty()) NewPiece();
  WorldGroupModel& marker = Group(mPieces.back(), "T:MARKER (NOCOLLIDE) (NOSHADOW)",
                                  MaterialModel::Colour(r, g, b, 0.45f));
  const Frame fa = Advance(Cursor(), along, 0.0f);
  const Frame fb = Advance(Cursor(), along + length, 0.0f);
  AddSpan(marker, marker, fa, fb, across - width * 0.5f, across + width * 0.5f, 1.0f, height,
          1.0f, height, along, along + length, false);
}

// Adds a side pocket next to the latest piece: a floor, an outer wall and two end walls. It does
// not open the track's own rail, which is why SideBay leaves that rail out beforehand. The result
// is the pocket's centre as along and across, and it holds only until the cursor moves.
std::pair<float, float> Course::AddBay(float along, float length, bool right, float depth,
                                       const std::string& group, const std::string& texture) {
  if (mPieces.empty()) NewPiece();
  Piece& piece = mPieces.back();
  const float half = mWidth * 0.5f;
  const float side = right ? 1.0f : -1.0f;
  const Frame a = Advance(Cursor(), along, 0.0f);
  const Frame b = Advance(Cursor(), along + length, 0.0f);
  const float inner = side * half;
  const float outer = side * (half + depth);
  WorldGroupModel& floor =
      Group(piece, group, texture.empty() ? FloorMaterial() : Textured(texture));
  WorldGroupModel& sides = Group(piece, "SIDE (NOSHADOW)", SideMaterial());
  AddSpan(floor, sides, a, b, std::min(inner, outer), std::max(inner, outer), -kFloorThickness,
          0.0f, -kFloorThickness, 0.0f, along, along + length, false);
  WorldGroupModel& rail = Group(piece, "RAIL (NOSHADOW)", RailMaterial());
  const float wallIn = side * (half + depth);
  const float wallOut = side * (half + depth + kRailWidth);
  // The end walls lie just outside the pocket's length, and the outer wall is longer by a rail's
  // width at both ends, so the corners are closed.
  const Frame aBack = Advance(a, -kRailWidth, 0.0f);
  const Frame bFront = Advance(b, kRailWidth, 0.0f);
  AddSpan(rail, rail, aBack, bFront, std::min(wallIn, wallOut), std::max(wallIn, wallOut),
          -kFloorThickness, kRailHeight, -kFloorThickness, kRailHeight, along, along + length,
          false);
  for (const auto& [f0, f1] : {std::pair{aBack, a}, std::pair{b, bFront}}) {
    AddSpan(rail, rail, f0, f1, std::min(inner, wallOut), std::max(inner, wallOut),
            -kFloorThickness, kRailHeight, -kFloorThickness, kRailHeight, along, along + length,
            false);
  }
  // A footprint is symmetric about the centre line, so the limit slab becomes wider on the
  // opposite side of the track as well.
  AddFootprint(a, b, half + depth);
  return {along + length * 0.5f, side * (half + depth * 0.5f)};
}

std::pair<float, float> Course::SideBay(float length, bool right, float depth,
                                        const std::string& group, const std::string& texture) {
  const Rails rails = mRails;
  const bool leftRail = rails == Rails::kLeft || rails == Rails::kBoth;
  const bool rightRail = rails == Rails::kRight || rails == Rails::kBoth;
  // A rail survives only if the course has it and the bay lies on the other side. With both rails
  // on and a bay to the right, only the left one is built.
  const bool keepLeft = leftRail && right;
  const bool keepRight = rightRail && !right;
  mRails = keepLeft ? Rails::kLeft : keepRight ? Rails::kRight : Rails::kNone;
  Straight(length);
  mRails = rails;
  // The cursor is now at the end of the straight, so the bay begins `length` behind it. With a
  // track 400 wide, a left bay 260 long and 220 deep has its centre at along -130, across -310.
  return AddBay(-length, length, right, depth, group, texture);
}

// Sets the tag that the safe spots' names carry from here on. Making a spot due at once gives the
// new tag its first spot at the beginning of the next stretch, and not a whole spacing later.
void Course::SafeSwitch(const std::string& tag) {
  AddTrigger("E:SAFESWITCH" + tag, 0.0f, 40.0f, 0.0f, mWidth, 120.0f);
  SetSafeTag(tag);
  mSinceSafe = kSafeSpacing;
}

// ---------------------------------------------------------------------------
// Open pieces for machines

void Course::Pit(float length, float innerWidth, float depth) {
  // A stretch without floor between two thick walls that reach `depth` down. The walls start at
  // innerWidth and run out to the rails' outer edge, so they take the place of rails and mRails
  // has no say here.
  Piece& piece = NewPiece();
  const Frame a = Cursor();
  const Frame b = Advance(a, length, 0.0f);
  const float half = mWidth * 0.5f;
  // An opening wider than the track is cut back to the track's width, which leaves walls as thick
  // as a rail.
  const float inner = std::min(innerWidth * 0.5f, half);
  WorldGroupModel& wall = Group(piece, "RAIL (NOSHADOW)", RailMaterial());
  WorldGroupModel& sides = Group(piece, "SIDE (NOSHADOW)", SideMaterial());
  for (float side : {-1.0f, 1.0f}) {
    const float from = side * inner;
    const float to = side * (half + kRailWidth);
    AddSpan(wall, sides, a, b, std::min(from, to), std::max(from, to), -depth, kRailHeight, -depth,
            kRailHeight, 0.0f, length, false);
  }
  AddPillar(piece, a);
  AddFootprint(a, b, half);
  mSinceSafe += length;
  MoveTo(b);
}

std::pair<float, float> Course::DiscPit(float radius) {
  // Has to be a multiple of 8. With 32 the corners are 11.25 degrees apart, so every fourth one
  // from the start falls on 45, 135, 225 or 315 degrees and meets a corner of the square exactly.
  // Other counts would cut the corners off.
  constexpr int kRim = 32;  // corners of the hole's rim
  Piece& piece = NewPiece();
  // The piece is a square, as long as the track is wide. The hole's radius has to stay below half
  // of that: on a track 400 wide, a radius of 150 leaves 50 units of floor at the narrowest place.
  const float length = mWidth;
  const Frame a = Cursor();
  const Frame b = Advance(a, length, 0.0f);
  const float half = mWidth * 0.5f;
  const CoursePoint centre = Point(a, {length * 0.5f, 0.0f, 0.0f});
  WorldGroupModel& floor = Group(piece, "FLOOR", FloorMaterial());
  WorldGroupModel& sides = Group(piece, "SIDE (NOSHADOW)", SideMaterial());
  // The ring between the rim and the square's edge, as quads from each rim
  // corner out to the square's edge at the same angle.
  auto rimPoint = [&](int i, float up) {
    const float angle = 2.0f * kPi * static_cast<float>(i % kRim) / kRim;
    return CoursePoint{centre.x + radius * std::cos(angle), centre.y + up,
                       centre.z + radius * std::sin(angle)};
  };
  auto edgePoint = [&](int i) {
    const float angle = 2.0f * kPi * static_cast<float>(i % kRim) / kRim;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Stretches the direction until its larger component reaches the square's side. At 0 degrees
    // the scale is `half`, at 45 degrees about 1.41 times that. Rim and edge are laid out in world
    // axes, so the square lines up with the track at headings that are multiples of 90 degrees.
    const float scale = half / std::max(std::fabs(c), std::fabs(s));
    return CoursePoint{centre.x + scale * c, centre.y, centre.z + scale * s};
  };
  auto corner = [&](const CoursePoint& p) {
    return Corner{p, p.z - centre.z, p.x - centre.x, p.y};
  };
  // A point under the floor makes Face turn the whole ring upwards.
  const CoursePoint below{centre.x, centre.y - 100.0f, centre.z};
  for (int i = 0; i < kRim; ++i) {
    const Corner q0 = corner(rimPoint(i, 0.0f));
    const Corner q1 = corner(rimPoint(i + 1, 0.0f));
    const Corner q2 = corner(edgePoint(i + 1));
    const Corner q3 = corner(edgePoint(i));
    Face(mWorld, floor, q0, q1, q2, q3, below, FaceKind::kHorizontal, false, kTileSize);
    // The rim's wall, seen from inside the hole: its back lies outside the rim.
    const Corner d0 = corner(rimPoint(i, -kFloorThickness));
    const Corner d1 = corner(rimPoint(i + 1, -kFloorThickness));
    const CoursePoint rim = rimPoint(i, 0.0f);
    const CoursePoint behind{centre.x + (rim.x - centre.x) * 2.0f, centre.y - kFloorThickness * 0.5f,
                             centre.z + (rim.z - centre.z) * 2.0f};
    Face(mWorld, sides, q0, q1, d1, d0, behind, FaceKind::kLengthwise, false, kTileSize);
  }
  // The square's underside and outer faces are the usual slab's sides.
  WorldGroupModel& under = Group(piece, "UNDER (NOCOLLIDE) (NOSHADOW)", SideMaterial());
  AddSpan(under, under, a, b, -half, half, -kFloorThickness, -kFloorThickness + 1.0f,
          -kFloorThickness, -kFloorThickness + 1.0f, 0.0f, length, false);
  AddRails(piece, a, b, 0.0f, length);
  AddPillar(piece, a);
  AddFootprint(a, b, half);
  mSinceSafe += length;
  MoveTo(b);
  // Centre of the hole as seen from the cursor, which now stands at the far edge of the square.
  return {-length * 0.5f, 0.0f};
}

// Like AddBox, but takes a texture name, and an empty one selects the rail material. `bottom` and
// `top` are heights above the cursor.
void Course::AddBlock(const std::string& group, float along, float length, float across,
                      float width, float bottom, float top, const std::string& texture) {
  if (mPieces.empty()) NewPiece();
  WorldGroupModel& block =
      Group(mPieces.back(), group, texture.empty() ? RailMaterial() : Textured(texture));
  const Frame fa = Advance(Cursor(), along, 0.0f);
  const Frame fb = Advance(Cursor(), along + length, 0.0f);
  AddSpan(block, block, fa, fb, across - width * 0.5f, across + width * 0.5f, bottom, top, bottom,
          top, along, along + length, false);
}

// Does the same as AddSpot with `up` and `yaw` in the opposite order. Both are floats, so the
// compiler will not notice a mix-up between the two calls.
void Course::AddSpotAbove(const std::string& name, float along, float across, float up,
                          float yaw) {
  AddSpotAt(name, At(along, across, up), yaw);
}

// Adds a key beside the cursor without moving it, and without the distance check of AddLocusKey.
// The next regular key is compared with this one.
void Course::AddLocusPoint(float along, float across) {
  const CoursePoint p = At(along, across);
  VertexModel key;
  key.x = p.x;
  key.y = p.y;
  key.z = p.z;
  mLocus.keys.push_back(key);
}

// ---------------------------------------------------------------------------
// The whole world

WorldModel Course::Build() {
  // A missing goal is only reported, and the world is built all the same.
  if (!mHasGoal) std::fprintf(stderr, "datagen: a course was built without a goal\n");

  // The limit slabs, each under its piece and wider than it.
  Piece limits;
  {
    WorldGroupModel& limit = Group(limits, "E:LIMIT", MaterialModel::Colour(1, 0, 0, 0.5f));
    for (const Footprint& f : mFootprints) {
      Frame a = f.a;
      Frame b = f.b;
      // Both ends get the same height, so the slab is level: its top lies kLimitDepth under the
      // lowest end of the piece, and it is 40 thick. Sideways it extends beyond the piece by the
      // limit margin.
      a.y = b.y = f.lowestY - kLimitDepth;
      const float reach = f.halfWidth + kLimitMargin;
      AddSpan(limit, limit, a, b, -reach, reach, -40.0f, 0.0f, -40.0f, 0.0f, 0.0f, 1.0f, false);
    }
  }
  // The limit slabs had to be added before this point, since AddSpan writes through mWorld.
  // Whatever is placed on the course after this line does not reach the returned world.
  WorldModel world = std::move(mWorld);
  mWorld = WorldModel();

  // The tree: triggers first (see the header), then the drawn and solid pieces.
  auto chunked = [](std::vector<WorldNodeModel> leaves) {
    WorldNodeModel parent;
    // Bundles the leaves in their order along the course, so that neighbouring pieces share an
    // inner node. 14 leaves give nodes of 6, 6 and 2.
    for (size_t i = 0; i < leaves.size(); i += kPiecesPerChunk) {
      WorldNodeModel chunk;
      for (size_t k = i; k < std::min(leaves.size(), i + kPiecesPerChunk); ++k) {
        chunk.children.push_back(std::move(leaves[k]));
      }
      parent.children.push_back(std::move(chunk));
    }
    return parent;
  };
  std::vector<WorldNodeModel> triggerLeaves;
  std::vector<WorldNodeModel> solidLeaves;
  {
    WorldNodeModel leaf;
    // The limit slabs have a leaf of their own at the front of the trigger branch, since they
    // belong to no single piece.
    leaf.groups.assign(limits.triggers.begin(), limits.triggers.end());
    triggerLeaves.push_back(std::move(leaf));
  }
  for (Piece& piece : mPieces) {
    if (!piece.triggers.empty()) {
      WorldNodeModel leaf;
      leaf.groups.assign(piece.triggers.begin(), piece.triggers.end());
      triggerLeaves.push_back(std::move(leaf));
    }
    if (!piece.solids.empty()) {
      WorldNodeModel leaf;
      leaf.groups.assign(piece.solids.begin(), piece.solids.end());
      solidLeaves.push_back(std::move(leaf));
    }
  }
  world.root = WorldNodeModel();
  world.root.children.push_back(chunked(std::move(triggerLeaves)));
  world.root.children.push_back(chunked(std::move(solidLeaves)));

  world.paths.push_back(mLocus);
  for (int i = 0; i < 3; ++i) {
    world.fog[i] = mLook.fog[i];
    world.ambient[i] = mLook.ambient[i];
  }
  // A key light from high over the camera's side of the course, and a
  // weaker fill from the far side.
  AddLight(world, 1000.0f, 2000.0f, -700.0f, 0.85f, 0.85f, 0.85f);
  AddLight(world, -800.0f, 600.0f, 900.0f, 0.3f, 0.3f, 0.35f);
  // Comes after the tree is put together, so that the boxes cover all the groups.
  ComputeWorldBoxes(world);
  return world;
}

// ---------------------------------------------------------------------------
// Helpers of the courses

SpotModel SpotAt(const std::string& name, const CoursePoint& p, float yaw) {
  SpotModel spot;
  spot.name = name;
  spot.position[0] = p.x;
  spot.position[1] = p.y;
  spot.position[2] = p.z;
  spot.rotation[1] = yaw;
  return spot;
}

VertexModel PathKey(const CoursePoint& p) {
  VertexModel key;
  key.x = p.x;
  key.y = p.y;
  key.z = p.z;
  return key;
}

// A closed circle around a point given relative to the cursor, at the cursor's height. It is fixed
// in world coordinates once made, so it has to be built before the course moves on.
PathModel Loop(const Course& c, const std::string& name, float along, float across, float radius) {
  PathModel path;
  path.name = name;
  // About one key every 20 units, but at least 8 so that small circles stay round. A radius of 100
  // gives 31 divisions and 32 keys, because the modulo below repeats the first key at the end to
  // close the loop.
  const int keys = std::max(8, static_cast<int>(2.0f * kPi * radius / 20.0f));
  for (int i = 0; i <= keys; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i % keys) / static_cast<float>(keys);
    path.keys.push_back(PathKey(c.At(along + radius * std::sin(a), across + radius * std::cos(a))));
  }
  return path;
}

// Closes the ledges where a wide track meets a narrow one. Each block runs from the narrow floor's
// edge to the outer side of the wide track's rail: for 400 and 200 that is from 100 to 200 plus a
// rail's width. The blocks stand directly past the cursor, so call this at the joint.
void Shoulders(Course& c, float wide, float narrow) {
  const float reach = (wide - narrow) * 0.5f + Course::kRailWidth;
  const float centre = narrow * 0.5f + reach * 0.5f;
  for (float side : {-1.0f, 1.0f}) {
    c.AddBlock("RAIL (NOSHADOW)", 0.0f, Course::kRailWidth, side * centre, reach,
               -Course::kFloorThickness, Course::kRailHeight);
  }
}

// Spot and path share the number in their names and go into the caller's lists, not into the
// course. Both are computed right after SideBay, while the bay's centre still fits the cursor.
void BlockdawgBay(Course& c, std::vector<SpotModel>& spots, std::vector<PathModel>& paths,
                  int number, float length, bool right, float depth, float radius) {
  const auto bay = c.SideBay(length, right, depth);
  const std::string n = std::to_string(number);
  spots.push_back(SpotAt("BLOCKDAWG" + n, c.At(bay.first, bay.second)));
  // Shifts the circle 20 units towards the track: a bay centred at across 310 gets its circle at
  // 290, one at -310 at -290.
  const float outward = right ? -20.0f : 20.0f;
  paths.push_back(Loop(c, "DAWGPATH" + n, bay.first, bay.second + outward, radius));
}

void TarPitBay(Course& c) {
  const auto tar = c.SideBay(260.0f, false, 220.0f, "N:TARPIT", "brownbrick.png");
  c.AddSpot("SIGN-TARPIT", tar.first, tar.second + 60.0f);
  // Offsets from the bay's centre that stay within its floor, which is 260 long and 220 deep: the
  // outermost bubbles lie 80 back and 70 ahead.
  const float bubbleAlong[3] = {tar.first - 80.0f, tar.first, tar.first + 70.0f};
  const float bubbleAcross[3] = {tar.second - 40.0f, tar.second + 30.0f, tar.second - 10.0f};
  for (int i = 0; i < 3; ++i) {
    // The boxes are fully transparent cubes of 10 units that hover 15 above the tar. Each has a
    // numbered name and so a group of its own.
    c.AddBox("TarBubble" + std::to_string(i + 1) + " (NOCOLLIDE) (NOSHADOW)",
             MaterialModel::Colour(0.0f, 0.0f, 0.0f, 0.0f), bubbleAlong[i] - 5.0f, 10.0f,
             bubbleAcross[i], 10.0f, 15.0f, 25.0f);
  }
}

}  // namespace gen
