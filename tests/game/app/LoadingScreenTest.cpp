// The loading screen without a graphics device: the logos read from the
// settings store, and when a key or joystick press hands over to
// FinishLoad (only once everything is loaded, only while the screen is
// the one listed gadget, never from a press made during loading).

#include "tests/game/app/GameAppFixture.h"

#include "engine/gui/Gadget.h"
#include "engine/gui/GadgetManager.h"
#include "engine/input/InputManager.h"
#include "game/app/LoadingScreenGadget.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

using testing_game::GameAppTest;

constexpr int kSpace = 57;

TEST_F(GameAppTest, LogosComeFromTheStoreUpToTheFirstMissingNumber) {
  struct Case {
    const char* name;
    const char* logo1;  // null: no LOGO1
    const char* logo3;  // null: no LOGO3
    int expectCount;
    int32_t expectX, expectY;  // of the first logo
  } cases[] = {
      {"none: the default logo", nullptr, nullptr, 1, 672, 472},
      {"tags in any case and order", "<ypos>20</ypos><IMAGE>a.png</IMAGE><XPos>10</XPos>", nullptr,
       1, 10, 20},
      {"LOGO3 without LOGO2 is not read", "<XPOS>5</XPOS>", "<XPOS>7</XPOS>", 1, 5, -1000},
      {"leading digits only", "<XPOS>12px</XPOS><YPOS>abc</YPOS>", nullptr, 1, 12, 0},
      {"not a text of elements", "garbage", nullptr, 1, -1000, -1000},
  };
  for (const Case& c : cases) {
    mApp.reset();
    ASSERT_EQ(std::system(("rm -rf '" + mRoot + "/config'").c_str()), 0);
    {
      auto store = Store();
      store->Open();
      if (c.logo1) {
        ASSERT_TRUE(store->WriteTable("LOGO1", c.logo1, std::strlen(c.logo1)));
      }
      if (c.logo3) {
        ASSERT_TRUE(store->WriteTable("LOGO3", c.logo3, std::strlen(c.logo3)));
      }
      store->Close();
    }
    LoadingScreenGadget screen(&App());
    ASSERT_EQ(screen.mLogos.Count(), c.expectCount) << c.name;
    const auto* logo = static_cast<const LoadingLogo*>(screen.mLogos.At(0));
    EXPECT_EQ(logo->mX, c.expectX) << c.name;
    EXPECT_EQ(logo->mY, c.expectY) << c.name;
  }
}

TEST_F(GameAppTest, LogoValueThatFillsTheWholeBufferReadsAsEmpty) {
  // 1024 bytes leave no room for the end of the text: nothing of it is used.
  std::string text = "<XPOS>10</XPOS>";
  text.resize(LoadingScreenGadget::kLogoTextBytes, ' ');
  {
    auto store = Store();
    store->Open();
    ASSERT_TRUE(store->WriteTable("LOGO1", text.data(), static_cast<uint32_t>(text.size())));
    store->Close();
  }
  LoadingScreenGadget screen(&App());
  ASSERT_EQ(screen.mLogos.Count(), 1);
  const auto* logo = static_cast<const LoadingLogo*>(screen.mLogos.At(0));
  EXPECT_EQ(logo->mX, -1000);
  EXPECT_EQ(logo->mPicture, nullptr);
}

// A started app with a loading screen of two empty items, driven by hand:
// one Step is a drawn frame followed by an update.
class LoadingConfirmTest : public GameAppTest {
 protected:
  LoadingScreenGadget& Start() {
    GameApp& app = App();
    app.mInput = new InputManager(&app);
    app.CreateControllers();
    auto screen = std::make_unique<LoadingScreenGadget>(&app);
    screen->AddDelay();
    screen->AddDelay();
    mScreen = screen.get();
    app.mGadgets->AddGadget(screen.release());
    return *mScreen;
  }
  void Step() {
    if (App().mGadgets->IsListed(mScreen)) mScreen->Draw(nullptr);
    App().Update();
  }
  bool Confirmed() { return App().LoadingComplete(); }

  LoadingScreenGadget* mScreen = nullptr;  // owned by the gadget manager
};

TEST_F(LoadingConfirmTest, KeyHeldThroughTheEndConfirmsInTheFirstUpdateAfterIt) {
  LoadingScreenGadget& screen = Start();
  mInput.SetKey(kSpace, true);
  App().Update();  // updates without a drawn frame load nothing
  App().Update();
  EXPECT_FLOAT_EQ(screen.mProgress, 0.0f);
  Step();
  EXPECT_FLOAT_EQ(screen.mProgress, 0.5f);
  EXPECT_FALSE(screen.mContinueRegion.mEnabled);
  EXPECT_FALSE(Confirmed());
  Step();
  EXPECT_TRUE(Confirmed());
  EXPECT_STREQ(App().mInitStep, "FinishLoad(OK)");
  App().Update();  // the removal pass deletes the screen; the title and main menu stay
  ASSERT_EQ(App().mGadgets->mGadgets.Count(), 2);
  EXPECT_EQ(App().mGadgets->mGadgets.At(0), App().mTitleScreen);
  EXPECT_EQ(App().mGadgets->mGadgets.At(1), App().mMenu);
  EXPECT_EQ(App().mLoadingScreen, nullptr);
}

TEST_F(LoadingConfirmTest, PressDuringLoadingIsNotRemembered) {
  LoadingScreenGadget& screen = Start();
  mInput.SetKey(kSpace, true);
  Step();
  mInput.SetKey(kSpace, false);
  Step();
  Step();
  EXPECT_FLOAT_EQ(screen.mProgress, 1.0f);  // held at 1 past the end of the queue
  EXPECT_TRUE(screen.mContinueRegion.mEnabled);
  EXPECT_FALSE(Confirmed());
  mInput.SetKey(kSpace, true);
  Step();
  EXPECT_TRUE(Confirmed());
}

TEST_F(LoadingConfirmTest, PressWhileAnotherGadgetIsListedIsUsedUp) {
  Start();
  Gadget* splash = new Gadget(&App());
  App().mGadgets->AddGadget(splash);
  Step();
  Step();
  mInput.SetKey(kSpace, true);
  Step();
  EXPECT_FALSE(Confirmed());
  splash->Kill();
  Step();
  Step();
  EXPECT_FALSE(Confirmed());  // the same press, latched
  mInput.SetKey(kSpace, false);
  Step();
  mInput.SetKey(kSpace, true);
  Step();
  EXPECT_TRUE(Confirmed());
}

}  // namespace
