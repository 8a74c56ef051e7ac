/*
 * Checks the engine's math helpers against results worked out by hand. Matrices are mostly judged
 * by where they send a point, not by their elements, so a test builds a matrix, runs a point
 * through it and compares the components within a tolerance. Many tests are tables of cases in
 * which SCOPED_TRACE names the failing row. The geometry tests hand over triangles either as plain
 * points or as mesh vertices, whose size has to match the engine's stride.
 */
#include "engine/util/AngleMath.h"
#include "engine/util/BoundingBox.h"
#include "engine/util/Color.h"
#include "engine/util/Geometry.h"
#include "engine/util/Matrix.h"
#include "engine/util/MatrixMath.h"
#include "engine/util/Vec3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// An absolute margin. Near 10, neighbouring floats lie about 1e-6 apart, so this leaves roughly
// ten steps of rounding; much larger expected values would need a wider one.
constexpr float kTolerance = 1e-5f;

Vec3 Through(const Vec3& p, const Matrix& m) {
  Vec3 out;
  Vec3Transform(out, p, m);
  return out;
}

// Uses EXPECT, so one bad component does not hide the others. A failure is reported at these
// lines, which is why looping callers set a trace first.
void ExpectNear(const Vec3& actual, const Vec3& expect) {
  EXPECT_NEAR(actual.x, expect.x, kTolerance);
  EXPECT_NEAR(actual.y, expect.y, kTolerance);
  EXPECT_NEAR(actual.z, expect.z, kTolerance);
}

// A 32-byte-stride vertex as the meshes lay it out: position first.
struct Vertex {
  float position[3];
  // Fills the vertex up to the stride; the test triangles leave it zero with {}.
  float rest[5];
};
// Vertex arrays go straight to the triangle functions, so the size must equal the mesh stride: 3 +
// 5 floats of 4 bytes make 32.
static_assert(sizeof(Vertex) == kMeshVertexStrideBytes);

}  // namespace

// Builders multiply from the right in the order written (row vectors), and
// the rotations follow the left-handed convention: RotateY(90) turns +z to
// +x, matching heading 90.
TEST(Matrix, BuildOrderAndRotations) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*build)(Matrix&);
    Vec3 point;
    Vec3 expect;
  };
  // Worked example for "scale, rotate, then place": (0, 0, 1) scales to (0, 0, 2), turns to (2, 0,
  // 0) and moves to (7, 0, 0). Any other order would end elsewhere, so the rows pin the order as
  // well as the single steps.
  const Case cases[] = {
      {"new matrix is identity", [](Matrix&) {}, {1, 2, 3}, {1, 2, 3}},
      {"rotate Y turns +z to +x", [](Matrix& m) { m.RotateY(90); }, {0, 0, 1}, {1, 0, 0}},
      {"rotate X turns +y to +z", [](Matrix& m) { m.RotateX(90); }, {0, 1, 0}, {0, 0, 1}},
      {"rotate Z turns +x to +y", [](Matrix& m) { m.RotateZ(90); }, {1, 0, 0}, {0, 1, 0}},
      {"translate then rotate moves first", [](Matrix& m) { m.Translate(1, 0, 0); m.RotateY(90); },
       {0, 0, 0}, {0, 0, -1}},
      {"scale, rotate, then place", [](Matrix& m) { m.Scale(2); m.RotateY(90); m.Translate(5, 0, 0); },
       {0, 0, 1}, {7, 0, 0}},
      {"non-uniform scale", [](Matrix& m) { m.Scale(1, 2, 3); }, {1, 1, 1}, {1, 2, 3}},
      {"pre-multiply applies first", [](Matrix& m) {
         // The rotation is already in m when t is put in front: the origin moves to (1, 0, 0) and
         // then turns to (0, 0, -1). Multiplied from the right instead, it would stop at (1, 0,
         // 0).
         m.RotateY(90);
         Matrix t;
         t.Translate(1, 0, 0);
         m.PreMultiply(t);
       }, {0, 0, 0}, {0, 0, -1}},
      {"pre-multiply raw", [](Matrix& m) {
         m.RotateY(90);
         // The same translation as in the row above, written row by row: with row vectors the
         // offset sits in the last row, elements 12 to 14.
         const float raw[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1};
         m.PreMultiplyRaw(raw);
       }, {0, 0, 0}, {0, 0, -1}},
      {"identity resets", [](Matrix& m) { m.Translate(4, 4, 4); m.Identity(); }, {1, 0, 0}, {1, 0, 0}},
      {"look along -z keeps the axes", [](Matrix& m) { m.LookAlong(0, 0, -1); }, {0, 1, 1}, {0, 1, 1}},
      {"look along turns local +z to -d", [](Matrix& m) { m.LookAlong(-1, 0, 0); }, {0, 0, 1}, {1, 0, 0}},
      {"look along keeps local +y up", [](Matrix& m) { m.LookAlong(-1, 0, 0); }, {0, 1, 0}, {0, 1, 0}},
      {"look along a zero direction changes nothing", [](Matrix& m) { m.Translate(1, 2, 3); m.LookAlong(0, 0, 0); },
       {0, 0, 0}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new matrix for each row, because the builders add to what is already there.
    Matrix m;
    c.build(m);
    ExpectNear(Through(c.point, m), c.expect);
  }
}

// Straight up or down has no horizontal axis to keep; the result must still
// be a rotation that points local +z along -d.
TEST(Matrix, LookAlongVerticalStaysARotation) {
  for (float dy : {1.0f, -1.0f}) {
    Matrix m;
    m.LookAlong(0, dy, 0);
    ExpectNear(Through({0, 0, 1}, m), {0, -dy, 0});
    // If the horizontal axis collapsed to zero, the +z check above could still pass; the length of
    // the turned x axis would show it.
    Vec3 x;
    Vec3RotateByMatrix(x, Vec3(1, 0, 0), m);
    EXPECT_NEAR(Vec3Length(x), 1.0f, kTolerance);
  }
}

// The axis rotation agrees with the three fixed ones on their axes, leaves
// points on its axis where they are, and a zero axis turns nothing.
TEST(Matrix, RotateAxisMatchesTheFixedRotations) {
  struct AxisCase {
    const char* name;
    Vec3 axis;
    void (Matrix::*fixed)(float);
  };
  // The axes have lengths 2, 3 and 0.5, so agreement also shows that the caller need not normalize
  // the axis.
  const AxisCase cases[] = {
      {"x", {2, 0, 0}, &Matrix::RotateX},
      {"y", {0, 3, 0}, &Matrix::RotateY},
      {"z", {0, 0, 0.5f}, &Matrix::RotateZ},
  };
  // Three different non-zero components, so a swapped axis or a wrong sign changes the result.
  const Vec3 probe(0.3f, -1.2f, 2.5f);
  for (const AxisCase& c : cases) {
    SCOPED_TRACE(c.name);
    Matrix byAxis;
    byAxis.RotateAxis(c.axis, 37.0f);
    Matrix fixed;
    (fixed.*c.fixed)(37.0f);
    ExpectNear(Through(probe, byAxis), Through(probe, fixed));
  }
  Matrix diagonal;
  // A third of a turn about the diagonal cycles the axes, x to y to z, which also fixes the
  // direction of rotation.
  diagonal.RotateAxis({1, 1, 1}, 120.0f);
  ExpectNear(Through({1, 1, 1}, diagonal), {1, 1, 1});
  ExpectNear(Through({1, 0, 0}, diagonal), {0, 1, 0});
  Matrix none;
  none.RotateAxis({0, 0, 0}, 90.0f);
  ExpectNear(Through(probe, none), probe);
}

TEST(Matrix, FlattenProjectsOntoTheGround) {
  Matrix m;
  m.Flatten();
  // The point light sits at (0, -1, 0); the ray through (2, 3, 4) meets
  // y = 0 at a quarter of the way, (0.5, 0, 1).
  const float p[4] = {2, 3, 4, 1};
  float out[4] = {};
  // Multiplied out by hand because the fourth component is needed: a projection gives the point
  // only after division by it.
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) out[col] += p[row] * m.At(row, col);
  }
  ASSERT_NE(out[3], 0.0f);
  EXPECT_NEAR(out[0] / out[3], 0.5f, kTolerance);
  EXPECT_NEAR(out[1] / out[3], 0.0f, kTolerance);
  EXPECT_NEAR(out[2] / out[3], 1.0f, kTolerance);
}

TEST(MatrixMath, InverseAndViewMatrices) {
  Matrix m;
  m.Scale(2, 3, 4);
  m.RotateX(30);
  m.RotateY(-70);
  m.Translate(5, -6, 7);
  Matrix inverse;
  ASSERT_TRUE(MatrixInverse(inverse, m));
  Matrix product;
  MatrixMultiply(product, m, inverse);
  // Elements 0, 5, 10 and 15 are the diagonal, hence k % 5.
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(product.mData[k], (k % 5 == 0) ? 1.0f : 0.0f, 1e-5f);

  Matrix singular;
  // Flattening y makes the determinant zero. The inverse must then report failure and leave its
  // output alone, here still the identity.
  singular.Scale(1, 0, 1);
  Matrix untouched;
  EXPECT_FALSE(MatrixInverse(untouched, singular));
  EXPECT_EQ(untouched.At(1, 1), 1.0f);

  // A view from (0, 0, -10) toward the origin puts the origin 10 ahead.
  Matrix view;
  MatrixLookAtLH(view, Vec3(0, 0, -10), Vec3(0, 0, 0), Vec3(0, 1, 0));
  ExpectNear(Through({0, 0, 0}, view), {0, 0, 10});
  // One unit to the right of the eye and level with it, so the depth is 0.
  ExpectNear(Through({1, 0, -10}, view), {1, 0, 0});
}

TEST(Vec3, Operations) {
  Vec3 zero;
  // A zero vector has no direction; it must stay zero rather than be divided by its length.
  Vec3Normalize(zero);
  ExpectNear(zero, {0, 0, 0});
  Vec3SetLength(zero, 5);
  ExpectNear(zero, {0, 0, 0});
  EXPECT_EQ(Vec3Length(zero), 0.0f);

  Vec3 v(3, 0, 4);
  EXPECT_FLOAT_EQ(Vec3Length(v), 5.0f);
  Vec3SetLength(v, 10);
  ExpectNear(v, {6, 0, 8});
  Vec3Normalize(v);
  ExpectNear(v, {0.6f, 0, 0.8f});
  EXPECT_FLOAT_EQ(Vec3Distance(Vec3(1, 1, 1), Vec3(1, 4, 5)), 5.0f);

  // The destination may be an input.
  Vec3 a(1, 2, 3);
  Vec3Add(a, a, a);
  ExpectNear(a, {2, 4, 6});
  Vec3Subtract(a, a, Vec3(1, 1, 1));
  Vec3Negate(a, a);
  ExpectNear(a, {-1, -3, -5});

  Matrix m;
  m.RotateY(90);
  m.Translate(10, 0, 0);
  Vec3 d(0, 0, 1);
  // Rotation alone ignores the matrix's translation; the full transform below adds it, giving 1 +
  // 10 = 11.
  Vec3RotateByMatrix(d, m);
  ExpectNear(d, {1, 0, 0});
  Vec3 p(0, 0, 1);
  Vec3Transform(p, m);
  ExpectNear(p, {11, 0, 0});
}

// Channels pack as ARGB; out-of-range channels saturate rather than wrap.
TEST(Color, ToArgb) {
  struct Case {
    const char* name;
    Color color;
    uint32_t expect;
  };
  // Channels scale by 255 and drop the fraction: 0.5 gives 127.5, so 0x7F. 1.004 gives 256.02,
  // which would wrap to 0 if only the low eight bits were kept.
  const Case cases[] = {
      {"in range, truncated", Color(1.0f, 0.5f, 0.0f, 1.0f), 0xFFFF7F00u},
      {"new colour: black, alpha 255 saturates", Color(), 0xFF000000u},
      {"slightly over one", Color(1.004f, 0, 0, 1), 0xFFFF0000u},
      {"negative is zero", Color(-0.5f, 0, 0.25f, 0), 0x0000003Fu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.color.ToArgb(), c.expect);
  }
}

TEST(AngleMath, HeadingsAndTurns) {
  const AngleMath& angles = AngleMath::Global();
  struct Heading {
    float s, t;
    float expect;
  };
  // Heading 0 points to -t and grows through +s at 90. Identical points have no direction and
  // yield 270.
  const Heading headings[] = {
      {0, -5, 0}, {5, 0, 90}, {0, 5, 180}, {-5, 0, 270}, {0, 0, 270},
      {5, -5, 45}, {-5, -5, 315}, {5, 5, 135}, {-5, 5, 225},
  };
  for (const Heading& h : headings) {
    SCOPED_TRACE(testing::Message() << "to (" << h.s << ", " << h.t << ")");
    EXPECT_NEAR(angles.HeadingDegrees(0, 0, h.s, h.t), h.expect, 1e-4f);
  }
  EXPECT_NEAR(angles.HeadingDegrees(10, 10, 15, 10), 90.0f, 1e-4f);

  struct Turn {
    int from, to, expect;
  };
  // The sign follows the shorter way round: from 350 to 10 is +20, not -340. A half turn and equal
  // angles both give 1, while the target 400 gives 0.
  const Turn turns[] = {
      {350, 10, 1}, {10, 350, -1}, {0, 180, 1}, {5, 5, 1}, {5, 400, 0}, {90, 45, -1}, {359, 0, 1},
  };
  for (const Turn& t : turns) {
    SCOPED_TRACE(testing::Message() << t.from << " to " << t.to);
    EXPECT_EQ(angles.TurnDirection(t.from, t.to), t.expect);
  }
}

TEST(Geometry, DistancesAndLines) {
  // An integer estimate that runs low: 96 for 100, and 135 for about 141.
  EXPECT_EQ(FastDistance(0, 0, 100, 0), 96);
  EXPECT_EQ(FastDistance(0, 0, 100, 100), 135);
  EXPECT_EQ(FastDistance(100, 100, 0, 0), 135);

  // The line is infinite: no clamping to the segment.
  ExpectNear(ClosestPointOnLine(Vec3(5, 3, 0), Vec3(0, 0, 0), Vec3(1, 0, 0)), {5, 0, 0});
  ExpectNear(ClosestPointOnLine(Vec3(-4, 1, 1), Vec3(0, 0, 0), Vec3(2, 0, 0)), {-4, 0, 0});
  // Two equal points define no line, so the point itself comes back.
  ExpectNear(ClosestPointOnLine(Vec3(7, 7, 7), Vec3(1, 2, 3), Vec3(1, 2, 3)), {1, 2, 3});

  BoundingBox box;
  // The first point has to set both corners: a box that started at the origin would keep 0 as its
  // lowest y instead of 5.
  box.Add(1, 5, -2);
  box.Add(-3, 6, 0);
  ExpectNear(box.mMin, {-3, 5, -2});
  ExpectNear(box.mMax, {1, 6, 0});
}

TEST(Geometry, PointInTriangle2D) {
  const Vertex tri[3] = {{{0, 0, 0}, {}}, {{4, 0, 0}, {}}, {{0, 4, 0}, {}}};
  struct Case {
    const char* name;
    float s, t;
    bool expect;
  };
  // Only points strictly inside count. The long edge is s + t = 4, so (2, 2) lies on it and is
  // rejected.
  const Case cases[] = {
      {"inside", 1, 1, true},  {"outside", 3, 3, false}, {"on an edge", 2, 0, false},
      {"on a corner", 0, 0, false}, {"on the long edge", 2, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PointInTriangle2D(tri, c.s, c.t), c.expect);
  }
}

TEST(Geometry, TriangleIntersectsBox) {
  const BoundingBox box(Vec3(0, 0, 0), Vec3(10, 10, 10));
  struct Case {
    const char* name;
    Vertex tri[3];
    bool expect;
  };
  // The margin widens the box to -1..11, so x = -0.9 still counts and x = 12 does not. The slicing
  // triangle has no corner in the box, so testing corners alone would miss it.
  const Case cases[] = {
      {"inside", {{{1, 1, 1}, {}}, {{2, 1, 1}, {}}, {{1, 2, 1}, {}}}, true},
      {"within the 1-unit margin outside", {{{-0.9f, 1, 1}, {}}, {{-0.5f, 2, 1}, {}}, {{-0.9f, 1, 3}, {}}}, true},
      {"wholly beyond one side", {{{12, 1, 1}, {}}, {{13, 1, 1}, {}}, {{12, 2, 1}, {}}}, false},
      {"large triangle slicing through", {{{-50, 5, -50}, {}}, {{50, 5, -50}, {}}, {{0, 5, 100}, {}}}, true},
      {"overlapping boxes but passing by a corner",
       {{{-5, -5, 20}, {}}, {{20, -5, -5}, {}}, {{20, -4, -5}, {}}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TriangleIntersectsBox(c.tri, box), c.expect);
  }
}

TEST(Geometry, TrianglesCross) {
  const Vec3 flat[3] = {{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}};
  const Vec3 piercing[3] = {{0, -1, 0}, {0, 1, 0}, {0, 1, 0.5f}};
  const Vec3 parallel[3] = {{-1, 2, -1}, {1, 2, -1}, {0, 2, 1}};
  // Conservative: this one lies wholly above, but an edge of the flat
  // triangle crosses its plane (x = 0).
  const Vec3 uprightAbove[3] = {{0, 1, 0}, {0, 2, 0}, {0, 2, 0.5f}};
  EXPECT_TRUE(TrianglesCross(flat, piercing));
  EXPECT_FALSE(TrianglesCross(flat, parallel));
  EXPECT_TRUE(TrianglesCross(flat, uprightAbove));
  // The quad's corners go row by row, not around its outline.
  EXPECT_TRUE(TriangleCrossesQuad(Vec3(-1, 0, -1), Vec3(1, 0, -1), Vec3(-1, 0, 1), Vec3(1, 0, 1), piercing));
}
