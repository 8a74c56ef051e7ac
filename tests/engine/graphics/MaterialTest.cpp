// Materials: copying, tinting, and the material record's two reading rules.
#include "engine/mesh/Material.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Builds material records in memory and feeds them to MaterialRecord::Read, then turns the result
// into a Material through ToMaterial. Put appends raw bytes and Record lays the fields out in the
// order Read consumes them, so a layout change must be made in both places. The world and mesh
// file kinds share one layout but judge the reflect and has-texture integers differently. The
// first test needs no record and checks only CopyFrom and Tinted.
template <typename T>
void Put(std::vector<uint8_t>& out, T v) {
  uint8_t b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));
  out.insert(out.end(), b, b + sizeof(T));
}

// A record: colours, power, reflect and has-texture; a name when given.
std::vector<uint8_t> Record(float diffuseAlpha, int32_t reflect, int32_t hasTexture, const char* name) {
  std::vector<uint8_t> out;
  for (int colour = 0; colour < 4; ++colour) {
    // Colour n holds 0.25 * (n + 1) in its channels, so ambient (0) reads 0.25 and diffuse (1)
    // reads 0.5, and a swapped order shows up. Only the diffuse alpha comes from the caller.
    for (int c = 0; c < 4; ++c) Put<float>(out, colour == 1 && c == 3 ? diffuseAlpha : 0.25f * (colour + 1));
  }
  Put<float>(out, 12.0f);
  Put<int32_t>(out, reflect);
  Put<int32_t>(out, hasTexture);
  if (name) {
    // The stored length counts the terminating zero: "wood.png" is written as 9, followed by 9
    // bytes.
    Put<int32_t>(out, static_cast<int32_t>(std::strlen(name) + 1));
    out.insert(out.end(), name, name + std::strlen(name) + 1);
  }
  return out;
}

TEST(MaterialValue, CopyLeavesThePowerAndTintSetsTranslucency) {
  Material source;
  source.mDiffuse = Color(1, 1, 1, 1);
  source.mPower = 40.0f;
  source.mReflect = true;
  Material copy;
  copy.mPower = 3.0f;
  copy.CopyFrom(source);
  EXPECT_EQ(copy.mPower, 3.0f);
  EXPECT_TRUE(copy.mReflect);
  EXPECT_EQ(copy.mDiffuse.a, 1.0f);

  struct Case { const char* name; float alpha, tintAlpha; bool translucent; };
  for (const Case& c : {Case{"opaque by half", 1.0f, 0.5f, true}, Case{"half by two", 0.5f, 2.0f, false}}) {
    Material m;
    m.mDiffuse = Color(1, 0.5f, 1, c.alpha);
    // Starts with the opposite of the expected flag, so Tinted has to work it out from the product
    // of the alphas: 1.0 * 0.5 = 0.5 is translucent, 0.5 * 2.0 = 1.0 is not.
    m.mTranslucent = !c.translucent;
    m.mPower = 7.0f;
    const auto tinted = m.Tinted(Color(0.5f, 1, 1, c.tintAlpha));
    EXPECT_EQ(tinted->mTranslucent, c.translucent) << c.name;
    EXPECT_EQ(tinted->mDiffuse.r, 0.5f) << c.name;
    // Unlike CopyFrom, Tinted carries the power over.
    EXPECT_EQ(tinted->mPower, 7.0f) << c.name;
  }
}

TEST(MaterialRecordRules, ReflectAndTextureByFileKind) {
  struct Case {
    const char* name;
    MaterialFileKind kind;
    int32_t reflect, hasTexture;
    bool nameStored;
    bool expectReflect, expectFollows;
  };
  const Case cases[] = {
      {"world: reflect 2 counts", MaterialFileKind::kWorld, 2, 0, false, true, false},
      {"mesh: reflect 2 does not", MaterialFileKind::kMesh, 2, 0, false, false, false},
      {"mesh: has-texture 2 reads a name", MaterialFileKind::kMesh, 0, 2, true, false, true},
      {"world: has-texture 2 has no name", MaterialFileKind::kWorld, 1, 2, false, true, false},
      {"world: has-texture 1 reads a name", MaterialFileKind::kWorld, 0, 1, true, false, true},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes = Record(0.5f, c.reflect, c.hasTexture, c.nameStored ? "wood.png" : nullptr);
    MaterialRecord r;
    size_t offset = 0;
    ASSERT_TRUE(r.Read(bytes.data(), bytes.size(), &offset, c.kind)) << c.name;
    // Proves that the name was consumed exactly when stored. In the world case with has-texture 2
    // the record ends after 76 bytes, so trying to read a length would fail.
    EXPECT_EQ(offset, bytes.size()) << c.name;
    EXPECT_EQ(r.textureFollows, c.expectFollows) << c.name;
    EXPECT_EQ(r.textureName, c.expectFollows ? "wood.png" : "") << c.name;
    Material m;
    r.ToMaterial(&m, c.kind, nullptr);
    EXPECT_EQ(m.mReflect, c.expectReflect) << c.name;
    EXPECT_TRUE(m.mTranslucent) << c.name;
    EXPECT_EQ(m.mAmbient.r, 0.25f) << "the file's ambient is the material's ambient";
    EXPECT_EQ(m.mDiffuse.r, 0.5f);
    EXPECT_EQ(m.mPower, 12.0f);
  }
}

TEST(MaterialRecordRules, TruncatedRecordsAreRefused) {
  const std::vector<uint8_t> full = Record(1.0f, 0, 1, "stone.png");
  // The full record is 90 bytes: 76 fixed, a 4-byte length and 10 for the name. The cuts fall
  // inside the fixed part, one byte short of it, before the length, before the name and before the
  // last name byte. A refused read leaves the offset at 0.
  for (size_t cut : {size_t{0}, size_t{10}, size_t{75}, size_t{76}, size_t{80}, full.size() - 1}) {
    MaterialRecord r;
    size_t offset = 0;
    EXPECT_FALSE(r.Read(full.data(), cut, &offset, MaterialFileKind::kWorld)) << cut;
    EXPECT_EQ(offset, 0u) << cut;
  }
  std::vector<uint8_t> negative = Record(1.0f, 0, 1, nullptr);
  // The length is appended by hand because Record only writes real string lengths. A negative one
  // must be refused rather than taken as a size.
  Put<int32_t>(negative, -5);
  MaterialRecord r;
  size_t offset = 0;
  EXPECT_FALSE(r.Read(negative.data(), negative.size(), &offset, MaterialFileKind::kWorld));
}

}  // namespace
