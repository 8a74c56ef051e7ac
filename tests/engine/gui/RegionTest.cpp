// Hotspot regions inside a gadget: hover, cursor, clicks, the slider's drag.

#include "engine/gui/CircleRegion.h"
#include "engine/gui/HotspotRegion.h"
#include "engine/gui/SliderRegion.h"
#include "engine/gui/WebLinkGadget.h"
#include "platform/window/LinkOpener.h"
#include "tests/engine/app/AppFixture.h"

#include <gtest/gtest.h>

namespace {

using plat::MessageKind;
using testing_app::AppHarness;

// Checks how regions inside a gadget react to mouse messages sent through the app harness. A move
// selects the hovered region and its cursor, and the press that follows goes to that region, so
// the tests send a move before they press. A pressed slider installs its interceptor in the App
// and follows the pointer through it until the button comes up. The regions are locals that the
// gadget lists by pointer, so a test that adds some clears the list before they go out of scope.
// The last test covers when a web link gadget ends.
class ClickRegion : public HotspotRegion {
 public:
  using HotspotRegion::HotspotRegion;
  void MouseDown(int32_t px, int32_t py, int32_t button) override {
    downX = px;
    downY = py;
  }
  // Both start at -1, a position no press inside the region can give, so a click that never
  // arrived shows up.
  int32_t downX = -1;
  int32_t downY = -1;
};

TEST(HotspotRegion, HoverPicksTheCursorAndGetsTheClick) {
  AppHarness h;
  h.app.SetVirtualResolution(640, 480);  // one to one
  Gadget* gadget = new Gadget(&h.app);
  gadget->mX = 100;
  gadget->mY = 100;
  gadget->mW = 200;
  gadget->mH = 200;
  ClickRegion button(10, 10, 50, 20);
  HotspotRegion text(100, 10, 50, 20);
  text.mHandCursor = false;
  text.mIBeamCursor = true;
  HotspotRegion disabled(0, 0, 200, 200);
  disabled.mEnabled = false;
  gadget->mRegions.Add(&button);
  gadget->mRegions.Add(&text);
  gadget->mRegions.Add(&disabled);
  h.app.mGadgets->AddGadget(gadget);

  h.Send(MessageKind::MouseMove, 115, 112);
  EXPECT_EQ(gadget->mHoveredRegion, &button);
  EXPECT_EQ(h.windows.ShownCursor(), plat::CursorKind::Hand);
  h.Send(MessageKind::ButtonDown, 115, 112, 0);
  // Relative to the region: the gadget is at (100, 100), the region at
  // (10, 10) inside it.
  EXPECT_EQ(button.downX, 5);
  EXPECT_EQ(button.downY, 2);
  h.Send(MessageKind::ButtonUp, 115, 112, 0);

  // Gadget-local (105, 12), inside the text region only. The disabled region covers this point as
  // well, and (80, 80) below, but is never picked.
  h.Send(MessageKind::MouseMove, 205, 112);
  EXPECT_EQ(gadget->mHoveredRegion, &text);
  EXPECT_EQ(h.windows.ShownCursor(), plat::CursorKind::IBeam);
  h.Send(MessageKind::MouseMove, 180, 180);
  EXPECT_EQ(gadget->mHoveredRegion, nullptr);
  EXPECT_EQ(h.windows.ShownCursor(), plat::CursorKind::Arrow);
  gadget->mRegions.Clear();
}

// The distance from the centre decides, not a bounding box: (14, 14) is about 5.66 away and so
// outside, though each axis is off by only 4.
TEST(CircleRegion, InsideIsStrictlyLessThanTheRadius) {
  CircleRegion circle(10, 10, 5);
  EXPECT_TRUE(circle.Contains(10, 10));
  EXPECT_TRUE(circle.Contains(14.9f, 10));
  EXPECT_FALSE(circle.Contains(15, 10)) << "on the rim is outside";
  EXPECT_FALSE(circle.Contains(14, 14));
}

// The knob travels the track width less its own, 220 - 20 = 200, so value 0.5 puts its left edge
// at 100 + 100 = 200.
TEST(SliderRegion, KnobDragIsClampedAndEndsOnRelease) {
  AppHarness h;  // 640 by 480 shown as 800 by 600: scale 0.8
  Gadget* panel = new Gadget(&h.app);
  panel->mW = 800;
  panel->mH = 600;
  SliderRegion slider(&h.app);
  slider.x = 100;
  slider.y = 100;
  slider.w = 220;
  slider.h = 20;
  slider.mKnobWidth = 20;
  slider.mValue = 0.5f;  // knob from 200 to 220 (logical)
  panel->mRegions.Add(&slider);
  h.app.mGadgets->AddGadget(panel);

  EXPECT_FALSE(slider.Contains(150, 110)) << "only the knob is hot";
  EXPECT_TRUE(slider.Contains(210, 110));
  h.Send(MessageKind::MouseMove, 168, 88);  // logical (210, 110): on the knob
  ASSERT_EQ(panel->mHoveredRegion, &slider);
  h.Send(MessageKind::ButtonDown, 168, 88, 0);
  EXPECT_EQ(h.app.mInterceptor, &slider.mInterceptor);

  struct Step {
    const char* name;
    int32_t windowX;
    float expect;
  };
  const Step steps[] = {
      {"far past the right end", 2000, 1.0f},
      {"past the left end, outside the window", -300, 0.0f},
      {"back in the middle", 168, 0.5f},
  };
  for (const Step& s : steps) {
    // Reset for each step, so that every drag has to set it again.
    slider.mChanged = false;
    h.Send(MessageKind::MouseMove, s.windowX, 88);
    EXPECT_NEAR(slider.mValue, s.expect, 0.01f) << s.name;
    EXPECT_TRUE(slider.mChanged) << s.name;
  }
  h.Send(MessageKind::ButtonUp, 168, 88, 0);
  EXPECT_EQ(h.app.mInterceptor, nullptr);
  EXPECT_FALSE(h.app.mLeftDown);
  panel->mRegions.Clear();
}

// The drag must count the gadget's position: the knob's left edge is at 100 + 100 + 100 = 300.
// Leaving out the gadget's 100 would shift the value by 100 / 200 = 0.5 on the first move.
TEST(SliderRegion, KnobOfAGadgetAwayFromTheCornerDoesNotJump) {
  AppHarness h;  // scale 0.8
  Gadget* panel = new Gadget(&h.app);
  panel->mX = 100;
  panel->mY = 50;
  panel->mW = 600;
  panel->mH = 400;
  SliderRegion slider(&h.app);
  slider.x = 100;
  slider.y = 100;
  slider.w = 220;
  slider.h = 20;
  slider.mKnobWidth = 20;
  slider.mValue = 0.5f;  // knob from 300 to 320 on the logical screen
  panel->mRegions.Add(&slider);
  h.app.mGadgets->AddGadget(panel);

  h.Send(MessageKind::MouseMove, 248, 128);  // logical (310, 160): the knob's centre
  ASSERT_EQ(panel->mHoveredRegion, &slider);
  h.Send(MessageKind::ButtonDown, 248, 128, 0);
  EXPECT_FLOAT_EQ(slider.mGrabOffset, 0.0f);
  h.Send(MessageKind::MouseMove, 248, 128);
  EXPECT_FLOAT_EQ(slider.mValue, 0.5f) << "held still, the knob stays";
  h.Send(MessageKind::MouseMove, 264, 128);  // 20 logical to the right
  // 16 window pixels are 16 / 0.8 = 20 logical ones, and 20 / 200 of travel adds 0.1.
  EXPECT_FLOAT_EQ(slider.mValue, 0.6f);
  h.Send(MessageKind::ButtonUp, 264, 128, 0);
  panel->mRegions.Clear();
}

// Here the travel is 20 - 20 = 0, so no pointer position maps to a value, and the drag must keep
// the old one.
TEST(SliderRegion, KnobAsWideAsItsTrackStaysPut) {
  AppHarness h;
  SliderRegion slider(&h.app);
  slider.w = 20;
  slider.h = 20;
  slider.mKnobWidth = 20;
  slider.mValue = 0.25f;
  slider.MouseDown(10, 10, 0);
  slider.mInterceptor.MouseDrag(500, 10);
  EXPECT_EQ(slider.mValue, 0.25f);
  EXPECT_EQ(slider.mGrabOffset, 0.0f);
  slider.mInterceptor.MouseUp();
  EXPECT_EQ(h.app.mInterceptor, nullptr);
}

// A link that fails to open removes its gadget in the first update; one that opens keeps it until
// the App is deactivated. The manager deletes removed gadgets, hence a new one for the second
// half.
TEST(WebLinkGadget, UnopenableLinkEndsAtTheNextUpdate) {
  AppHarness h;
  plat::DialogRecorder& recorder = *h.platform.Recorder();
  recorder.mLinkResult = false;
  h.app.mGadgets->AddGadget(new WebLinkGadget(&h.app, "http://example.invalid/", 500));
  h.app.mGadgets->Update();
  EXPECT_EQ(h.app.mGadgets->mGadgets.Count(), 0);

  recorder.mLinkResult = true;
  h.app.mGadgets->AddGadget(new WebLinkGadget(&h.app, "http://example.invalid/", 500));
  h.app.mGadgets->Update();
  EXPECT_EQ(h.app.mGadgets->mGadgets.Count(), 1) << "opened: it waits";
  h.app.Activate(false);  // the browser took the focus
  h.app.mGadgets->Update();
  EXPECT_EQ(h.app.mGadgets->mGadgets.Count(), 0);
  // The failed attempt is recorded too.
  EXPECT_EQ(plat::RecordedLinks().size(), 2u);
}

}  // namespace
