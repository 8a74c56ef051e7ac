// The front-end screens in the started game on the recording device: the
// confirm of the loading screen hands over to the title backdrop with the
// title song from its intro, a later backdrop fades the song in without it,
// the end of a game kills it and fades the song out, and its pictures fill
// the screen; the name entry plays its own song and lights the button
// under the mouse.

#include "engine/audio/MusicModule.h"
#include "engine/graphics/Graphics.h"
#include "engine/gui/GadgetManager.h"
#include "game/app/HighScoreEntryGadget.h"
#include "game/app/LoadingScreenGadget.h"
#include "game/app/TitleGadget.h"
#include "platform/music/MusicPlayer.h"
#include "platform/render/RecordingRenderDevice.h"
#include "platform/window/MessageBox.h"
#include "tools/harness/Harness.h"
#include "tools/harness/HarnessGame.h"

#include "tests/game/app/StartedGameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int32_t kEnter = 28;

class TitleScreenTest : public StartedGameTest {
 protected:
  // Loads every asset and confirms with a key, as the player does.
  void LoadAndConfirm() {
    for (int i = 0; i < 1000 && !Loaded(); ++i) ASSERT_TRUE(mRun->Wait(1));
    ASSERT_TRUE(Loaded());
    mRun->Key(kEnter, true);
    ASSERT_TRUE(mRun->Wait(1));
    mRun->Key(kEnter, false);
    ASSERT_TRUE(mRun->Wait(1));
    ASSERT_TRUE(Game().LoadingComplete());
  }

  plat::MusicChannelState TitleChannel() {
    plat::MusicChannelState state;
    EXPECT_TRUE(plat::MusicGetState(Game().mTitleMusic->mHandle, &state));
    return state;
  }
  int32_t SongOrder(const char* name) {
    const SongRecord* song = Game().mTitleMusic->FindSong(name);
    EXPECT_NE(song, nullptr) << name;
    return song != nullptr ? (song->mPosition & 0xFFFF) : -1;
  }

};

TEST_F(TitleScreenTest, ConfirmShowsTheBackdropWithTheIntroSongAtFullVolume) {
  LoadAndConfirm();
  harness::HarnessGame& game = Game();
  ASSERT_NE(game.mTitleScreen, nullptr);
  EXPECT_TRUE(game.mGadgets->IsListed(game.mTitleScreen));
  EXPECT_NE(dynamic_cast<TitleGadget*>(game.mTitleScreen), nullptr);
  EXPECT_STREQ(game.mTitleScreen->mName, "Demo");
  // An empty rectangle: never under the mouse, wherever it is.
  mRun->MoveMouse(400, 300);
  ASSERT_TRUE(mRun->Wait(1));
  EXPECT_NE(game.mGadgets->GadgetAt(400.0f, 300.0f), game.mTitleScreen);

  const plat::MusicChannelState state = TitleChannel();
  EXPECT_TRUE(state.playing);
  EXPECT_TRUE(state.looping);
  EXPECT_EQ(state.volume, 100);
  EXPECT_EQ(state.order, SongOrder("Main Theme"));
  EXPECT_TRUE(plat::RecordedMessageBoxes().empty());
}

TEST_F(TitleScreenTest, EndOfAGameFadesTheSongOutAndALaterBackdropFadesItInWithoutIntro) {
  LoadAndConfirm();
  harness::HarnessGame& game = Game();
  Gadget* first = game.mTitleScreen;
  game.EndGame(false);
  EXPECT_EQ(game.mTitleScreen, nullptr);
  EXPECT_TRUE(first->mKilled);
  ASSERT_TRUE(mRun->Wait(1));  // the removal pass deletes it
  EXPECT_FALSE(game.mGadgets->IsListed(first));
  EXPECT_TRUE(game.mTitleMusic->mFadingOut);
  ASSERT_TRUE(mRun->Wait(150));
  EXPECT_FALSE(TitleChannel().playing);

  game.ShowTitle(false);
  ASSERT_NE(game.mTitleScreen, nullptr);
  EXPECT_EQ(TitleChannel().volume, 0);
  EXPECT_EQ(TitleChannel().order, SongOrder("Main Theme - No Intro"));
  ASSERT_TRUE(mRun->Wait(100));
  const int32_t halfway = TitleChannel().volume;
  EXPECT_GT(halfway, 20);
  EXPECT_LT(halfway, 80);
  ASSERT_TRUE(mRun->Wait(200));
  EXPECT_EQ(TitleChannel().volume, 100);
  EXPECT_TRUE(TitleChannel().playing);
}

TEST_F(TitleScreenTest, BackdropKilledInThePassThatShowsANewOneLeavesItsSongPlaying) {
  LoadAndConfirm();
  harness::HarnessGame& game = Game();
  Gadget* old = game.mTitleScreen;
  old->Kill();
  game.ShowTitle(false);
  ASSERT_TRUE(mRun->Wait(1));
  EXPECT_FALSE(game.mGadgets->IsListed(old));
  EXPECT_FALSE(game.mTitleMusic->mFadingOut);
  EXPECT_TRUE(TitleChannel().playing);
}

TEST_F(TitleScreenTest, PicturesFillTheScreenInQuartersWithTheLetteringOverThem) {
  LoadAndConfirm();
  harness::HarnessGame& game = Game();
  auto* device = static_cast<plat::RecordingRenderDevice*>(game.mGraphics->Device());
  device->ClearLog();
  game.mTitleScreen->Draw(game.mGraphics);

  // Every quad drawn, as its top-left and bottom-right corner on the
  // logical screen.
  struct Quad {
    float x0, y0, x1, y1;
  };
  std::vector<Quad> quads;
  for (const plat::RecordedEntry& entry : device->Log()) {
    if (entry.call != plat::RecordedCall::DrawUP ||
        entry.vertices.size() != 4 * sizeof(ScreenVertex)) {
      continue;
    }
    ScreenVertex v[4];
    std::memcpy(v, entry.vertices.data(), sizeof(v));
    quads.push_back({v[0].x / game.mScaleX, v[0].y / game.mScaleY, v[3].x / game.mScaleX,
                     v[3].y / game.mScaleY});
  }
  const struct {
    const char* name;
    Quad quad;
  } expected[] = {
      {"ground", {0, 0, 800, 600}},          {"title1", {0, 0, 400, 300}},
      {"title2", {400, 0, 800, 300}},        {"title3", {0, 300, 400, 600}},
      {"title4", {400, 300, 800, 600}},      {"lettering left", {130, 45, 386, 301}},
      {"lettering right", {385, 48, 641, 304}},
  };
  // Sprites sit half a real pixel off to sample at pixel centres.
  auto near = [](float a, float b) { return std::fabs(a - b) <= 1.0f; };
  for (const auto& e : expected) {
    bool found = false;
    for (const Quad& q : quads) {
      found = found || (near(q.x0, e.quad.x0) && near(q.y0, e.quad.y0) && near(q.x1, e.quad.x1) &&
                        near(q.y1, e.quad.y1));
    }
    EXPECT_TRUE(found) << e.name;
  }
}

TEST_F(TitleScreenTest, NameEntryPlaysItsSongAndLightsTheButtonUnderTheMouse) {
  LoadAndConfirm();
  harness::HarnessGame& game = Game();
  PlayerSlot& player = game.mPlayerSlots[0];
  player.mScore = 99999.0f;
  game.EndGame(false);
  OpenHighScoreScreen(&game, &player, false);
  plat::MusicChannelState song;
  ASSERT_TRUE(plat::MusicGetState(game.mRaceMusic->mHandle, &song));
  EXPECT_TRUE(song.playing);
  EXPECT_TRUE(song.looping);
  EXPECT_EQ(song.order, game.mRaceMusic->FindSong("HIGH SCORES")->mPosition & 0xFFFF);

  ASSERT_TRUE(mRun->Wait(60));
  auto* device = static_cast<plat::RecordingRenderDevice*>(game.mGraphics->Device());
  // Whether any text was drawn in yellow, the colour of a lit caption (a
  // glyph is a textured quad; the yellow headline band is a plain fill).
  auto drewYellowText = [&]() {
    for (const plat::RecordedEntry& entry : device->Log()) {
      if (entry.call != plat::RecordedCall::DrawUP ||
          entry.vertices.size() != 4 * sizeof(ScreenVertex)) {
        continue;
      }
      ScreenVertex v[4];
      std::memcpy(v, entry.vertices.data(), sizeof(v));
      if (v[0].color == 0xFFFFFF00u && (v[3].u != 0.0f || v[3].v != 0.0f)) return true;
    }
    return false;
  };
  Gadget* entry = game.mGadgets->mFocusGadget;
  ASSERT_NE(dynamic_cast<HighScoreEntryGadget*>(entry), nullptr);
  const struct {
    const char* name;
    int32_t x, y;
    bool expectLit;
  } cases[] = {
      {"over OKAY", 300, 510, true}, {"over CANCEL", 500, 510, true}, {"over neither", 50, 50, false}};
  for (const auto& c : cases) {
    mRun->MoveMouse(c.x, c.y);
    ASSERT_TRUE(mRun->Wait(1));
    device->ClearLog();
    entry->Draw(game.mGraphics);
    EXPECT_EQ(drewYellowText(), c.expectLit) << c.name;
  }
}

}  // namespace
