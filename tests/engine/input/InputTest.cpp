// The keyboard, joysticks and player controllers over the scripted input
// layer: bindings from the settings store, key and stick directions, button
// queries, device failures.

#include "engine/app/App.h"
#include "engine/input/InputManager.h"
#include "engine/input/Joystick.h"
#include "engine/input/Keyboard.h"
#include "engine/input/PlayerController.h"
#include "engine/util/RegistrySettings.h"
#include "platform/backend/Platform.h"
#include "platform/input/ScriptedInputSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Drives the input classes through a scripted input layer, so that keys, sticks, focus and device
// failures are set by the test. A test first prepares the settings store and the scripted devices,
// then calls Manager(), whose first call builds the InputManager that reads the bindings and sets
// up the devices. Each manager update copies the scripted keyboard and joystick state, and the
// PlayerController queries answer from that copy, so a change shows only after an update. Mouse
// queries need no update: they use the pointer position and the App's button flags directly.
constexpr int kUp = 200, kDown = 208, kLeft = 203, kRight = 205, kEnter = 28, kSpace = 57;

// An App (never initialised) with a settings key of its own and the
// scripted input layer in use.
class InputTest : public ::testing::Test {
 protected:
  // The process id and the counter give each test a settings key of its own, because destroying
  // the manager writes the bindings back and a later test would otherwise start from them. Both
  // calls must come before the first Manager() call, which uses the store and the platform.
  void SetUp() override {
    static int serial = 0;
    const std::string key = "TumblewispTests\\Input" + std::to_string(getpid()) + "_" +
                            std::to_string(++serial);
    mApp.mRegistry->SetKey(key.c_str());
    mApp.UsePlatform(mPlatform);
  }
  // Destroys the manager while the App and its settings store still exist, since the keyboard
  // bindings are written to that store on the way out.
  void TearDown() override { mManager.reset(); }

  // Built on first use rather than in SetUp, so that a test can still write bindings, add
  // controllers or make the start fail beforehand. Changes to those after the first call come too
  // late for this manager.
  InputManager& Manager() {
    if (mManager == nullptr) mManager = std::make_unique<InputManager>(&mApp);
    return *mManager;
  }
  // Sets exactly these keys down and runs one input update.
  void Hold(std::initializer_list<int> codes) {
    mInput.ClearKeys();
    for (int code : codes) mInput.SetKey(code, true);
    Manager().Update();
  }

  // The order of these members matters: mInput refers into mPlatform and mSettings into mApp, so
  // each must follow its owner. mManager comes last and is therefore destroyed first.
  plat::Platform mPlatform{plat::PlatformKind::Recording};
  plat::ScriptedInputSystem& mInput = *mPlatform.ScriptedInput();
  App mApp;
  RegistrySettings& mSettings = *mApp.mRegistry;  // the App's store
  std::unique_ptr<InputManager> mManager;
};

}  // namespace

// ---------------------------------------------------------------------------
// Bindings

TEST_F(InputTest, BindingsComeFromTheStoreWithDefaultsAndFallbacks) {
  mSettings.Open();
  ASSERT_TRUE(mSettings.WriteDword("KeyUp", 300));         // past 255: default
  ASSERT_TRUE(mSettings.WriteDword("KeyDown", 31));        // taken (S)
  ASSERT_TRUE(mSettings.WriteFlag("KeyLeft", true));       // unreadable as a DWORD: 0
  // "KeyRight" missing: default
  ASSERT_TRUE(mSettings.WriteDword("KeyAction1", 0xFFFFFFFFu));  // would be -1: default
  ASSERT_TRUE(mSettings.WriteDword("KeyAction2", 255));    // the last valid code
  mSettings.Close();

  // The first Manager() call of this test, made only after the store is filled and closed: the
  // bindings are read here.
  const Keyboard& keyboard = *Manager().mKeyboard;
  EXPECT_EQ(keyboard.mUp, kUp);
  EXPECT_EQ(keyboard.mDown, 31);
  EXPECT_EQ(keyboard.mLeft, 0);
  EXPECT_EQ(keyboard.mRight, kRight);
  EXPECT_EQ(keyboard.mAction1, kEnter);
  EXPECT_EQ(keyboard.mAction2, 255);
  EXPECT_STREQ(keyboard.KeyName(keyboard.mLeft), "???");
  EXPECT_STREQ(keyboard.KeyName(keyboard.mAction2), "???");

  // The destructor writes all six back, defaults included.
  mManager.reset();
  mSettings.Open();
  // The fallback passed to GetDword is 1, which is none of the expected codes, so a value that was
  // not written back would fail the check.
  EXPECT_EQ(mSettings.GetDword("KeyUp", 1), static_cast<uint32_t>(kUp));
  EXPECT_EQ(mSettings.GetDword("KeyLeft", 1), 0u);
  EXPECT_EQ(mSettings.GetDword("KeyRight", 1), static_cast<uint32_t>(kRight));
  EXPECT_EQ(mSettings.GetDword("KeyAction1", 1), static_cast<uint32_t>(kEnter));
  mSettings.Close();
}

TEST(KeyNames, TableSpotChecks) {
  struct Case {
    int code;
    const char* name;
  } const cases[] = {
      {0, "???"},          {1, "ESC"},           {11, "0"},
      {43, "\\"},          {55, "* (KEYPAD)"},   {83, ". (KEYPAD)"},
      {84, "???"},         {86, "???"},          {88, "F12"},
      {102, "F15"},        {156, "ENTER (KEYPAD)"}, {162, "PAUSE"},
      {179, ", (KEYPAD)"}, {183, "???"},         {197, "PAUSE"},
      {200, "UP ARROW"},   {211, "DELETE"},      {227, "WAKE"},
      {237, "MEDIA SELECT"}, {238, "???"},       {255, "???"},
  };
  const char* const* names = Keyboard::NameTable();
  for (const Case& c : cases) EXPECT_STREQ(names[c.code], c.name) << "code " << c.code;
}

// ---------------------------------------------------------------------------
// Keyboard

TEST_F(InputTest, KeyboardDirectionLetsRightAndDownWin) {
  // With opposite keys held, right beats left and down beats up instead of cancelling to 0. The
  // result is not brought to unit length as a stick's is: up and left at scale 2 gives (-2, -2).
  struct Case {
    const char* name;
    std::initializer_list<int> held;
    float x, y;
  } const cases[] = {
      {"nothing", {}, 0, 0},
      {"left", {kLeft}, -1, 0},
      {"left and right", {kLeft, kRight}, 1, 0},
      {"up", {kUp}, 0, -1},
      {"up and down", {kUp, kDown}, 0, 1},
      {"up and left", {kUp, kLeft}, -1, -1},
      {"unbound key", {30}, 0, 0},
  };
  PlayerController controller("Keyboard", &Manager(), ControllerKind::Keyboard, 2.0f);
  for (const Case& c : cases) {
    Hold(c.held);
    // The 9s are values no case expects, so GetDirection has to write both outputs even when the
    // direction is zero.
    float x = 9, y = 9;
    controller.GetDirection(x, y);
    EXPECT_EQ(x, c.x * 2.0f) << c.name;
    EXPECT_EQ(y, c.y * 2.0f) << c.name;
  }
}

// The button number selects the kind of query: -1 is any key, 0 is the space bar, 1 is either
// action key, and a number such as 200 is taken as a raw key code. Codes outside the 256-entry key
// table, like 300 and -7, read as not held.
TEST_F(InputTest, KeyboardButtons) {
  Manager().mKeyboard->mAction2 = 30;  // space rebound away from action 2
  PlayerController keyboard("Keyboard", &Manager(), ControllerKind::Keyboard);
  struct Case {
    const char* name;
    std::initializer_list<int> held;
    int button;
    bool down;
  } const cases[] = {
      {"any key", {16}, -1, true},
      {"no key", {}, -1, false},
      {"space is button 0 whatever the bindings", {kSpace}, 0, true},
      {"action 2 is not button 0", {30}, 0, false},
      {"action 1", {kEnter}, 1, true},
      {"rebound action 2", {30}, 1, true},
      {"space no longer an action", {kSpace}, 1, false},
      {"raw key code", {kUp}, kUp, true},
      {"code past the table", {kUp}, 300, false},
      {"negative code", {kUp}, -7, false},
  };
  for (const Case& c : cases) {
    Hold(c.held);
    EXPECT_EQ(keyboard.IsButtonDown(c.button), c.down) << c.name;
  }
}

// A keyboard that cannot be read (the window lacks the focus) gives an
// all-up state for that update and is acquired again.
TEST_F(InputTest, FailedKeyboardReadGivesNoKeys) {
  Hold({kEnter});
  ASSERT_TRUE(Manager().mKeyboard->IsActionDown());
  const int acquiresBefore = mInput.mKeyboardAcquires;
  mInput.SetFocus(false);
  Manager().Update();
  EXPECT_FALSE(Manager().mKeyboard->IsAnyKeyDown());
  EXPECT_EQ(mInput.mKeyboardAcquires, acquiresBefore + 1);
  // Enter is still down in the scripted layer, so regaining the focus is enough. Calling Hold here
  // would hide that, as it sets the keys anew.
  mInput.SetFocus(true);
  Manager().Update();
  EXPECT_TRUE(Manager().mKeyboard->IsActionDown());
}

// ---------------------------------------------------------------------------
// Joysticks

TEST_F(InputTest, JoysticksThatFailSetUpAreDroppedAndNamesKeepTwoWords) {
  // Everything is added and marked before Manager() runs, because the set-up happens in its
  // constructor.
  mInput.AddController("Acme Turbo Stick Pro");
  const int broken = mInput.AddController("Broken Pad");
  mInput.AddController("Gamepad");
  mInput.AddController("Fourth One");
  mInput.AddController("Fifth Wheel");
  mInput.ControllerAt(broken).mFailsSetUp = true;

  InputManager& manager = Manager();
  // Five were added and one dropped. The numbered pointers close the gap, so "Gamepad", added
  // third, becomes joystick 2.
  EXPECT_EQ(manager.mJoysticks.Count(), 4);
  ASSERT_NE(manager.mJoystick1, nullptr);
  EXPECT_STREQ(manager.mJoystick1->mName, "Acme Turbo");
  EXPECT_STREQ(manager.mJoystick2->mName, "Gamepad");
  EXPECT_STREQ(manager.mJoystick3->mName, "Fourth One");
  EXPECT_STREQ(manager.mJoystick4->mName, "Fifth Wheel");
}

// Each axis is set to 0 on its own when its magnitude is below 100, and what remains is scaled to
// length 1. So (150, 90) becomes (150, 0) and then (1, 0), while (300, -400) has length 500 and
// gives (0.6, -0.8). Directions between the eight main ones are kept.
TEST_F(InputTest, JoystickDirectionIsQuantisedToAUnitVector) {
  const int index = mInput.AddController("Stick");
  InputManager& manager = Manager();
  PlayerController stick("Stick", &manager, ControllerKind::Joystick1, 1.0f, manager.mJoystick1);
  struct Case {
    const char* name;
    int32_t x, y;
    float expectX, expectY;
  } const cases[] = {
      {"centre", 0, 0, 0, 0},
      {"inside the dead zone", 99, -99, 0, 0},
      {"y cut to 0", 150, 90, 1, 0},
      {"full diagonal", -1000, 1000, -0.70710677f, 0.70710677f},
      {"uneven", 300, -400, 0.6f, -0.8f},
      {"just out of the dead zone", 0, -100, 0, -1},
  };
  for (const Case& c : cases) {
    mInput.ControllerAt(index).mState.x = c.x;
    mInput.ControllerAt(index).mState.y = c.y;
    // The controller reads the joystick's copy of the state, which only this update refreshes.
    manager.Update();
    float x = 9, y = 9;
    stick.GetDirection(x, y);
    EXPECT_NEAR(x, c.expectX, 1e-6f) << c.name;
    EXPECT_NEAR(y, c.expectY, 1e-6f) << c.name;
  }
  // Kinds without a device give nothing.
  PlayerController missing("Not Connected", &manager, ControllerKind::Joystick2);
  float x = 9, y = 9;
  missing.GetDirection(x, y);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_FALSE(missing.IsButtonDown(-1));
}

TEST_F(InputTest, JoystickButtons) {
  const int index = mInput.AddController("Pad");
  InputManager& manager = Manager();
  PlayerController pad("Pad", &manager, ControllerKind::Joystick1, 1.0f, manager.mJoystick1);
  // A reference to the scripted state, so presses add up: button 4 is still down when button 3
  // joins it.
  plat::JoystickState& state = mInput.ControllerAt(index).mState;

  state.buttons[4] = 0x80;
  manager.Update();
  EXPECT_FALSE(pad.IsButtonDown(-1)) << "only buttons 0 to 3 count as any";
  EXPECT_TRUE(pad.IsButtonDown(4));
  state.buttons[3] = 0x80;
  manager.Update();
  EXPECT_TRUE(pad.IsButtonDown(-1));
  // Numbers outside the button array, on either side, read as not held.
  EXPECT_FALSE(pad.IsButtonDown(128));
  EXPECT_FALSE(pad.IsButtonDown(-2));
}

// Polling: a device that keeps reporting its input as lost is acquired a
// bounded number of times and reads as all zero; without the focus a stick
// reads as centred and nothing held.
TEST_F(InputTest, JoystickPollFailuresGiveAZeroState) {
  const int index = mInput.AddController("Pad");
  plat::ScriptedInputSystem::Controller& pad = mInput.ControllerAt(index);
  pad.mState.x = 1000;
  pad.mState.buttons[0] = 0x80;
  Joystick& joystick = *Manager().mJoystick1;

  Manager().Update();
  EXPECT_EQ(joystick.mX, 1000);
  // A poll that succeeds does not acquire the device again.
  EXPECT_EQ(pad.mAcquireCount, 0);

  // The failed poll starts the acquiring: two tries report the input as lost and the third
  // succeeds, which makes 3. The state is then read in the same update, so x is 1000 at once.
  pad.mPollFailures = 1;
  pad.mLostAcquires = 2;  // lost twice, then back
  Manager().Update();
  EXPECT_EQ(pad.mAcquireCount, 3);
  EXPECT_EQ(joystick.mX, 1000);

  pad.mPollFailures = 1000;
  pad.mLostAcquires = -1;  // never comes back
  pad.mReadFails = true;
  // Cleared so that the count below covers this update alone. The limit on tries is what lets the
  // update return when the device stays lost.
  pad.mAcquireCount = 0;
  Manager().Update();
  EXPECT_EQ(pad.mAcquireCount, Joystick::kAcquireTriesMax);
  // The 1000 from the update before must not linger, or a lost stick would keep steering.
  EXPECT_EQ(joystick.mX, 0);
  EXPECT_FALSE(joystick.IsButtonDown(0));

  pad.mPollFailures = 0;
  pad.mLostAcquires = 0;
  pad.mReadFails = false;
  // The scripted stick still holds x at 1000 throughout, so the 0 comes from the missing focus
  // alone.
  mInput.SetFocus(false);
  Manager().Update();
  EXPECT_EQ(joystick.mX, 0);
  mInput.SetFocus(true);
  Manager().Update();
  EXPECT_EQ(joystick.mX, 1000);
}

// ---------------------------------------------------------------------------
// Mouse

TEST_F(InputTest, MouseDirectionIsTheMoveSinceTheLastCall) {
  mApp.mScreenWidth = 641;  // centre (320, 240): whole halves
  mApp.mScreenHeight = 480;
  PlayerController mouse("Mouse/Trackball", &Manager(), ControllerKind::Mouse, 0.5f);
  float x = 9, y = 9;

  mInput.MoveCursor(330, 236);
  mouse.GetDirection(x, y);
  // The offset from the screen centre times the scale: (330 - 320) * 0.5 = 5 and (236 - 240) * 0.5
  // = -2. The call then puts the pointer back at the centre, so the next one measures from there
  // and gives 0.
  EXPECT_EQ(x, 5.0f);
  EXPECT_EQ(y, -2.0f);
  EXPECT_EQ(mInput.mCursorX, 320);
  EXPECT_EQ(mInput.mCursorY, 240);
  mouse.GetDirection(x, y);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);

  // Without the focus there is no movement and the pointer is left alone.
  mInput.SetFocus(false);
  // With the focus this position would give (-160, -120).
  mInput.MoveCursor(0, 0);
  const int setsBefore = mInput.mCursorSets;
  mouse.GetDirection(x, y);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(mInput.mCursorSets, setsBefore);
}

// The flags are read from the App at the time of the query, so no manager update is needed. Button
// 0 is the left one and 2 the middle one, -1 is true when any is held, and 3 is no button.
TEST_F(InputTest, MouseButtonsAreTheAppsHeldFlags) {
  PlayerController mouse("Mouse/Trackball", &Manager(), ControllerKind::Mouse);
  EXPECT_FALSE(mouse.IsButtonDown(-1));
  mApp.mMiddleDown = true;
  EXPECT_TRUE(mouse.IsButtonDown(-1));
  EXPECT_TRUE(mouse.IsButtonDown(2));
  EXPECT_FALSE(mouse.IsButtonDown(0));
  mApp.mLeftDown = true;
  EXPECT_TRUE(mouse.IsButtonDown(0));
  EXPECT_FALSE(mouse.IsButtonDown(3));
}

// ---------------------------------------------------------------------------
// No input at all

TEST_F(InputTest, WithoutInputThereIsNoKeyboardAndNoJoystick) {
  // Set before the manager is built. The pad and the held key are there to show that neither gets
  // through once the start has failed.
  mInput.mStartFails = true;
  mInput.AddController("Pad");
  mInput.SetKey(kEnter, true);
  InputManager& manager = Manager();
  EXPECT_EQ(manager.mDirectInput, nullptr);
  EXPECT_EQ(manager.mKeyboard, nullptr);
  EXPECT_EQ(manager.mJoystick1, nullptr);
  EXPECT_EQ(manager.mJoysticks.Count(), 0);
  // Update and the controllers below must cope with the null keyboard and joysticks, and answer
  // with nothing held and no movement.
  manager.Update();
  PlayerController keyboard("Keyboard", &manager, ControllerKind::Keyboard);
  PlayerController mouse("Mouse/Trackball", &manager, ControllerKind::Mouse);
  EXPECT_FALSE(keyboard.IsButtonDown(-1));
  float x = 9, y = 9;
  mouse.GetDirection(x, y);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
}
