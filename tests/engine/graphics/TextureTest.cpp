// Textures: the folder search, mip file names, sharing and counts, hand-made
// mip levels, and the failure box for missing or broken images.
#include "engine/graphics/Texture.h"
#include "engine/graphics/Graphics.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tools/gen/ImageWriter.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testing_gfx::FreshTree;
using testing_gfx::GamePath;
using testing_gfx::GraphicsRig;

// Covers textures from the name search to the image bound on the device. The search and
// name-splitting tests work on strings alone, with a callback standing in for the disk. The others
// write small images into a fresh tree, load them through Graphics::LoadTexture and look at the
// resulting object, the recorded message boxes and the device state. Loaded textures are counted
// references, so the tests release what they load while the rig is still alive.
TEST(TextureSearch, FoldersInOrderAndTheNameAsGiven) {
  struct Case {
    const char* name;
    const char* option;
    const char* request;
    // The paths the pretend disk holds, matched exactly, including case and backslashes.
    std::set<std::string> files;
    std::vector<std::string> expectProbes;  // the name probes, in order
    const char* expectFolder;
    bool expectMips;
  };
  // The order is the option folder, then textures\, then the bare name, stopping at the first hit.
  // With no option folder and no hit the bare name is probed twice, and the expected list includes
  // that repeat.
  const Case cases[] = {
      {"option folder first", "mods", "ball.png", {"ball.png"},
       {"mods\\ball.png", "textures\\ball.png", "ball.png"}, "", false},
      {"found in the option folder", "mods", "ball.png", {"mods\\ball.png", "ball.png"},
       {"mods\\ball.png"}, "mods\\", false},
      {"a path found as given", nullptr, "textures\\sky.png", {"textures\\sky.png"},
       {"textures\\textures\\sky.png", "textures\\sky.png"}, "", false},
      {"nowhere: the last folder", nullptr, "gone.png", {},
       {"textures\\gone.png", "gone.png", "gone.png"}, "", false},
      {"a mip file marks mips", nullptr, "grass.png", {"textures\\grass.png", "textures\\grass-mip1.png"},
       {"textures\\grass.png"}, "textures\\", true},
  };
  for (const Case& c : cases) {
    std::vector<std::string> probes;
    bool mips = false;
    const std::string folder = Texture::FindFolder(
        c.option, c.request,
        [&](const std::string& path) {
          // Probes for mip files are left out of the list, so the expected lists hold only the
          // search for the name itself.
          if (path.find("-mip") == std::string::npos) probes.push_back(path);
          return c.files.count(path) != 0;
        },
        &mips);
    EXPECT_EQ(probes, c.expectProbes) << c.name;
    // An empty folder is the answer both for a file found as given and for one found nowhere, so
    // callers cannot tell the two apart from it.
    EXPECT_EQ(folder, c.expectFolder) << c.name;
    EXPECT_EQ(mips, c.expectMips) << c.name;
  }
}

TEST(TextureSearch, MipNamesSplitAtTheFirstDot) {
  std::string stem, extension;
  Texture::SplitName("a.b.png", &stem, &extension);
  // The stem is "a" and the rest is "b.png", so the level goes before the first dot and not before
  // the final extension.
  EXPECT_EQ(Texture::MipName("", stem, 1, extension), "a-mip1.b.png");
  Texture::SplitName("plain", &stem, &extension);
  // A name without a dot still gets one after the level number.
  EXPECT_EQ(Texture::MipName("textures\\", stem, 3, extension), "textures\\plain-mip3.");
}

TEST(TextureSharing, CaseInsensitiveNamesWithCounts) {
  gen::DataTree tree = FreshTree("share");
  ASSERT_TRUE(gen::Image(8, 4, gen::Rgba{255, 0, 0, 255}).WriteTo(tree, "Wood.png"));
  GraphicsRig rig(640, 480);
  rig.Start();
  Texture* a = rig.graphics->LoadTexture(GamePath("share", "Wood.PNG").c_str(), true);
  Texture* b = rig.graphics->LoadTexture(GamePath("share", "wood.png").c_str(), true);
  // Passing false asks for a texture of its own, even though a shared one with the same name is
  // already loaded.
  Texture* c = rig.graphics->LoadTexture(GamePath("share", "wood.png").c_str(), false);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(a->mRefCount, 2);
  EXPECT_EQ(a->mWidth, 8);
  EXPECT_EQ(a->mHeight, 4);
  EXPECT_FALSE(a->mHasAlpha) << "an opaque PNG loads without alpha";
  // Three loads made two objects: the shared one with two references and the private one.
  EXPECT_EQ(rig.graphics->mTextures.Count(), 2);
  a->Release();
  // The first release only lowers the count from 2 to 1; the second one removes the texture from
  // the list.
  EXPECT_EQ(rig.graphics->mTextures.Count(), 2);
  a->Release();
  EXPECT_EQ(rig.graphics->mTextures.Count(), 1);
  c->Release();
  EXPECT_EQ(rig.graphics->mTextures.Count(), 0);
  EXPECT_TRUE(plat::RecordedMessageBoxes().empty());
}

TEST(TextureLoad, MissingOrBrokenImagesAreReportedAndStayEmpty) {
  gen::DataTree tree = FreshTree("broken");
  ASSERT_TRUE(tree.WriteText("junk.png", "this is no image"));
  ASSERT_TRUE(tree.Write("empty.png", nullptr, 0));
  GraphicsRig rig(640, 480);
  rig.Start();
  // Three ways to fail: no file at all, bytes that are no image, and a file of zero length.
  for (const char* file : {"missing.png", "junk.png", "empty.png"}) {
    // Cleared for each file, so the counts of 1 and then 2 belong to this file's two loads.
    plat::ClearRecordedMessageBoxes();
    const std::string name = GamePath("broken", file);
    // A failed load still hands back an object, which has to be released like any other.
    Texture* t = rig.graphics->LoadTexture(name.c_str(), true);
    ASSERT_EQ(plat::RecordedMessageBoxes().size(), 1u) << file;
    EXPECT_EQ(plat::RecordedMessageBoxes()[0].caption, "TEXTURE LOAD FAILED!");
    EXPECT_EQ(plat::RecordedMessageBoxes()[0].text, name);
    EXPECT_FALSE(t->IsLoaded()) << file;
    EXPECT_EQ(t->mName, nullptr) << file;
    EXPECT_EQ(t->mWidth, 0) << file;
    // Never shared: the next load tries again, with a new object.
    Texture* again = rig.graphics->LoadTexture(name.c_str(), true);
    EXPECT_NE(again, t) << file;
    EXPECT_EQ(plat::RecordedMessageBoxes().size(), 2u) << file;
    // Drawing with it draws untextured.
    Material m;
    m.mTexture = t;
    rig.graphics->ApplyMaterial(&m);
    // A material whose texture has no image leaves nothing bound, so no earlier texture shows
    // through.
    EXPECT_EQ(rig.device->BoundTexture(), nullptr);
    // The two failed loads gave separate objects, so each needs its own release.
    again->Release();
    t->Release();
  }
}

TEST(TextureLoad, HandMadeMipLevelsUntilTheFirstMissingFile) {
  gen::DataTree tree = FreshTree("mips");
  const gen::Rgba red{255, 0, 0, 128};
  ASSERT_TRUE(gen::Image(8, 8, red).WriteTo(tree, "grass.png"));
  ASSERT_TRUE(gen::Image(4, 4, red).WriteTo(tree, "grass-mip1.png"));
  ASSERT_TRUE(gen::Image(2, 2, red).WriteTo(tree, "grass-mip2.png"));
  ASSERT_TRUE(gen::Image(1, 1, red).WriteTo(tree, "grass-mip4.png"));  // after the gap: unused
  ASSERT_TRUE(gen::Image(8, 8, red).WriteTo(tree, "bad.png"));
  ASSERT_TRUE(gen::Image(3, 3, red).WriteTo(tree, "bad-mip1.png"));  // not half the size
  GraphicsRig rig(640, 480);
  rig.Start();
  Texture* grass = rig.graphics->LoadTexture(GamePath("mips", "grass.png").c_str(), true);
  ASSERT_TRUE(grass->IsLoaded());
  // Sizes 8, 4 and 2 make three levels. Level 3 has no file, which ends the chain, so the level 4
  // file is never reached.
  EXPECT_EQ(grass->DeviceTexture()->Levels(), 3u);
  EXPECT_TRUE(grass->mHandMadeMips);
  EXPECT_TRUE(grass->mHasAlpha);
  Material m;
  m.mTexture = grass;
  rig.graphics->ApplyMaterial(&m);
  // Applying the material turns on blending between levels for a texture with hand-made mips.
  EXPECT_EQ(rig.device->GetTextureStageState(0, plat::kTssMipFilter), plat::kTexfLinear);

  Texture* bad = rig.graphics->LoadTexture(GamePath("mips", "bad.png").c_str(), true);
  // Level 1 of an 8 by 8 image must be 4 by 4. The 3 by 3 file fails the whole texture instead of
  // merely ending the chain, as a missing file would.
  EXPECT_FALSE(bad->IsLoaded());
  // A single box after both loads also shows that the gap in the grass levels was not reported.
  ASSERT_EQ(plat::RecordedMessageBoxes().size(), 1u);
  EXPECT_EQ(plat::RecordedMessageBoxes()[0].caption, "TEXTURE LOAD FAILED!");
  bad->Release();
  grass->Release();
}

TEST(TextureLoad, AlphaByTheImageFormat) {
  gen::DataTree tree = FreshTree("formats");
  gen::Image img(4, 4, gen::Rgba{10, 20, 30, 255});
  ASSERT_TRUE(img.WriteTo(tree, "a.bmp"));
  ASSERT_TRUE(img.WriteTo(tree, "a.jpg"));
  // Changed only after the BMP and JPG were written, so the PNG alone holds a transparent pixel.
  // One such pixel is enough for mHasAlpha.
  img.Set(0, 0, gen::Rgba{0, 0, 0, 0});
  ASSERT_TRUE(img.WriteTo(tree, "a.png"));
  GraphicsRig rig(640, 480);
  rig.Start();
  struct Case { const char* file; bool alpha; };
  for (const Case& c : {Case{"a.bmp", false}, Case{"a.jpg", false}, Case{"a.png", true}}) {
    Texture* t = rig.graphics->LoadTexture(GamePath("formats", c.file).c_str(), false);
    ASSERT_TRUE(t->IsLoaded()) << c.file;
    EXPECT_EQ(t->mHasAlpha, c.alpha) << c.file;
    t->Release();
  }
}

}  // namespace

namespace {

TEST(TextureImage, ASwappedImageIsBoundAgain) {
  gen::DataTree tree = FreshTree("swap");
  ASSERT_TRUE(gen::Image(4, 4, gen::Rgba{255, 0, 0, 255}).WriteTo(tree, "goal.png"));
  ASSERT_TRUE(gen::Image(8, 4, gen::Rgba{0, 255, 0, 128}).WriteTo(tree, "goal-lit.png"));
  GraphicsRig rig(640, 480);
  rig.Start();
  Texture* working = rig.graphics->LoadTexture(GamePath("swap", "goal.png").c_str(), true);
  // Loaded unshared, so this object's single reference belongs to the test.
  Texture* lit = rig.graphics->LoadTexture(GamePath("swap", "goal-lit.png").c_str(), false);
  Material m;
  m.mTexture = working;
  // Binds the red image first, so the later check can tell a fresh binding from one left over.
  rig.graphics->ApplyMaterial(&m);
  EXPECT_EQ(rig.device->BoundTexture(), working->DeviceTexture());
  // The working texture keeps its identity but takes over the other's size, alpha flag and device
  // image. Materials that point to it need no change.
  working->UseImageOf(*lit);
  EXPECT_EQ(working->mWidth, 8);
  EXPECT_TRUE(working->mHasAlpha);
  // The material and its texture pointer are the same as before, so skipping the bind on an
  // unchanged pointer would leave the old image in place.
  rig.graphics->ApplyMaterial(&m);
  EXPECT_EQ(rig.device->BoundTexture(), lit->DeviceTexture()) << "the same object, its new image";
  // The new image has alpha 128, so blending follows the swapped image and not the opaque one it
  // replaced.
  EXPECT_EQ(rig.device->GetRenderState(plat::kRsAlphaBlendEnable), 1u);
  // Released before the working texture on purpose: the image must outlive the object it was
  // loaded into.
  lit->Release();
  EXPECT_TRUE(working->IsLoaded()) << "the image stays while the working texture uses it";
  working->Release();
}

}  // namespace
