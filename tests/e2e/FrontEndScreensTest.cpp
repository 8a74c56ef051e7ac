// From the loading screen's confirm to the title backdrop and the main
// menu, and from the main menu to the high-score table and the credits page
// and back, on the real game in the generated data tree.

#include "tests/e2e/HarnessRun.h"

#include <stb_image.h>

namespace {

using e2e::Has;
using e2e::HarnessTest;

// Enough updates for the 192 drawn frames the loading takes.
constexpr const char* kLoadAll = "wait 300\n";
constexpr const char* kConfirm = "key ENTER tap\nwait 2\n";
constexpr const char* kDown = "key DOWN ARROW tap\nwait 1\n";

TEST_F(HarnessTest, ConfirmShowsTheTitleUnderTheMainMenu) {
  const std::string shot = mRoot + "/title.png";
  const e2e::RunResult run =
      Run(std::string(kLoadAll) + kConfirm + "expect Demo\nexpect Main Menu\ndump\nscreenshot " +
          shot + "\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 1u) << run.errors;
  const std::string& shown = run.dumps[0];
  // The backdrop first, so the menu draws over it.
  EXPECT_TRUE(Has(shown, "\"gadgets\":[\"Demo\",\"Main Menu\"]")) << shown;
  EXPECT_TRUE(Has(shown, "\"focus\":\"Main Menu\"")) << shown;
  EXPECT_TRUE(Has(shown, "\"initStep\":\"FinishLoad(OK)\"")) << shown;
  EXPECT_TRUE(Has(shown, "\"messageBoxes\":[]")) << shown;
  // The lower left quarter of the title picture (reddish) shows where
  // neither the loading screen's white nor the backdrop's dark blue would.
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr) << run.errors;
  const int x = width / 80, y = height - height / 60;  // logical (10, 590)
  const unsigned char* p = pixels + 4 * (y * width + x);
  EXPECT_GT(p[0], p[2] + 40) << "r " << int(p[0]) << " g " << int(p[1]) << " b " << int(p[2]);
  EXPECT_LT(p[1], 240);
  stbi_image_free(pixels);
}

TEST_F(HarnessTest, HighScoresAndCreditsLeadBackToANewMainMenuOverTheTitle) {
  std::string script = std::string(kLoadAll) + kConfirm;
  script += kDown;  // HIGH SCORES
  script += std::string(kConfirm) + "dump\n";
  script += "wait 120\n" + std::string(kConfirm) + "dump\n";  // DONE
  for (int i = 0; i < 3; ++i) script += kDown;  // CREDITS
  script += std::string(kConfirm) + "dump\n";
  script += "wait 400\n" + std::string(kConfirm) + "dump\n";  // DONE, mid-scroll
  const e2e::RunResult run = Run(script, "--recording");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 4u) << run.errors;

  const std::string& table = run.dumps[0];
  EXPECT_TRUE(Has(table, "\"gadgets\":[\"Demo\",\"Simple Menu\"]")) << table;
  EXPECT_TRUE(Has(table, "\"menuRows\":[\"BACK\"]")) << table;
  const std::string& afterTable = run.dumps[1];
  EXPECT_TRUE(Has(afterTable, "\"gadgets\":[\"Demo\",\"Main Menu\"]")) << afterTable;
  EXPECT_TRUE(Has(afterTable, "\"selected\":\"PLAY\"")) << afterTable;

  const std::string& credits = run.dumps[2];
  EXPECT_TRUE(Has(credits, "\"gadgets\":[\"Demo\",\"Credits Gadget\"]")) << credits;
  EXPECT_TRUE(Has(credits, "\"focus\":\"Credits Gadget\"")) << credits;
  const std::string& afterCredits = run.dumps[3];
  EXPECT_TRUE(Has(afterCredits, "\"gadgets\":[\"Demo\",\"Main Menu\"]")) << afterCredits;
  EXPECT_TRUE(Has(afterCredits, "\"messageBoxes\":[]")) << afterCredits;
}

}  // namespace
