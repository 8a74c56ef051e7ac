// The brand splash: its states on update counts, with and without the brand
// picture, and the hand-over to App::SplashDone.
#include "engine/gui/BrandSplash.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tools/gen/ImageWriter.h"

#include "platform/backend/Platform.h"
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using testing_gfx::FreshTree;
using testing_gfx::GraphicsRig;

// Steps BrandSplash by calling Update in a loop and counts the calls, so the expected lengths are
// in updates and not in seconds. The splash reports its end through App::SplashDone, which this
// subclass counts to prove it happens once. SplashRig supplies the app with graphics on a
// recording platform, and must exist before the splash is constructed.
class SplashApp : public App {
 public:
  void SplashDone() override { ++splashDone; }
  int splashDone = 0;
};

// Runs updates until the splash kills itself; returns how many ran.
int RunToEnd(BrandSplash& splash, SplashApp& app, int* updatesAtFullCaption) {
  int n = 0;
  *updatesAtFullCaption = -1;
  // The cap keeps a splash that never kills itself from hanging the test run.
  while (!splash.mKilled && n < 100000) {
    splash.Update();
    ++n;
    // Keeps the first update at which the logo is fully opaque; the value stays -1 if that never
    // happens.
    if (*updatesAtFullCaption < 0 && splash.mLogoAlpha >= 1.0f) *updatesAtFullCaption = n;
    if (!splash.mKilled) {
      EXPECT_EQ(app.splashDone, 0);
    }
  }
  return n;
}

struct SplashRig {
  SplashRig() {
    app.UsePlatform(platform);
    app.mScreenWidth = 800;
    app.mScreenHeight = 600;
    app.SetVirtualResolution(800, 600);
    graphics = std::make_unique<Graphics>(&app);
    graphics->SetRenderSystem(platform.CreateRenderSystem());
    graphics->Initialize(0, 800, 600, false);
    app.mGraphics = graphics.get();
  }
  // Members are destroyed in reverse order, graphics before app, so the app's raw pointer is
  // cleared first.
  ~SplashRig() { app.mGraphics = nullptr; }
  plat::Platform platform{plat::PlatformKind::Recording};
  SplashApp app;
  std::unique_ptr<Graphics> graphics;
};

TEST(BrandSplash, WithoutTheBrandPictureTheLogoComesAtOnce) {
  SplashRig rig;
  BrandSplash splash(&rig.app);
  EXPECT_EQ(splash.mState, BrandSplash::kLogo);
  int full = 0;
  const int updates = RunToEnd(splash, rig.app, &full);
  EXPECT_EQ(rig.app.splashDone, 1);
  // Subtracting the fade makes the check independent of how long the caption takes to appear.
  EXPECT_EQ(updates - full, 101) << "ends 101 updates after the caption is opaque";
  EXPECT_FLOAT_EQ(splash.mLogoScale, 1.0f);
  splash.Draw(rig.graphics.get());
}

TEST(BrandSplash, TheBrandPictureFadesInAndOutFirst) {
  gen::DataTree tree = FreshTree("splash-brand");
  ASSERT_TRUE(gen::Image(64, 32, gen::Rgba{200, 0, 0, 255}).WriteTo(tree, "textures\\brand.png"));
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  // The splash picks its starting state during construction, so the directory holding the picture
  // must be current by then.
  ASSERT_EQ(chdir(tree.Root().c_str()), 0);
  {
    SplashRig rig;
    BrandSplash splash(&rig.app);
    EXPECT_EQ(splash.mState, BrandSplash::kBrandWait);
    int n = 0;
    while (splash.mState == BrandSplash::kBrandWait) { splash.Update(); ++n; }
    EXPECT_EQ(n, 50);
    while (splash.mState == BrandSplash::kBrandFadeIn) { splash.Update(); ++n; }
    EXPECT_FLOAT_EQ(splash.mBrandAlpha, 1.0f);
    const int fadeIn = n - 50;
    // The fade-in is given a small range, and the later counts subtract the measured value so they
    // stay exact.
    EXPECT_GE(fadeIn, 125);
    EXPECT_LE(fadeIn, 127);
    while (splash.mState == BrandSplash::kBrandHold) { splash.Update(); ++n; }
    EXPECT_EQ(n - 50 - fadeIn, 150);
    while (splash.mState == BrandSplash::kBrandFadeOut) { splash.Update(); ++n; }
    // The 200 is the 50 waiting updates plus the 150 of the hold.
    EXPECT_EQ(n - 200 - fadeIn, 13);
    EXPECT_EQ(splash.mState, BrandSplash::kLogo);
    int full = 0;
    RunToEnd(splash, rig.app, &full);
    EXPECT_EQ(rig.app.splashDone, 1);
  }
  ASSERT_EQ(chdir(previous), 0);
}

}  // namespace
