// The controller slots and the confirm test: a held button confirms once
// until its slot's buttons are all released for one update; the keyboard's
// action keys count first for a test from slot 2; the no-mouse form skips
// the mouse.

#include "tests/game/app/GameAppFixture.h"

#include "engine/input/InputManager.h"
#include "engine/input/PlayerController.h"

namespace {

using testing_game::GameAppTest;

constexpr int kEnter = 28;
constexpr int kLetterA = 30;

class ConfirmTest : public GameAppTest {
 protected:
  GameApp& Started() {
    GameApp& app = App();
    app.mInput = new InputManager(&app);  // the App deletes it
    app.CreateControllers();
    return app;
  }
};

TEST_F(ConfirmTest, SlotsNameTheirDevicesAndMissingOnesAreNotConnected) {
  const int32_t pad = mInput.AddController("Gamepad Deluxe Turbo Edition");
  (void)pad;
  GameApp& app = Started();
  EXPECT_STREQ(app.mControllers[0]->mName, "Keyboard");
  EXPECT_EQ(app.mControllers[0]->mKind, ControllerKind::Keyboard);
  EXPECT_STREQ(app.mControllers[1]->mName, "Mouse/Trackball");
  EXPECT_EQ(app.mControllers[1]->mKind, ControllerKind::Mouse);
  EXPECT_STREQ(app.mControllers[2]->mName, "Gamepad Deluxe");
  EXPECT_EQ(app.mControllers[2]->mKind, ControllerKind::Joystick1);
  EXPECT_STREQ(app.mControllers[3]->mName, "Not Connected");
  EXPECT_EQ(app.mControllers[3]->mKind, ControllerKind::None);
}

TEST_F(ConfirmTest, HeldKeyConfirmsOnceUntilReleasedForAnUpdate) {
  GameApp& app = Started();
  mInput.SetKey(kEnter, true);
  app.Update();
  EXPECT_TRUE(app.AnyButtonPressed(0));
  EXPECT_FALSE(app.AnyButtonPressed(0));
  app.Update();  // still held: the latch stays
  EXPECT_FALSE(app.AnyButtonPressed(0));
  mInput.SetKey(kEnter, false);
  app.Update();  // one update with nothing down clears it
  mInput.SetKey(kEnter, true);
  app.Update();
  EXPECT_TRUE(app.AnyButtonPressed(0));
}

TEST_F(ConfirmTest, TestFromSlotTwoTakesTheActionKeysOnTheKeyboardLatch) {
  GameApp& app = Started();
  mInput.SetKey(kLetterA, true);  // a key, but no action key
  app.Update();
  EXPECT_FALSE(app.AnyButtonPressed(2));
  EXPECT_TRUE(app.AnyButtonPressedNoMouse());
  mInput.SetKey(kLetterA, false);
  app.Update();

  mInput.SetKey(kEnter, true);
  app.Update();
  EXPECT_TRUE(app.AnyButtonPressed(2));
  EXPECT_EQ(app.mButtonLatch[0], GameApp::kLatchHold);
  EXPECT_FALSE(app.AnyButtonPressedNoMouse());  // the same press, already taken
}

TEST_F(ConfirmTest, MouseButtonsCountOnlyWhereTheMouseSlotIsAsked) {
  const int32_t pad = mInput.AddController("Pad");
  GameApp& app = Started();
  app.mLeftDown = true;
  app.Update();
  EXPECT_FALSE(app.AnyButtonPressedNoMouse());
  EXPECT_TRUE(app.AnyButtonPressed(1));
  EXPECT_EQ(app.mButtonLatch[1], GameApp::kLatchHold);

  mInput.ControllerAt(pad).mState.buttons[3] = 0x80;
  app.Update();
  EXPECT_TRUE(app.AnyButtonPressedNoMouse());
  EXPECT_EQ(app.mButtonLatch[2], GameApp::kLatchHold);
}

}  // namespace
