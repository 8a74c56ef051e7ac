// The initialised game on the recording device in a copy of the generated
// data tree: the services it starts, every shared asset loaded behind the
// loading screen, the tile textures' filter after the confirm, and the
// mirror state through a device reset and the end of a game.

#include "engine/audio/MusicModule.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/input/PlayerController.h"
#include "game/app/AssetDeclaration.h"
#include "game/app/LoadingScreenGadget.h"
#include "platform/render/RecordingRenderDevice.h"
#include "platform/window/MessageBox.h"
#include "tools/harness/Harness.h"
#include "tools/harness/HarnessGame.h"

#include "tests/game/app/StartedGameFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Runs the started game update by update and checks it before loading, with everything loaded, and
// after the key that leaves the loading screen. Updates advance the loader, so each test calls
// LoadAll before it checks the shared assets. Only the first test goes on to press the key; the
// drawing test relies on the loading screen still being there, and reads its draw calls back from
// the recording device's log.
constexpr int32_t kEnter = 28;

// A declaration points at the game's own pointer for the asset, and the kind says which field to
// follow. One dereference shows whether that pointer has been filled; a kind without a case counts
// as not loaded.
bool IsLoaded(const AssetDeclaration& d) {
  switch (d.mKind) {
    case AssetKind::Texture: return *d.mTexture != nullptr;
    case AssetKind::Mesh: return *d.mMesh != nullptr;
    case AssetKind::WorldMesh: return *d.mWorld != nullptr;
    case AssetKind::CollisionMesh: return *d.mCollision != nullptr;
    case AssetKind::Sprite: return *d.mSprite != nullptr;
    case AssetKind::Font: return *d.mFont != nullptr;
    case AssetKind::Sound: return *d.mSound != nullptr;
  }
  return false;
}

class GameStartTest : public StartedGameTest {
 protected:
  // Runs updates until the loader's progress is 1 (at most `limit`).
  void LoadAll(int limit = 1000) {
    // The limit keeps a loader that never finishes from hanging the test. Running out of updates
    // is no failure here, so a missing asset is left to the caller's checks.
    for (int i = 0; i < limit && !Loaded(); ++i) ASSERT_TRUE(mRun->Wait(1));
  }
};

TEST_F(GameStartTest, StartUpSetsTheServicesAndLoadsEverySharedAsset) {
  harness::HarnessGame& game = Game();
  Graphics& graphics = *game.mGraphics;
  EXPECT_EQ(game.mVirtualWidth, 800);
  EXPECT_EQ(game.mVirtualHeight, 600);
  EXPECT_TRUE(graphics.mMeshCache);
  EXPECT_TRUE(graphics.mFogOn);
  EXPECT_EQ(graphics.mFogColor, 0xFF000000u);
  EXPECT_FLOAT_EQ(graphics.mFogStart, 2500.0f);
  EXPECT_FLOAT_EQ(graphics.mFogEnd, 3000.0f);
  EXPECT_FLOAT_EQ(graphics.mNear, 20.0f);
  EXPECT_FLOAT_EQ(graphics.mFar, 3000.0f);
  EXPECT_EQ(graphics.mCullSetting, 3);
  ASSERT_NE(game.mShadowTexture, nullptr);
  ASSERT_NE(game.mMusicModule, nullptr);
  EXPECT_NE(game.mTitleMusic, nullptr);
  EXPECT_NE(game.mRaceMusic, nullptr);
  EXPECT_NE(game.mTitleMusic, game.mRaceMusic);
  EXPECT_NE(game.mMusicModule->FindSong("Loading"), nullptr);
  EXPECT_STREQ(game.mControllers[0]->mName, "Keyboard");
  EXPECT_EQ(game.mControllers[2]->mKind, ControllerKind::None);
  ASSERT_NE(game.mLoadingScreen, nullptr);
  EXPECT_EQ(game.mLoaderPicture,
            static_cast<LoadingScreenGadget*>(game.mLoadingScreen)->mProgressPicture);
  EXPECT_NE(game.mLoaderBackdrop, nullptr);
  EXPECT_STREQ(game.mInitStep, "Initialize(26)");

  LoadAll();
  for (const AssetDeclaration& d : DeclaredAssets(game)) {
    // The file name may be null, and streaming a null char pointer is not allowed, hence the
    // substitute text.
    EXPECT_TRUE(IsLoaded(d)) << (d.mFile ? d.mFile : "a collision mesh");
  }
  EXPECT_NE(game.mLock, game.mLock2);
  EXPECT_NE(game.mGoal, game.mGoalNormal);  // the working copy and the normal image
  EXPECT_TRUE(plat::RecordedMessageBoxes().empty());
  for (Texture* tile : game.mTileTextures) EXPECT_FALSE(tile->mPointFilter);

  // The screen accepts a key only once loading is done. The press is taken in one update and the
  // screen is deleted by a later removal pass, hence the second wait before its pointer is
  // checked.
  mRun->Key(kEnter, true);
  ASSERT_TRUE(mRun->Wait(1));
  mRun->Key(kEnter, false);
  ASSERT_TRUE(mRun->Wait(1));
  EXPECT_TRUE(game.LoadingComplete());
  EXPECT_EQ(game.mLoadingScreen, nullptr);  // deleted, and forgotten
  for (Texture* tile : game.mTileTextures) EXPECT_TRUE(tile->mPointFilter);
}

TEST_F(GameStartTest, MirrorStateSurvivesADeviceResetAndEndsWithTheGame) {
  LoadAll();
  harness::HarnessGame& game = Game();
  Graphics& graphics = *game.mGraphics;
  // If the normal and mirrored images were the same, the comparison after EndGame would hold even
  // with nothing switched back.
  ASSERT_NE(game.mTarSignNormal->DeviceTexture(), nullptr);
  ASSERT_NE(game.mTarSignNormal->DeviceTexture(), game.mTarSignMirrored->DeviceTexture());

  // A mirrored game: the working textures show the mirrored images.
  game.mMirror = true;
  graphics.SetMirror(true);
  game.mTarSign->UseImageOf(*game.mTarSignMirrored);
  game.mArrow->UseImageOf(*game.mArrowMirrored);

  // Writing the field directly bypasses SetMirror: the graphics side loses the state while
  // game.mMirror keeps it, and DeviceRestored has to apply it again.
  graphics.mMirror = false;  // what a device reset leaves
  game.DeviceRestored();
  EXPECT_TRUE(graphics.mMirror);

  game.EndGame(false);
  EXPECT_FALSE(graphics.mMirror);
  EXPECT_EQ(graphics.mCullSetting, 3);
  EXPECT_EQ(game.mTarSign->DeviceTexture(), game.mTarSignNormal->DeviceTexture());
  EXPECT_EQ(game.mArrow->DeviceTexture(), game.mArrowNormal->DeviceTexture());
  EXPECT_EQ(game.mSession, nullptr);
}

TEST_F(GameStartTest, HalfwayTheColouredPictureCoversTheLowerHalfOfTheGreyOne) {
  LoadAll();
  harness::HarnessGame& game = Game();
  auto* screen = static_cast<LoadingScreenGadget*>(game.mLoadingScreen);
  ASSERT_NE(screen, nullptr);
  auto* device = static_cast<plat::RecordingRenderDevice*>(game.mGraphics->Device());
  screen->mProgress = 0.5f;
  device->ClearLog();
  screen->Draw(game.mGraphics);

  // The coloured picture is the one quad whose texture starts halfway down.
  const float h = static_cast<float>(screen->mProgressPicture->mHeight);
  const float sy = game.mScaleY;
  int found = 0;
  for (const plat::RecordedEntry& entry : device->Log()) {
    // Only a draw of exactly four vertices can be the quad, and the size check also keeps the copy
    // into v within bounds.
    if (entry.call != plat::RecordedCall::DrawUP || entry.vertices.size() != 4 * sizeof(ScreenVertex)) {
      continue;
    }
    ScreenVertex v[4];
    std::memcpy(v, entry.vertices.data(), sizeof(v));
    if (v[0].v != 0.5f) continue;
    ++found;
    // The bottom edge stays at 514 and the top depends on the progress: a picture 100 high would
    // start at 514 - 50 = 464 halfway, before scaling to the screen.
    EXPECT_FLOAT_EQ(v[0].y, (514.0f - h / 2.0f) * sy);
    EXPECT_FLOAT_EQ(v[2].y, 514.0f * sy);
    EXPECT_FLOAT_EQ(v[2].v, 1.0f);
    EXPECT_FLOAT_EQ(v[0].x, 336.0f * game.mScaleX);
  }
  // The position checks sit inside the loop, so without this count a frame that drew no such quad
  // would pass.
  EXPECT_EQ(found, 1);
}

}  // namespace
