// The App on the program's own platform (the SDL window and the system
// clock), headless: it opens its window, runs the loop and ends when the
// window system reports a close (SDL turns a termination request into one).

#include "platform/backend/Platform.h"
#include "engine/app/App.h"
#include "engine/gui/Gadget.h"
#include "engine/gui/GadgetManager.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

class CountingGadget : public Gadget {
 public:
  explicit CountingGadget(App* app) : Gadget(app) {}
  void Update() override {
    if (++updates == 20) std::raise(SIGTERM);
  }
  int updates = 0;
};

TEST(AppOnSdl, RunsUntilTheWindowCloses) {
  plat::Platform platform(plat::PlatformKind::Desktop);
  App app;
  app.UsePlatform(platform);
  app.mTitle = "Tumblewisp";
  app.Initialize(nullptr, nullptr);
  ASSERT_NE(app.mWindow, 0u);
  auto* gadget = new CountingGadget(&app);
  app.mGadgets->AddGadget(gadget);
  app.Run();
  EXPECT_TRUE(app.mQuit);
  EXPECT_GE(gadget->updates, 20);
  EXPECT_LT(gadget->updates, 200) << "about 20 updates, not a whole catch-up second";
}

}  // namespace
