// The text export: the line reader, the key table's conversions and
// material rules, the stripifier's strips, and loading an export as a mesh.
#include "MeshFixture.h"

#include "engine/mesh/DrawBatch.h"
#include "engine/mesh/Material.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshData.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshTriangle.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/Stripifier.h"
#include "engine/mesh/SubsetMesh.h"
#include "engine/mesh/TextLineReader.h"
#include "engine/report/DebugLog.h"
#include "engine/util/Matrix.h"
#include "tools/gen/AseWriter.h"
#include "tests/support/LineCapture.h"

#include "platform/backend/Platform.h"
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

void Parse(const std::string& text, MeshData& data) {
  const std::vector<uint8_t> bytes = Bytes(text);
  ParseAse(bytes.data(), bytes.size(), &data, false);
}

TEST(TextLineReader, CollapsesControlBytesAndStopsAtAnEmptyLine) {
  const std::vector<uint8_t> bytes = Bytes("\ta  b\t\tc\r\n  x\r\n\r\nnever\r\n");
  TextLineReader reader(bytes.data(), bytes.size());
  EXPECT_STREQ(reader.ReadLine(true), "a b c");
  EXPECT_STREQ(reader.ReadLine(true), " x");  // a leading space is kept
  EXPECT_EQ(reader.ReadLine(true), nullptr);  // the empty line
}

TEST(AseExport, KeysConvertAxesTextureAndCornerOrder) {
  MeshData data(nullptr);
  Parse(
      "*MATERIAL_COUNT 1\r\n"
      "*MATERIAL 0 {\r\n"
      "\t*MATERIAL_DIFFUSE 0.2 0.4 0.6\r\n"
      "\t*MATERIAL_DIFFUSE 0.9 0.9 0.9\r\n"
      "\t*MATERIAL_SHINE 0.5\r\n"
      "\t*MATERIAL_TRANSPARENCY 0.25\r\n"
      "}\r\n"
      "*GEOMOBJECT {\r\n"
      "\t*NODE_NAME \"Thing\"\r\n"
      "\t*TM_POS 1 2 3\r\n"
      "\t*MESH_NUMVERTEX 3\r\n"
      "\t*MESH_VERTEX 0 1 2 3\r\n"
      "\t*MESH_VERTEX 1 4 5 6\r\n"
      "\t*MESH_VERTEX 2 7 8 9\r\n"
      "\t*MESH_NUMFACES 1\r\n"
      "\t*MESH_FACE 0: A: 0 B: 1 C: 2 AB: 1\r\n"
      "\t*MESH_NUMTVERTEX 3\r\n"
      "\t*MESH_TVERT 0 0.0 0.25 0\r\n"
      "\t*MESH_TVERT 1 0.5 0.5 0\r\n"
      "\t*MESH_TVERT 2 1.0 1.0 0\r\n"
      "\t*MESH_TFACE 0 0 1 2\r\n"
      "\t*MESH_FACENORMAL 0 0 0 2\r\n"
      "\t\t*MESH_VERTEXNORMAL 0 1 0 0\r\n"
      "\t\t*MESH_VERTEXNORMAL 1 0 1 0\r\n"
      "\t\t*MESH_VERTEXNORMAL 2 0 0 1\r\n"
      "\t*MESH_FACE 7: A: 0 B: 1 C: 9\r\n"
      "}\r\n"
      "*MATERIAL_REF 0\r\n",
      data);
  const Material* m = data.MaterialAt(0);
  ASSERT_NE(m, nullptr);
  EXPECT_FLOAT_EQ(m->mDiffuse.g, 0.4f);  // the second diffuse line is ignored
  EXPECT_FLOAT_EQ(m->mDiffuse.a, 0.75f);
  EXPECT_TRUE(m->mTranslucent);
  EXPECT_FLOAT_EQ(m->mPower, 50.0f);

  ASSERT_EQ(data.GroupCount(), 1);
  MeshGroup* group = data.Group(0);
  EXPECT_FALSE(group->HasName());
  EXPECT_FALSE(group->mInStrips);
  EXPECT_EQ(group->mPosition[1], 3.0f);
  ASSERT_EQ(group->TriangleRecordCount(), 1);  // the face naming vertex 9 is skipped
  const MeshTriangle& t = *group->Triangle(0);
  struct Corner {
    float x, y, z, u, v, nx, ny, nz;
  };
  // Corners A, C, B with y and z exchanged and v flipped; the vertex
  // normals go to corners 0, 2, 1.
  const Corner expected[3] = {{1, 3, 2, 0.0f, 0.75f, 1, 0, 0},
                              {7, 9, 8, 1.0f, 0.0f, 0, 1, 0},
                              {4, 6, 5, 0.5f, 0.5f, 0, 0, 1}};
  for (int c = 0; c < 3; ++c) {
    const LitVertex& v = t.mCorners[c];
    const Corner& e = expected[c];
    EXPECT_EQ(v.x, e.x) << c;
    EXPECT_EQ(v.y, e.y) << c;
    EXPECT_EQ(v.z, e.z) << c;
    EXPECT_FLOAT_EQ(v.u, e.u) << c;
    EXPECT_FLOAT_EQ(v.v, e.v) << c;
    EXPECT_FLOAT_EQ(v.nx, e.nx) << c;
    EXPECT_FLOAT_EQ(v.ny, e.ny) << c;
    EXPECT_FLOAT_EQ(v.nz, e.nz) << c;
  }
  EXPECT_EQ(data.mBox.mMax.y, 9.0f);
}

TEST(AseExport, BlankLineOrLineFeedsAloneEndTheReading) {
  MeshData blank(nullptr);
  Parse("*GEOMOBJECT {\r\n}\r\n\r\n*GEOMOBJECT {\r\n}\r\n", blank);
  EXPECT_EQ(blank.GroupCount(), 1);
  MeshData lineFeeds(nullptr);
  Parse("*GEOMOBJECT {\n}\n*GEOMOBJECT {\n}\n", lineFeeds);  // one long line
  EXPECT_EQ(lineFeeds.GroupCount(), 1);
  MeshData tabLine(nullptr);
  Parse("*GEOMOBJECT {\r\n\t\t\r\n*GEOMOBJECT {\r\n", tabLine);
  EXPECT_EQ(tabLine.GroupCount(), 1);
}

// ---------------------------------------------------------------------------

LitVertex P(float x, float z) {
  LitVertex v{};
  v.x = x;
  v.z = z;
  return v;
}

MeshTriangle Face(const LitVertex& a, const LitVertex& b, const LitVertex& c) {
  MeshTriangle t;
  t.mCorners[0] = a;
  t.mCorners[1] = b;
  t.mCorners[2] = c;
  return t;
}

struct StripResult {
  int32_t built;
  std::vector<std::vector<float>> stripXs;  // x of each strip vertex
};

StripResult Stripify(const std::vector<MeshTriangle>& faces) {
  Stripifier s(static_cast<int32_t>(faces.size()));
  for (const MeshTriangle& f : faces) {
    for (const LitVertex& v : f.mCorners) s.AddVertex(v);
  }
  for (const MeshTriangle& f : faces) s.AddFace(f);
  StripResult result{s.BuildStrips(), {}};
  for (int i = 0; i < s.mStrips.Count(); ++i) {
    auto* batch = static_cast<DrawBatch*>(s.mStrips.At(i));
    std::vector<float> xs;
    for (int k = 0; k < batch->mTriangleCount + 2; ++k) xs.push_back(batch->Vertices()[k].x);
    result.stripXs.push_back(xs);
    delete batch;
  }
  return result;
}

TEST(Stripifier, BuildsStripsThatKeepEachFacesWinding) {
  // Vertices named by their x: 0..4; faces wound alike.
  const LitVertex v0 = P(0, 0), v1 = P(1, 0), v2 = P(2, 0), v3 = P(3, 0), v4 = P(4, 0);
  const MeshTriangle a = Face(v0, v1, v2), b = Face(v1, v3, v2), c = Face(v2, v3, v4);
  struct Case {
    const char* name;
    std::vector<MeshTriangle> faces;
    std::vector<std::vector<float>> strips;
  };
  const Case cases[] = {
      {"no faces", {}, {}},
      {"one face keeps its corner order", {a}, {{0, 1, 2}}},
      {"two faces make one strip", {a, b}, {{3, 2, 1, 0}}},
      // The chain A-B-C: B and A, with C's vertex dropped by the parity
      // rule, then C alone.
      {"chain of three", {a, b, c}, {{3, 2, 1, 0}, {2, 3, 4}}},
  };
  for (const Case& test : cases) {
    const StripResult result = Stripify(test.faces);
    EXPECT_EQ(result.built, static_cast<int32_t>(test.strips.size())) << test.name;
    EXPECT_EQ(result.stripXs, test.strips) << test.name;
  }
  // Every triangle of a strip has the winding of its own face: the strip
  // (3, 2, 1, 0) yields (3, 2, 1), a turn of b, and (2, 0, 1), a turn of a.
}

TEST(Stripifier, AnEdgeSharedByTooManyFacesFails) {
  const LitVertex a = P(0, 0), b = P(1, 0);
  std::vector<MeshTriangle> fan;
  for (int i = 0; i < 5; ++i) {
    const LitVertex tip = P(0.5f, static_cast<float>(i + 1));
    fan.push_back(i % 2 == 0 ? Face(a, b, tip) : Face(b, a, tip));
  }
  EXPECT_EQ(Stripify(fan).built, -1);
}

// A face with two identical corners that starts a strip while its real
// neighbour is unused cannot be given a winding. The fixture: a
// tetrahedron missing one face, each open edge closed by such a face, so
// that every face has three neighbours and the first face (a degenerate
// one) starts the strip.
TEST(Stripifier, AStartFaceWithTwoEqualCornersFailsTheWindingTest) {
  const LitVertex p = P(0, 0), q = P(1, 0), r = P(0, 1), t = P(1, 1);
  // The degenerate faces come first: each then meets its own edge in both
  // directions (two neighbour entries) before the real face shares it.
  const std::vector<MeshTriangle> faces = {Face(p, p, q), Face(q, q, t), Face(t, t, p),
                                           Face(p, q, r), Face(p, r, t), Face(q, t, r)};
  std::vector<std::string> lines;
  DebugLog log(std::make_unique<LineCapture>(&lines, LineCapture::Empty::kDrop));
  plat::Platform platform(plat::PlatformKind::Recording);  // records the box
  EXPECT_EQ(Stripify(faces).built, -1);
  // Vertices are numbered in the order they were added: p 0, q 1.
  const std::vector<std::string> expected = {"WINDING FACTS", "Strip[0] = 1 0 1 ?? 0 0 1"};
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()), expected);
  ASSERT_EQ(plat::RecordedMessageBoxes().size(), 1u);
  EXPECT_EQ(plat::RecordedMessageBoxes()[0].caption, "Severe Error");
  EXPECT_EQ(plat::RecordedMessageBoxes()[0].text, "Could not determine WINDING");
}

// An export of two objects: a quad that stripifies, and a fan of five faces
// round one edge that cannot.
gen::AseModel QuadAndFan() {
  gen::AseModel model;
  model.materials.resize(1);
  gen::AseObject quad;
  quad.vertices = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  quad.tverts = {{0, 0}};
  quad.faces.resize(2);
  quad.faces[0].a = 0, quad.faces[0].b = 1, quad.faces[0].c = 2;
  quad.faces[1].a = 0, quad.faces[1].b = 2, quad.faces[1].c = 3;
  gen::AseObject fan;
  fan.vertices = {{0, 0, 0}, {10, 0, 0}};
  fan.tverts = {{0, 0}};
  for (int i = 0; i < 5; ++i) {
    fan.vertices.push_back({5, 0, static_cast<float>(i + 1)});
    gen::AseFace face;
    face.a = i % 2 == 0 ? 0 : 1;
    face.b = i % 2 == 0 ? 1 : 0;
    face.c = i + 2;
    fan.faces.push_back(face);
  }
  model.objects = {quad, fan};
  return model;
}

TEST(AseExport, OptimisedLoadStripifiesAndKeepsFailedGroupsInTriangles) {
  meshtest::Rig rig;
  gen::DataTree tree = meshtest::FreshTree("ase");
  ASSERT_TRUE(gen::WriteAseFile(tree, "Model", QuadAndFan()));
  Mesh mesh(rig.graphics.get());
  ASSERT_TRUE(mesh.Load(meshtest::GamePath("ase", "Model").c_str(), true));
  EXPECT_TRUE(mesh.mFromText);
  ASSERT_EQ(mesh.mData->GroupCount(), 2);
  MeshGroup* quad = mesh.mData->Group(0);
  MeshGroup* fan = mesh.mData->Group(1);
  EXPECT_TRUE(quad->mInStrips);
  EXPECT_EQ(quad->TriangleRecordCount(), 0);
  ASSERT_EQ(quad->BatchCount(), 1);
  EXPECT_EQ(quad->Batch(0)->mTriangleCount, 2);
  // The quad's own mesh is built from its strip's own vertices, as no
  // shared array exists while a group is still in triangles.
  ASSERT_NE(quad->mOptimisedMesh, nullptr);
  EXPECT_EQ(quad->mOptimisedMesh->SubsetFaceCount(0), 2u);
  EXPECT_FALSE(fan->mInStrips);
  EXPECT_EQ(fan->TriangleRecordCount(), 5);
  EXPECT_FALSE(mesh.mData->mSharedBufferFlag);
  ASSERT_EQ(plat::RecordedMessageBoxes().size(), 1u);
  EXPECT_EQ(plat::RecordedMessageBoxes()[0].caption, "Mesh");
  EXPECT_EQ(plat::RecordedMessageBoxes()[0].text, "Optimize requested, but failed!\n\n5 faces");

  // Without a shared buffer the quad is drawn from its strip's own vertices
  // and the fan triangle by triangle.
  rig.device->ClearLog();
  Matrix identity;
  mesh.DrawGroupsAt(&identity, nullptr);
  EXPECT_EQ(rig.device->Count(plat::RecordedCall::DrawUP), 6u);

  // Untextured groups turn blending off once: one counted change, however
  // many groups follow.
  int32_t before = rig.graphics->mStateChanges;
  mesh.DrawGroupsAt(&identity, nullptr);
  const int32_t steady = rig.graphics->mStateChanges - before;
  rig.graphics->SetAlphaBlend(true);
  before = rig.graphics->mStateChanges;
  mesh.DrawGroupsAt(&identity, nullptr);
  EXPECT_FALSE(rig.graphics->mAlphaBlend);
  EXPECT_EQ(rig.graphics->mStateChanges - before, steady + 1);
}

}  // namespace
