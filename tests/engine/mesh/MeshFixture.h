#pragma once
// Test helpers for the mesh readers and worlds: a Graphics on the recording
// device or the real GL device (offscreen), and a fresh data folder below
// the test's working folder, addressed with game paths.

#include "engine/app/App.h"
#include "engine/graphics/Graphics.h"
#include "platform/backend/Platform.h"
#include "platform/render/RecordingRenderDevice.h"
#include "platform/window/MessageBox.h"
#include "tools/gen/Generator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace meshtest {

class Rig {
 public:
  explicit Rig(bool gl = false, int32_t width = 320, int32_t height = 240)
      : platform(gl ? plat::PlatformKind::Headless : plat::PlatformKind::Recording) {
    app.UsePlatform(platform);
    app.mScreenWidth = width;
    app.mScreenHeight = height;
    app.SetVirtualResolution(width, height);
    app.MeshCacheVersion = 2.0f;
    graphics = std::make_unique<Graphics>(&app);
    std::unique_ptr<plat::RenderSystem> s = platform.CreateRenderSystem();
    if (!gl) system = static_cast<plat::RecordingRenderSystem*>(s.get());
    graphics->SetRenderSystem(std::move(s));
    graphics->Initialize(0, width, height, false);
    if (system != nullptr) device = system->mLastDevice;
  }

  plat::Platform platform;  // GL on the offscreen driver, or recording
  App app;
  std::unique_ptr<Graphics> graphics;
  plat::RecordingRenderSystem* system = nullptr;  // owned by graphics
  plat::RecordingRenderDevice* device = nullptr;  // owned by graphics
};

// The running test's own data folder: ctest runs the tests of one
// executable in parallel processes in one working folder, and a folder
// shared between tests is removed and rewritten under another's feet.
// (No dot in it: a file name splits into stem and extension at its first
// dot.)
inline std::string FixtureFolder() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string folder = "mesh-fixture-";
  folder += info ? std::string(info->test_suite_name()) + "-" + info->name() : "none";
  return folder;
}

// A fresh folder "<test's folder>\<name>" below the working folder.
inline gen::DataTree FreshTree(const std::string& name) {
  const std::filesystem::path root = std::filesystem::path(FixtureFolder()) / name;
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  std::filesystem::create_directories(root, ec);
  return gen::DataTree(root);
}

inline std::string GamePath(const std::string& name, const std::string& rest) {
  return FixtureFolder() + "\\" + name + "\\" + rest;
}

inline std::string HostPath(const std::string& name, const std::string& rest) {
  return FixtureFolder() + "/" + name + "/" + rest;
}

}  // namespace meshtest
