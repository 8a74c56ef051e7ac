#pragma once
// Test helpers: an App on a virtual clock with a scripted window, and a
// gadget that logs what it receives.

#include "engine/app/App.h"
#include "engine/gui/Gadget.h"
#include "engine/gui/GadgetManager.h"
#include "platform/backend/Platform.h"
#include "platform/clock/Clock.h"
#include "platform/window/MessageBox.h"
#include "platform/window/ScriptedWindowSystem.h"

#include <cstdio>
#include <string>
#include <vector>

namespace testing_app {

// An App that can draw without a graphics device, so the draw schedule is
// visible, and that counts its updates, draws and saves.
class ProbeApp : public App {
 public:
  void Update() override {
    updateTicks.push_back(GetClock().Ticks());
    App::Update();
  }
  void Draw() override {
    drawTicks.push_back(GetClock().Ticks());
    App::Draw();
  }
  void SaveSettings() override {
    ++saveCount;
    App::SaveSettings();
  }
  bool drawable = true;
  std::vector<uint32_t> updateTicks;
  std::vector<uint32_t> drawTicks;
  int saveCount = 0;

 protected:
  bool DrawTargetReady() const override { return drawable; }
};

// A gadget that logs its events as short lines.
class LogGadget : public Gadget {
 public:
  LogGadget(App* app, const char* name, float x, float y, float w, float h,
            std::vector<std::string>* log)
      : Gadget(app), mLog(log) {
    mName = name;
    mX = x;
    mY = y;
    mW = w;
    mH = h;
  }
  ~LogGadget() override { Add("deleted"); }

  void Update() override { ++updates; }
  void Draw(Graphics*) override { ++draws; }
  void MouseMove(int32_t x, int32_t y) override {
    Add("move", x, y);
    Gadget::MouseMove(x, y);
  }
  void MouseDrag(int32_t x, int32_t y, int32_t b) override { Add("drag", x, y, b); }
  void MouseDown(int32_t x, int32_t y, int32_t b) override { Add("down", x, y, b); }
  void MouseUp(int32_t x, int32_t y, int32_t b) override { Add("up", x, y, b); }
  void MouseWheel(int32_t x, int32_t y, int32_t d) override { Add("wheel", x, y, d); }
  void KeyDown(int32_t k) override { Add("key", k); }
  void Char(int32_t c) override { Add("char", c); }
  void MouseEnter() override { Add("enter"); }
  void MouseLeave() override { Add("leave"); }
  void Notify(bool flag) override { Add(flag ? "active" : "inactive"); }

  void Add(const char* what, int32_t a = INT32_MIN, int32_t b = INT32_MIN,
           int32_t c = INT32_MIN) {
    if (mLog == nullptr) return;
    std::string line = std::string(mName) + " " + what;
    char buffer[32];
    for (int32_t v : {a, b, c}) {
      if (v == INT32_MIN) continue;
      std::snprintf(buffer, sizeof(buffer), " %d", v);
      line += buffer;
    }
    mLog->push_back(line);
  }

  int updates = 0;
  int draws = 0;
  std::vector<std::string>* mLog;  // not owned, may be null
};

// An App with its platform replaced, initialised with a scripted window of
// 640 by 480 and a logical screen of 800 by 600.
struct AppHarness {
  explicit AppHarness(uint32_t startTick = 100000) : platform(plat::PlatformKind::Headless, startTick) {
    app.UsePlatform(platform);
    app.mTitle = "Test";
    std::snprintf(app.mKeyName, sizeof(app.mKeyName), "Oakhollow\\AppTest");
    app.Initialize(nullptr, nullptr);
    app.SetVirtualResolution(800, 600);
  }
  LogGadget* AddGadget(const char* name, float x, float y, float w, float h) {
    auto* gadget = new LogGadget(&app, name, x, y, w, h, &log);
    app.mGadgets->AddGadget(gadget);
    return gadget;
  }
  void Send(const plat::Message& message) {
    plat::Message m = message;
    if (m.window == 0) m.window = app.mWindow;
    app.WindowProc(m);
  }
  void Send(plat::MessageKind kind, int32_t x, int32_t y, int32_t button = 0) {
    Send(plat::ScriptedWindowSystem::Mouse(kind, x, y, button));
  }

  std::vector<std::string> log;  // before the App: its gadgets log when deleted
  plat::Platform platform;
  plat::VirtualClock& clock = *platform.Virtual();
  plat::ScriptedWindowSystem& windows = *platform.ScriptedWindows();
  ProbeApp app;
};

}  // namespace testing_app
