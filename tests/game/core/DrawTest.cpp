// What the board and the ball draw, checked on the recording device: the
// floating text over a ball seen in the right half of a split screen, the
// clock's digits and warning colours, and the pictures of the pop-up signs.

#include "tests/game/core/BoardFixture.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Texture.h"
#include "engine/mesh/Material.h"
#include "engine/mesh/MeshData.h"
#include "game/core/PopUpSign.h"
#include "platform/render/RecordingRenderDevice.h"
#include "tools/gen/ImageWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using testing_game::BoardTest;
using testing_game::MakeTestFont;

// The 2D vertices drawn since the log was cleared, one entry per quad.
std::vector<std::vector<ScreenVertex>> Quads(const plat::RecordingRenderDevice& device) {
  std::vector<std::vector<ScreenVertex>> quads;
  for (const plat::RecordedEntry& entry : device.Log()) {
    if (entry.call != plat::RecordedCall::DrawUP || entry.c != sizeof(ScreenVertex)) continue;
    std::vector<ScreenVertex> quad(entry.vertices.size() / sizeof(ScreenVertex));
    std::memcpy(quad.data(), entry.vertices.data(), quad.size() * sizeof(ScreenVertex));
    quads.push_back(quad);
  }
  return quads;
}

// A two-player tournament draws each player's half; a text over player 2's
// ball lands over that ball, not at half its projected x.
TEST_F(BoardTest, FloatingTextInTheRightViewSitsOverItsBall) {
  GameApp& app = Ready();
  app.mParty = true;
  Board* board = StartRace(1, 1, false, false, 2);
  ASSERT_EQ(board->mPlayerCount, 2);
  Ball* ball = app.mPlayerSlots[1].mBall;
  ASSERT_NE(ball, nullptr);
  ball->mPosition = Vec3(300, 26, 100);
  ball->mCameraPoint = ball->mPosition;
  ball->SetText("+500");
  Graphics& graphics = *app.mGraphics;
  graphics.SetViewport(1, 0);
  board->FollowBall(ball, false);
  const Vec3 seen = graphics.ProjectToScreen(ball->mPosition);
  ASSERT_GT(seen.x, 400.0f);
  auto& device = static_cast<plat::RecordingRenderDevice&>(*graphics.Device());
  device.ClearLog();
  ball->DrawText(&graphics);
  float low = 1e9f;
  float high = -1e9f;
  for (const auto& quad : Quads(device)) {
    for (const ScreenVertex& v : quad) {
      low = std::min(low, v.x);
      high = std::max(high, v.x);
    }
  }
  ASSERT_LT(low, high);
  EXPECT_NEAR((low + high) / 2.0f, seen.x, 4.0f);
  graphics.SetViewport(0, 0);
}

TEST_F(BoardTest, ClockShowsNoTimeBelowZeroAndWarnsInRed) {
  GameApp& app = Ready();
  app.mFont72 = MakeTestFont(app.mGraphics);
  Board* board = StartRace(1);
  board->mViewBall = PlayerBall();
  struct Case {
    const char* name;
    int32_t time;
    bool blinkerOn;
    int glyphs;        // glyphs of the seconds and tenths texts
    uint32_t colour;   // of the text (not its shadow)
  } cases[] = {
      {"time still to be poured in shows 0.0", -150, false, 3, 0xFFFF0000u},
      {"below six seconds is red", 599, false, 3, 0xFFFF0000u},
      {"below eleven seconds blinks: on", 1099, true, 4, 0xFFFF0000u},
      {"below eleven seconds blinks: off", 1099, false, 4, 0xFFFFFFFFu},
      {"eleven seconds is white", 1100, true, 4, 0xFFFFFFFFu},
  };
  auto& device = static_cast<plat::RecordingRenderDevice&>(*app.mGraphics->Device());
  for (const Case& c : cases) {
    Player().mTimePool = c.time;
    board->mSlowBlinker.mOn = c.blinkerOn;
    device.ClearLog();
    board->DrawTime(app.mGraphics);
    const auto quads = Quads(device);
    ASSERT_EQ(quads.size(), static_cast<size_t>(2 * c.glyphs)) << c.name;  // each glyph with its shadow
    EXPECT_EQ(quads.back()[0].color, c.colour) << c.name;  // the tenths, drawn last
  }
}

// Signs share their template's materials: a tar sign shows its own picture
// only for its own draw, so a plain sign drawn after it shows the template's.
// Both on a small sign world and on the generated one.
TEST_F(BoardTest, TarSignPictureLeavesPlainSignsTheirOwnPicture) {
  GameApp& app = Ready();
  gen::DataTree tree(mRoot);
  gen::Image plain(8, 8, gen::Rgba{10, 200, 10, 255});
  gen::Image tar(8, 8, gen::Rgba{200, 10, 10, 255});
  ASSERT_TRUE(plain.WriteTo(tree, "textures\\signplain.png"));
  ASSERT_TRUE(plain.WriteTo(tree, "textures\\sign-bewarethetar.png"));
  ASSERT_TRUE(tar.WriteTo(tree, "textures\\signtar.png"));
  gen::WorldModel world;
  const char* textures[3] = {nullptr, nullptr, "signplain.png"};
  for (int i = 0; i < 3; ++i) {
    gen::WorldGroupModel group;
    group.name = i == 0 ? "POST" : i == 1 ? "FRAME" : "PICTURE";
    group.material = gen::MaterialModel::Colour(1, 1, 1);
    if (textures[i] != nullptr) group.material.SetTexture(textures[i]);
    gen::AddFloor(world, group, 0, 0, 10, 10, static_cast<float>(i));
    world.root.groups.push_back(group);
  }
  gen::ComputeWorldBoxes(world);
  ASSERT_TRUE(gen::WriteWorldFile(tree, "Levels\\TestSign", world));
  std::unique_ptr<MeshWorld> declared(LoadDeclaredWorld("Levels\\PopupSign"));
  MeshWorld small(app.mGraphics, "Levels\\TestSign");
  Board* board = StartRace(1);
  Texture* tarTexture = app.mGraphics->LoadTexture("signtar.png", true);
  for (MeshWorld* source : {&small, declared.get()}) {
    SCOPED_TRACE(source == &small ? "small sign" : "generated sign");
    MeshCollision collision(*source);
    const float angles[3] = {0, 0, 0};
    PopUpSign tarSign(board, source, &collision, Vec3(0, 0, 0), angles);
    PopUpSign plainSign(board, source, &collision, Vec3(0, 0, 0), angles);
    tarSign.mTexture = tarTexture;
    tarSign.mRaised = plainSign.mRaised = true;
    Material* picture = source->mData->MaterialAt(2);
    ASSERT_NE(picture, nullptr);
    Texture* own = picture->mTexture;
    ASSERT_NE(own, nullptr);
    auto& device = static_cast<plat::RecordingRenderDevice&>(*app.mGraphics->Device());
    tarSign.Draw(true, 2);
    EXPECT_EQ(device.BoundTexture(), tarTexture->DeviceTexture());
    EXPECT_EQ(picture->mTexture, own);
    plainSign.Draw(true, 2);
    EXPECT_EQ(device.BoundTexture(), own->DeviceTexture());
    delete tarSign.mCollision;
    delete plainSign.mCollision;
  }
  tarTexture->Release();
}

}  // namespace
