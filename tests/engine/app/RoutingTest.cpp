// Window messages through the App to the gadgets: mouse scaling and capture,
// held buttons, the interceptor, keyboard focus, activation, Alt+Enter.

#include "engine/gui/MouseInterceptor.h"
#include "tests/engine/app/AppFixture.h"

#include <gtest/gtest.h>

namespace {

using plat::MessageKind;
using plat::ScriptedWindowSystem;
using testing_app::AppHarness;
using Log = std::vector<std::string>;

// Writes each call down as text, so that a test can compare the whole sequence at once. The entry
// for a press leaves the button out, and a release comes without a position.
class RecordingInterceptor : public MouseInterceptor {
 public:
  void MouseMove(int32_t x, int32_t y) override { log.push_back("move " + Pos(x, y)); }
  void MouseDrag(int32_t x, int32_t y) override { log.push_back("drag " + Pos(x, y)); }
  void MouseDown(int32_t x, int32_t y, int32_t b) override { log.push_back("down " + Pos(x, y)); }
  void MouseUp() override { log.push_back("up"); }
  static std::string Pos(int32_t x, int32_t y) {
    return std::to_string(x) + " " + std::to_string(y);
  }
  Log log;
};

// Follows positions along both routes: to gadgets they are divided by the scale of 0.8 and made
// relative, to an interceptor they go unchanged.
TEST(MouseRouting, WindowPositionsAreScaledInFloat32) {
  AppHarness h;
  h.AddGadget("Screen", 0, 0, 800, 600);
  h.AddGadget("Panel", 100, 50, 200, 200);
  h.log.clear();
  // 640 by 480 shown as 800 by 600: (320, 240) is (400, 300), which double
  // arithmetic would make (399, 299).
  h.Send(MessageKind::MouseMove, 320, 240);
  EXPECT_EQ(h.app.mMouseX, 400);
  EXPECT_EQ(h.app.mMouseY, 300);
  EXPECT_EQ(h.log, (Log{"Screen move 400 300"})) << "hovered since it was added";
  h.log.clear();
  // Gadgets get positions relative to their origin.
  h.Send(MessageKind::MouseMove, 160, 80);  // logical (200, 100)
  // Logical (200, 100) less the panel's origin (100, 50) is (100, 50). The hover changes hands
  // before the move is delivered, and the gadget added later wins where the two overlap.
  EXPECT_EQ(h.log, (Log{"Screen leave", "Panel enter", "Panel move 100 50"}));
  EXPECT_EQ(h.app.mPrevMouseX, 400);

  // An interceptor gets the window position itself.
  RecordingInterceptor interceptor;
  // The App holds a plain pointer to a local object, so it is reset before the test ends: the
  // interceptor, declared after the harness, is destroyed before it.
  h.app.mInterceptor = &interceptor;
  h.Send(MessageKind::MouseMove, 320, 240);
  h.Send(MessageKind::ButtonDown, 320, 240, 0);
  h.Send(MessageKind::MouseMove, 330, 250);  // held: a drag
  h.Send(MessageKind::ButtonUp, 330, 250, 0);
  EXPECT_EQ(interceptor.log, (Log{"move 320 240", "down 320 240", "drag 330 250", "up"}));
  h.app.mInterceptor = nullptr;
}

// The press captures the mouse for gadget A. The drag still goes to the gadget under the mouse, in
// that gadget's own coordinates, but the release goes back to A.
TEST(MouseRouting, ReleaseGoesToTheGadgetThatGotThePress) {
  AppHarness h;
  h.AddGadget("A", 0, 0, 400, 600);
  h.AddGadget("B", 400, 0, 400, 600);
  h.log.clear();
  h.Send(MessageKind::ButtonDown, 80, 80, 0);  // logical (100, 100), on A
  EXPECT_TRUE(h.windows.Captured());
  EXPECT_EQ(h.app.mCapturedGadget->mName, std::string("A"));
  EXPECT_TRUE(h.app.mCapturedGadget->mLeftHeld);
  h.Send(MessageKind::MouseMove, 480, 80);  // a drag onto B
  h.Send(MessageKind::ButtonUp, 480, 80, 0);
  // 480 / 0.8 = 600: B, with its origin at 400, sees the drag at 200, while A, with its origin at
  // 0, gets the release at 600, beyond its own width of 400.
  EXPECT_EQ(h.log, (Log{"A down 100 100 0", "A leave", "B enter", "B drag 200 100 0",
                        "A up 600 100 0"}));
  EXPECT_FALSE(h.windows.Captured());
  EXPECT_EQ(h.app.mCapturedGadget, nullptr);
  EXPECT_FALSE(h.app.mLeftDown);
}

// The two captures end at different times: the first release already clears the captured gadget,
// but the window keeps the mouse until the count of held buttons is back to 0.
TEST(MouseRouting, SecondButtonDuringADragKeepsTheCapture) {
  AppHarness h;
  h.AddGadget("A", 0, 0, 800, 600);
  h.log.clear();
  h.Send(MessageKind::ButtonDown, 8, 8, 0);
  h.Send(MessageKind::ButtonDown, 8, 8, 1);
  h.Send(MessageKind::MouseMove, 16, 8);
  EXPECT_EQ(h.app.mHeldButtons, 2);
  h.Send(MessageKind::ButtonUp, 16, 8, 0);
  EXPECT_TRUE(h.windows.Captured()) << "the right button is still down";
  h.Send(MessageKind::ButtonUp, 16, 8, 1);
  EXPECT_FALSE(h.windows.Captured());
  EXPECT_EQ(h.app.mHeldButtons, 0);
  // One drag per held button, left first; the second release finds no
  // captured gadget left.
  EXPECT_EQ(h.log, (Log{"A down 10 10 0", "A down 10 10 1", "A drag 20 10 0", "A drag 20 10 1",
                        "A up 20 10 0"}));
}

// The App keeps its own button state even while an interceptor takes the messages, so a release on
// that route has to clear the flag and the window's capture as well.
TEST(MouseRouting, InterceptedDragLeavesNoButtonHeld) {
  AppHarness h;
  RecordingInterceptor interceptor;
  h.app.mInterceptor = &interceptor;
  h.Send(MessageKind::ButtonDown, 10, 10, 0);
  EXPECT_TRUE(h.app.mLeftDown);
  h.Send(MessageKind::ButtonUp, 10, 10, 0);
  EXPECT_FALSE(h.app.mLeftDown) << "a released button must not stay held";
  EXPECT_FALSE(h.windows.Captured());
  h.app.mInterceptor = nullptr;
}

// -8 / 0.8 = -10 and -16 / 0.8 = -20: the sign has to survive both the message and the scaling. No
// gadget lies there, so the hover is empty although the button is still held.
TEST(MouseRouting, CapturedMouseOutsideTheWindowIsNegative) {
  AppHarness h;
  h.AddGadget("A", 0, 0, 800, 600);
  h.log.clear();
  h.Send(MessageKind::ButtonDown, 0, 0, 0);
  h.Send(MessageKind::MouseMove, -8, -16);  // dragged past the top-left corner
  EXPECT_EQ(h.app.mMouseX, -10);
  EXPECT_EQ(h.app.mMouseY, -20);
  EXPECT_EQ(h.app.mGadgets->mHoverGadget, nullptr);
}

TEST(MouseRouting, WheelGoesToTheGadgetUnderTheMouse) {
  AppHarness h;
  h.AddGadget("A", 0, 0, 800, 600);
  h.Send(MessageKind::MouseMove, 40, 40);
  h.log.clear();
  // The wheel message is built from the turn alone; the position in the log, 40 / 0.8 = 50, is
  // that of the last move.
  h.Send(ScriptedWindowSystem::Wheel(-120));
  EXPECT_EQ(h.log, (Log{"A wheel 50 50 -120"}));
}

// Each call lowers the count by one, but the button flags and the captured gadget are cleared by
// the first. The count goes 2, 1, 0, and the third call leaves it at 0.
TEST(MouseRouting, ReleaseMouseForgetsEveryButton) {
  AppHarness h;
  h.AddGadget("A", 0, 0, 800, 600);
  h.Send(MessageKind::ButtonDown, 8, 8, 0);
  // Button 2 is the middle one; 0 is the left and 1 the right.
  h.Send(MessageKind::ButtonDown, 8, 8, 2);
  h.app.ReleaseMouse();
  EXPECT_EQ(h.app.mHeldButtons, 1);
  EXPECT_TRUE(h.windows.Captured()) << "it dropped from 2, not 1";
  EXPECT_FALSE(h.app.mLeftDown || h.app.mMiddleDown);
  EXPECT_EQ(h.app.mCapturedGadget, nullptr);
  h.app.ReleaseMouse();
  h.app.ReleaseMouse();
  EXPECT_EQ(h.app.mHeldButtons, 0);
  EXPECT_FALSE(h.windows.Captured());
}

// While the busy count is above 0, SetCursor shows the wait cursor in place of the one asked for.
// Being a count and not a flag, it lets busy stretches nest.
TEST(MouseRouting, BusyShowsTheWaitCursor) {
  AppHarness h;
  h.app.PushBusy(true);
  h.app.SetCursor(h.app.mHandCursor);
  EXPECT_EQ(h.windows.ShownCursor(), plat::CursorKind::Wait);
  h.app.PushBusy(false);
  h.app.PushBusy(false);  // never below 0
  EXPECT_EQ(h.app.mBusyCount, 0);
  h.app.SetCursor(h.app.mHandCursor);
  EXPECT_EQ(h.windows.ShownCursor(), plat::CursorKind::Hand);
}

// A key press is logged by its code and a typed character by its value ('y' is 121); a system key
// leaves no entry even though the gadget has the focus.
TEST(Keyboard, KeysGoToTheFocusGadgetOnly) {
  AppHarness h;
  testing_app::LogGadget* a = h.AddGadget("A", 0, 0, 10, 10);
  h.log.clear();
  h.Send(ScriptedWindowSystem::Key(MessageKind::KeyDown, 27));  // no focus: dropped
  a->SetFocus(true);
  h.Send(ScriptedWindowSystem::Key(MessageKind::KeyDown, 27));
  h.Send(ScriptedWindowSystem::Key(MessageKind::Char, 'y'));
  h.Send(ScriptedWindowSystem::Key(MessageKind::SysKeyDown, 'Y'));  // Alt+Y: a system key
  EXPECT_EQ(h.log, (Log{"A key 27", "A char 121"}));
}

// The first press switches the mode, repeats while the key is held do nothing, and the release
// arms the toggle again. Otherwise a held Alt+Enter would flip the window with each repeat.
TEST(Keyboard, AltEnterTogglesOncePerPress) {
  AppHarness h;
  ASSERT_FALSE(h.windows.Fullscreen());
  h.Send(ScriptedWindowSystem::Key(MessageKind::SysKeyDown, 13));
  EXPECT_TRUE(h.app.mFullscreen);
  EXPECT_TRUE(h.windows.Fullscreen());
  EXPECT_EQ(h.windows.WindowX(), 0);
  h.Send(ScriptedWindowSystem::Key(MessageKind::SysKeyDown, 13));  // held: repeats
  EXPECT_TRUE(h.app.mFullscreen);
  h.Send(ScriptedWindowSystem::Key(MessageKind::SysKeyUp, 13));
  h.Send(ScriptedWindowSystem::Key(MessageKind::SysKeyDown, 13));
  EXPECT_FALSE(h.app.mFullscreen);
  EXPECT_FALSE(h.windows.Fullscreen());
  EXPECT_EQ(h.windows.WindowX(), 63);
  // The logical screen is kept across the toggle.
  EXPECT_EQ(h.app.mVirtualWidth, 800);
  EXPECT_FLOAT_EQ(h.app.mScaleX, 0.8f);
}

TEST(Activation, BroadcastAndOtherWindows) {
  AppHarness h;
  h.AddGadget("A", 0, 0, 800, 600);
  // A held button gives the deactivation below a capture to release.
  h.Send(MessageKind::ButtonDown, 8, 8, 0);
  h.log.clear();
  h.Send(ScriptedWindowSystem::Activate(false));
  EXPECT_FALSE(h.app.mActive);
  EXPECT_FALSE(h.windows.Captured()) << "activation releases the mouse";
  plat::Message other = ScriptedWindowSystem::Activate(true);
  other.window = h.app.mWindow + 100;  // some other window of ours
  // A message for another window does not activate the App, yet the gadgets are still told: this
  // is the second "A inactive" in the log.
  h.Send(other);
  EXPECT_FALSE(h.app.mActive);
  h.Send(ScriptedWindowSystem::Activate(true));
  EXPECT_TRUE(h.app.mActive);
  EXPECT_EQ(h.log, (Log{"A inactive", "A inactive", "A active"}));
  // After the close nothing changes the activation any more.
  h.Send(ScriptedWindowSystem::Close());
  h.Send(ScriptedWindowSystem::Activate(false));
  EXPECT_TRUE(h.app.mActive);
}

TEST(Activation, CursorLeavingTheWindowEndsTheHover) {
  AppHarness h;
  h.AddGadget("A", 0, 0, 800, 600);
  h.windows.SetWindowUnderCursor(h.app.mWindow);
  h.app.Update();
  h.Send(MessageKind::MouseMove, 8, 8);
  ASSERT_NE(h.app.mGadgets->mHoverGadget, nullptr);
  h.log.clear();
  h.windows.SetWindowUnderCursor(0);
  // No mouse move is sent once the cursor is outside, so the hover has to end in Update, which
  // looks at the window under the cursor.
  h.app.Update();
  EXPECT_EQ(h.app.mGadgets->mHoverGadget, nullptr);
  EXPECT_EQ(h.log.front(), "A leave");
}

}  // namespace
