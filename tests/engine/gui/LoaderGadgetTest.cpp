// The asset loader: one queued asset per drawn frame, progress, the hand-over
// to FinishLoad, the start-up step texts, and the loads of the asset kinds.

#include "engine/audio/Sound.h"
#include "engine/audio/SoundManager.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/gui/LoaderGadget.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "tests/engine/app/AppFixture.h"
#include "tools/gen/FontWriter.h"
#include "tools/gen/Generator.h"
#include "tools/gen/WavWriter.h"
#include "tools/gen/WorldWriter.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// What a RecordingLoader saw; kept outside it, because the gadget manager
// deletes a killed loader in the removal pass of the same update.
struct LoaderRecord {
  struct Load {
    std::string file;
    size_t framesDrawn;
    std::string step;
  };
  std::vector<Load> loads;
  int okCount = 0;
  int framesAtOk = -1;
  float progressAtOk = -1.0f;
  bool deleted = false;
};

// A loader over a kind of its own: every load is recorded with the number of
// frames drawn so far and the start-up step text at that moment.
class RecordingLoader : public LoaderGadget {
 public:
  RecordingLoader(testing_app::ProbeApp* app, int itemCount, LoaderRecord* record)
      : LoaderGadget(app), mProbe(app), mRecord(record) {
    for (int i = 0; i < itemCount; ++i) {
      auto* item = new LoaderItem;
      item->mType.Assign("TEST");
      item->mFile.Format("asset%03d", i);
      mItems.Add(item);
    }
  }
  ~RecordingLoader() override { mRecord->deleted = true; }
  void LoadItem(LoaderItem* item) override {
    LoaderGadget::LoadItem(item);
    mRecord->loads.push_back({item->mFile.Text(), mProbe->drawTicks.size(), mApp->mInitStep});
  }
  void OK() override {
    mRecord->framesAtOk = static_cast<int>(mProbe->drawTicks.size());
    mRecord->progressAtOk = mProgress;
    ++mRecord->okCount;
    LoaderGadget::OK();
  }

  testing_app::ProbeApp* mProbe;  // not owned
  LoaderRecord* mRecord;          // not owned
};

}  // namespace

// Through the real main loop on the virtual clock. The schedule starts a
// second behind, so the first passes run nine updates per draw check: those
// updates must not load more than one asset per drawn frame.
TEST(LoaderGadget, OneAssetPerDrawnFrameThroughTheMainLoop) {
  testing_app::AppHarness harness;
  LoaderRecord record;
  auto* loader = new RecordingLoader(&harness.app, 192, &record);
  harness.app.mGadgets->AddGadget(loader);
  harness.app.BeginLoop();
  float progressAfterFirst = -1.0f;
  for (int pass = 0; pass < 200000 && record.okCount == 0; ++pass) {
    ASSERT_TRUE(harness.app.RunPass());
    if (record.loads.size() == 1 && progressAfterFirst < 0.0f) progressAfterFirst = loader->mProgress;
  }
  ASSERT_EQ(record.okCount, 1);
  EXPECT_FLOAT_EQ(progressAfterFirst, 1.0f / 192.0f);
  EXPECT_GT(harness.app.updateTicks.size(), harness.app.drawTicks.size())
      << "the run must include updates without a draw between them";
  ASSERT_EQ(record.loads.size(), 192u);
  size_t framesBefore = 0;
  for (size_t i = 0; i < record.loads.size(); ++i) {
    const LoaderRecord::Load& load = record.loads[i];
    ASSERT_GT(load.framesDrawn, framesBefore) << "no frame drawn before load " << i;
    framesBefore = load.framesDrawn;
    char expected[32];
    std::snprintf(expected, sizeof expected, "asset%03zu", i);
    EXPECT_EQ(load.file, expected);
    EXPECT_EQ(load.step, expected) << "the start-up step names the asset being loaded";
  }
  EXPECT_EQ(static_cast<size_t>(record.framesAtOk), framesBefore)
      << "OK comes in the update of the last load";
  EXPECT_FLOAT_EQ(record.progressAtOk, 1.0f);
  EXPECT_STREQ(harness.app.mInitStep, "LoaderGadget::OK");
  EXPECT_TRUE(harness.app.LoadingComplete());
  // Killed by OK, deleted by the removal pass of that update.
  EXPECT_TRUE(record.deleted);
  EXPECT_EQ(harness.app.mGadgets->mGadgets.Count(), 0);
}

TEST(LoaderGadget, StepsOnlyAfterADrawAndAnEmptyQueueNeverFinishes) {
  testing_app::AppHarness harness;
  LoaderRecord record;
  RecordingLoader loader(&harness.app, 2, &record);
  loader.mCallFinish = false;
  loader.Update();
  loader.Update();
  EXPECT_TRUE(record.loads.empty());
  EXPECT_EQ(loader.mLoadsDone, 0);
  loader.Draw(nullptr);
  loader.Update();
  loader.Update();  // no draw in between
  EXPECT_EQ(record.loads.size(), 1u);
  EXPECT_FLOAT_EQ(loader.mProgress, 0.5f);
  loader.Draw(nullptr);
  loader.Update();
  EXPECT_EQ(record.okCount, 1);
  EXPECT_FALSE(harness.app.LoadingComplete()) << "call finish is off";
  EXPECT_TRUE(loader.mKilled);

  LoaderRecord emptyRecord;
  RecordingLoader empty(&harness.app, 0, &emptyRecord);
  for (int frame = 0; frame < 5; ++frame) {
    empty.Draw(nullptr);
    empty.Update();
  }
  EXPECT_EQ(emptyRecord.okCount, 0);
  EXPECT_FALSE(empty.mKilled);
  EXPECT_EQ(empty.mLoadsDone, 5);
  EXPECT_FLOAT_EQ(empty.mProgress, 0.0f);
}

// A loader destroyed in the middle of its queue leaves no start-up step
// text pointing into its freed items.
TEST(LoaderGadget, DestroyedWhileLoadingLeavesNoDanglingStepText) {
  testing_app::AppHarness harness;
  LoaderRecord record;
  auto* loader = new RecordingLoader(&harness.app, 3, &record);
  loader->Draw(nullptr);
  loader->Update();
  ASSERT_STREQ(harness.app.mInitStep, "asset000");
  delete loader;
  EXPECT_STREQ(harness.app.mInitStep, "(none)");
}

// ---------------------------------------------------------------------------
// The kinds

namespace {

// Runs a drawn-frame update for every queued item.
void LoadAll(LoaderGadget& loader) {
  for (int i = 0; i < loader.mItems.Count(); ++i) {
    loader.Draw(nullptr);
    loader.Update();
  }
}

// Graphics and a sound service for the loads: the App's own when its
// start-up made them, else ones of the test's, taken back at the end.
class Services {
 public:
  explicit Services(App& app) : mApp(app) {
    if (app.mGraphics == nullptr) {
      mGraphics = std::make_unique<Graphics>(&app);
      app.mGraphics = mGraphics.get();
    }
    if (app.mSound == nullptr) {
      mSound = std::make_unique<SoundManager>(&app);
      app.mSound = mSound.get();
    }
  }
  ~Services() {
    if (mGraphics != nullptr) mApp.mGraphics = nullptr;
    if (mSound != nullptr) mApp.mSound = nullptr;
  }

 private:
  App& mApp;
  std::unique_ptr<Graphics> mGraphics;
  std::unique_ptr<SoundManager> mSound;
};

// A 2 by 2 PNG in the working folder.
void WritePng(const char* path) {
  const unsigned char pixels[2 * 2 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  ASSERT_NE(stbi_write_png(path, 2, 2, 3, pixels, 2 * 3), 0);
}

}  // namespace

TEST(LoaderGadget, SharedAndOwnTexturesOfOneFile) {
  testing_app::AppHarness harness;
  WritePng("loader-fixture.png");
  Services services(harness.app);
  Texture* sharedA = nullptr;
  Texture* sharedB = nullptr;
  Texture* own = nullptr;
  {
    LoaderGadget loader(&harness.app);
    loader.mCallFinish = false;
    loader.AddTexture(&sharedA, "loader-fixture.png", false);
    loader.AddTexture(&own, "loader-fixture.png", true);
    loader.AddTexture(&sharedB, "LOADER-FIXTURE.PNG", false);
    LoadAll(loader);
  }
  ASSERT_NE(sharedA, nullptr);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(sharedA, own);
  EXPECT_EQ(sharedA, sharedB) << "shared loads of one file give one texture";
  EXPECT_TRUE(plat::RecordedMessageBoxes().empty());
  // The loaded textures are the test's: one reference per load.
  sharedA->Release();
  sharedB->Release();
  own->Release();
  std::remove("loader-fixture.png");
}

// The type text is compared exactly; an unknown one loads nothing. A mesh
// that cannot be read still gives an (empty) mesh: the mesh reports its own
// failure.
TEST(LoaderGadget, TypeTextsAreCaseSensitive) {
  testing_app::AppHarness harness;
  Mesh* exact = nullptr;
  Mesh* lower = nullptr;
  {
    LoaderGadget loader(&harness.app);
    loader.mCallFinish = false;
    loader.AddMesh(&exact, "no-such-mesh");
    loader.AddMesh(&lower, "no-such-mesh");
    static_cast<LoaderItem*>(loader.mItems.At(1))->mType.Assign("mesh");
    LoadAll(loader);
  }
  EXPECT_NE(exact, nullptr);
  EXPECT_EQ(lower, nullptr);
  delete exact;
}

// A world mesh and the collision tree built from it, in declaration order;
// a collision mesh declared before its world is skipped, not built from
// nothing.
TEST(LoaderGadget, CollisionMeshIsBuiltFromTheWorldLoadedBeforeIt) {
  testing_app::AppHarness harness;
  const gen::DataTree tree(std::filesystem::current_path());
  const gen::WorldModel model = gen::MakeTestWorld();
  ASSERT_FALSE(model.spots.empty());
  ASSERT_TRUE(gen::WriteWorldFile(tree, "Levels\\LoaderWorld", model));
  MeshWorld* world = nullptr;
  MeshCollision* early = nullptr;
  MeshCollision* collision = nullptr;
  {
    LoaderGadget loader(&harness.app);
    loader.mCallFinish = false;
    loader.AddCollisionMesh(&early, &world);
    loader.AddWorldMesh(&world, "levels\\loaderworld");
    loader.AddCollisionMesh(&collision, &world);
    LoadAll(loader);
  }
  EXPECT_EQ(early, nullptr);
  ASSERT_NE(world, nullptr);
  ASSERT_NE(collision, nullptr);
  bool found = false;
  (void)world->FindSpot(model.spots[0].name.c_str(), &found);
  EXPECT_TRUE(found) << "the world was read";
  delete collision;
  delete world;
}

// Sprites, fonts and sounds come from their own classes (a sound through
// the sound service, which keeps it).
TEST(LoaderGadget, SpritesFontsAndSoundsLoadThroughTheirClasses) {
  testing_app::AppHarness harness;
  const gen::DataTree tree(std::filesystem::current_path());
  WritePng("loader-sprite.png");
  gen::FontRecord glyph;
  glyph.character = 'A';
  glyph.width = 2;
  glyph.height = 2;
  glyph.advance = 7;
  ASSERT_TRUE(tree.Write("fonts\\loaderfont\\font.description",
                         gen::EncodeFontDescription(1, {glyph})));
  WritePng(tree.Prepare("fonts\\loaderfont\\data0.png").c_str());
  ASSERT_TRUE(tree.Write("sounds\\loaderbeep.wav",
                         gen::WriteWav(std::vector<int16_t>(441, 1000), 1, 44100)));

  Services services(harness.app);
  SoundManager& sounds = *harness.app.mSound;
  Sprite* sprite = nullptr;
  Font* font = nullptr;
  Sound* sound = nullptr;
  {
    LoaderGadget loader(&harness.app);
    loader.mCallFinish = false;
    loader.AddSprite(&sprite, "loader-sprite.png");
    loader.AddFont(&font, "fonts\\loaderfont");
    loader.AddSound(&sound, "sounds\\loaderbeep", 2);
    LoadAll(loader);
  }
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->mWidth, 2);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->Glyph('A').advance, 7);
  ASSERT_NE(sound, nullptr);
  EXPECT_GE(sounds.mSounds.IndexOf(sound), 0) << "the sound service keeps the sound";
  if (sounds.Device() != nullptr) {
    EXPECT_EQ(sound->mVoices.Count(), 3) << "the loaded voice and two extra ones";
  }
  EXPECT_TRUE(plat::RecordedMessageBoxes().empty());
  delete font;
  delete sprite;
  std::remove("loader-sprite.png");
}
