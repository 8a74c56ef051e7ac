#pragma once
// Test helpers: an App whose Graphics runs on the recording device or on
// the real GL device (offscreen), and small data fixtures written into a
// folder under the test's working folder.

#include "engine/app/App.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Vertices.h"
#include "platform/backend/Platform.h"
#include "platform/render/RecordingRenderDevice.h"
#include "platform/window/MessageBox.h"
#include "tools/gen/Generator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testing_gfx {

// An App of the given real and logical size with a Graphics on the
// recording device (gl = false) or the GL device (gl = true).
class GraphicsRig {
 public:
  GraphicsRig(int32_t width, int32_t height, bool gl = false, int32_t logicalW = 0,
              int32_t logicalH = 0)
      : platform(gl ? plat::PlatformKind::Headless : plat::PlatformKind::Recording) {
    app.UsePlatform(platform);
    app.mScreenWidth = width;
    app.mScreenHeight = height;
    app.SetVirtualResolution(logicalW ? logicalW : width, logicalH ? logicalH : height);
    graphics = std::make_unique<Graphics>(&app);
    std::unique_ptr<plat::RenderSystem> s = platform.CreateRenderSystem();
    if (!gl) system = static_cast<plat::RecordingRenderSystem*>(s.get());
    graphics->SetRenderSystem(std::move(s));
  }
  ~GraphicsRig() { graphics.reset(); }

  void Start(bool fullScreen = false) {
    graphics->Initialize(0, app.mScreenWidth, app.mScreenHeight, fullScreen);
    if (system) device = system->mLastDevice;
  }

  uint32_t Pixel(uint32_t x, uint32_t y) const {
    return graphics->Device()->ReadPixels(x, y, 1, 1).at(0);
  }

  plat::Platform platform;  // GL on the offscreen driver, or recording
  App app;
  std::unique_ptr<Graphics> graphics;
  plat::RecordingRenderSystem* system = nullptr;  // owned by graphics
  plat::RecordingRenderDevice* device = nullptr;  // owned by graphics
};

// The vertices of a recorded draw.
template <typename V>
std::vector<V> VerticesOf(const plat::RecordedEntry& e) {
  std::vector<V> v(e.vertices.size() / sizeof(V));
  if (!v.empty()) std::memcpy(v.data(), e.vertices.data(), v.size() * sizeof(V));
  return v;
}

// The folder of the running test's data files: its own, since ctest runs
// the tests of this executable in parallel processes in one working folder.
inline std::string FixtureFolder() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string folder = "gfx-fixture-";
  // No dot in it: a texture name splits into stem and extension at its first dot.
  folder += info ? std::string(info->test_suite_name()) + "-" + info->name() : "none";
  return folder;
}

// A fresh folder for one test's data files, relative to the working folder
// (the game path is GamePath with the same name).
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

}  // namespace testing_gfx
