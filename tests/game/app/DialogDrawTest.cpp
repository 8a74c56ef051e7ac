// What the dialogs and the difficulty page send to the recording device:
// the yes/no boxes placed from the text widths and lit by the keyboard
// choice, the okay dialog's button, and the difficulty page drawn whole
// before its menu panel, with the culling put back.

#include "tests/game/app/MenuFixture.h"

#include "engine/graphics/Vertices.h"
#include "game/app/AbortRaceDialog.h"
#include "game/app/DifficultyMenu.h"
#include "game/app/OkayDialog.h"
#include "game/app/QuitDialog.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using testing_game::kKeyLeft;
using testing_game::kKeyRight;
using testing_game::MenuTest;

struct Quad {
  float x0, y0, x1, y1;
  uint32_t argb;
};

// The untextured quads (fills) drawn since the log was cleared, in order.
std::vector<Quad> Fills(const plat::RecordingRenderDevice& device) {
  std::vector<Quad> quads;
  for (const plat::RecordedEntry& e : device.Log()) {
    if (e.call != plat::RecordedCall::DrawUP || e.vertices.size() != 4 * sizeof(ScreenVertex)) {
      continue;
    }
    ScreenVertex v[4];
    std::memcpy(v, e.vertices.data(), sizeof(v));
    if (v[0].u != 0.0f || v[3].u != 0.0f) continue;  // a glyph or a picture
    quads.push_back({v[0].x, v[0].y, v[3].x, v[3].y, v[0].color});
  }
  return quads;
}

const Quad* FillAt(const std::vector<Quad>& quads, float x, float y) {
  for (const Quad& q : quads) {
    if (q.x0 == x && q.y0 == y) return &q;
  }
  return nullptr;
}

constexpr uint32_t kLit = 0xFF7F7FFFu;   // (0.5, 0.5, 1, 1)
constexpr uint32_t kIdle = 0xBF00007Fu;  // (0, 0, 0.5, 0.75)

TEST_F(MenuTest, YesNoBoxesSitUnderTheTextAndLightWithTheKeyboardChoice) {
  plat::RecordingRenderDevice& device = WithRecordingGraphics();
  GameApp& app = Started();
  auto* dialog = new QuitDialog(&app);
  Add(dialog);
  Run();
  // Centre 113 + 575 / 2 = 400; "YES" is 30 wide; the row is y + 3L + 43.
  const float row = 150 + 3 * 30 + 43;
  auto boxes = [&]() {
    device.ClearLog();
    dialog->Draw(app.mGraphics);
    const std::vector<Quad> fills = Fills(device);
    EXPECT_FALSE(fills.empty());
    if (!fills.empty()) {
      EXPECT_EQ(fills[0].x1, 800.0f);  // the whole screen shaded first
      EXPECT_EQ(fills[0].y1, 600.0f);
    }
    const Quad* yes = FillAt(fills, 400 - 110 - 15, row);
    const Quad* no = FillAt(fills, 400 + 88 - 15, row);
    EXPECT_NE(yes, nullptr);
    EXPECT_NE(no, nullptr);
    if (yes != nullptr) {
      EXPECT_EQ(yes->x1 - yes->x0, 60.0f);
    }
    return std::make_pair(yes ? yes->argb : 0u, no ? no->argb : 0u);
  };
  EXPECT_EQ(boxes(), std::make_pair(kIdle, kIdle));
  Tap(kKeyRight);
  EXPECT_EQ(boxes(), std::make_pair(kIdle, kLit));
  Tap(kKeyLeft);
  EXPECT_EQ(boxes(), std::make_pair(kLit, kIdle));
  // The mouse over a region lights that one whatever the keyboard chose.
  MouseTo(113 + 342 + 5, 150 + 182 + 5);
  EXPECT_EQ(boxes(), std::make_pair(kIdle, kLit));
}

TEST_F(MenuTest, TallerQuestionsPutTheirButtonsBelowTheirLines) {
  plat::RecordingRenderDevice& device = WithRecordingGraphics();
  GameApp& app = Started();
  auto* dialog = new AbortRaceDialog(&app, nullptr);
  Add(dialog);
  Run();
  device.ClearLog();
  dialog->Draw(app.mGraphics);
  // Five lines from y + 78, S - 5 = 25 apart (the last at 328); the closing
  // line 2S - 10 = 50 below it; the row S + L - 18 = 42 below that.
  const std::vector<Quad> fills = Fills(device);
  EXPECT_NE(FillAt(fills, 400 - 110 - 15, 328 + 50 + 42), nullptr);
  // NO only closes it.
  WindowKey(27);
  Run();
  EXPECT_FALSE(App().mGadgets->IsListed(dialog));
}

TEST_F(MenuTest, OkayButtonLightsUnderTheMouse) {
  plat::RecordingRenderDevice& device = WithRecordingGraphics();
  GameApp& app = Started();
  auto* dialog = new OkayDialog(&app, "T", "HELLO", 600);
  Add(dialog);
  Run();
  // Fills land on whole logical pixels.
  const float bx = std::trunc(dialog->mX + dialog->mButton.x);
  const float by = std::trunc(dialog->mY + dialog->mButton.y);
  auto button = [&]() {
    device.ClearLog();
    dialog->Draw(app.mGraphics);
    const auto fills = Fills(device);  // kept while the found quad is read
    const Quad* q = FillAt(fills, bx, by);
    return q != nullptr ? q->argb : 0u;
  };
  EXPECT_EQ(button(), kIdle);
  MouseTo(static_cast<int32_t>(bx) + 3, static_cast<int32_t>(by) + 3);
  EXPECT_EQ(button(), kLit);
  Press(static_cast<int32_t>(bx) + 3, static_cast<int32_t>(by) + 3, 0);
  EXPECT_EQ(app.mButtonLatch[2], GameApp::kLatchHold);  // every slot latched by the close
  Run();
  EXPECT_FALSE(App().mGadgets->IsListed(dialog));
}

TEST_F(MenuTest, DifficultyPageDrawsBeforeItsPanelAndRestoresCulling) {
  plat::RecordingRenderDevice& device = WithRecordingGraphics();
  GameApp& app = Started();
  auto* menu = new DifficultyMenu(&app);
  Add(menu);
  Run();
  device.ClearLog();
  menu->Draw(app.mGraphics);
  const std::vector<Quad> fills = Fills(device);
  const Quad* leftBar = FillAt(fills, 0, 0);
  const Quad* rightBar = FillAt(fills, 660, 0);
  ASSERT_NE(leftBar, nullptr);
  ASSERT_NE(rightBar, nullptr);
  EXPECT_EQ(leftBar->x1, 167.0f);
  // The panel comes after the page.
  const float panelLeft = static_cast<float>(790 - (menu->mWidth + 20));
  const float panelTop = static_cast<float>(590 - (menu->mHeight + 20));
  const Quad* panel = FillAt(fills, panelLeft, panelTop);
  ASSERT_NE(panel, nullptr);
  EXPECT_GT(panel, rightBar);
  EXPECT_EQ(app.mGraphics->mCullSetting, 3);
}

}  // namespace
