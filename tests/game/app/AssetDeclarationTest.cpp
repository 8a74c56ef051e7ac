// The shared assets' list: every kind counted, each item bound to its own
// field, collision meshes after the world meshes they are built from, and
// the title lettering first.

#include "tests/game/app/GameAppFixture.h"

#include "game/app/AssetDeclaration.h"

#include <map>
#include <set>

namespace {

using testing_game::GameAppTest;

// Returns the field an item fills as an untyped address, so that items of different kinds can be
// compared in one set. Null is left for a kind value outside the enumerators listed.
const void* TargetOf(const AssetDeclaration& d) {
  switch (d.mKind) {
    case AssetKind::Texture: return d.mTexture;
    case AssetKind::Mesh: return d.mMesh;
    case AssetKind::WorldMesh: return d.mWorld;
    case AssetKind::CollisionMesh: return d.mCollision;
    case AssetKind::Sprite: return d.mSprite;
    case AssetKind::Font: return d.mFont;
    case AssetKind::Sound: return d.mSound;
  }
  return nullptr;
}

TEST_F(GameAppTest, DeclaredAssetsAreCountedOrderedAndBoundToDistinctFields) {
  GameApp& app = App();
  const std::vector<AssetDeclaration> list = DeclaredAssets(app);
  // Stops the test on a wrong size, because the fixed positions read at the end go up to 191.
  ASSERT_EQ(list.size(), 192u);

  std::map<AssetKind, int> counts;
  std::set<const void*> targets;
  std::set<const void*> worldsLoaded;
  int ownTextures = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const AssetDeclaration& d = list[i];
    ++counts[d.mKind];
    // insert reports false when the address is already in the set, so the second item bound to a
    // field fails here, whatever its kind.
    EXPECT_TRUE(targets.insert(TargetOf(d)).second) << "item " << i << " shares its field";
    if (d.mKind == AssetKind::WorldMesh) worldsLoaded.insert(d.mWorld);
    if (d.mKind == AssetKind::CollisionMesh) {
      // The set holds just the world meshes passed so far, so a source listed later in the order
      // is not found.
      EXPECT_TRUE(worldsLoaded.count(d.mSource)) << "collision item " << i << " before its world";
    } else {
      EXPECT_NE(d.mFile, nullptr) << i;
    }
    if (d.mKind == AssetKind::Texture && d.mOwnCopy) ++ownTextures;
  }
  // The seven kind counts add up to the 192 items; the textures with mOwnCopy set are a part of
  // the 38, not an addition.
  EXPECT_EQ(counts[AssetKind::Sprite], 59);
  EXPECT_EQ(counts[AssetKind::Sound], 56);
  EXPECT_EQ(counts[AssetKind::Texture], 38);
  EXPECT_EQ(counts[AssetKind::Mesh], 23);
  EXPECT_EQ(counts[AssetKind::WorldMesh], 7);
  EXPECT_EQ(counts[AssetKind::Font], 5);
  EXPECT_EQ(counts[AssetKind::CollisionMesh], 4);
  EXPECT_EQ(ownTextures, 12);

  // These positions pin the order itself, which the counts above would not notice changing.
  EXPECT_EQ(list[0].mSprite, &app.mTitleTextLeft);
  EXPECT_EQ(list[1].mSprite, &app.mTitleTextRight);
  EXPECT_EQ(list[191].mSprite, &app.mGoText);
  EXPECT_STREQ(list[133].mFile, "sounds\\collide");
  EXPECT_EQ(list[133].mExtraVoices, 10);
}

}  // namespace
