// Feeds arbitrary bytes to the bitmap font reader ("font.description") with
// one 64 x 64 page image beside it, on a Graphics over the recording render
// device. A font it reads is measured, wrapped and drawn (on the screen,
// scaled and on 3D quads) with every byte value.
#include "platform/backend/Platform.h"
#include "engine/app/App.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "fuzz/util/ScratchFile.h"
#include "platform/render/RecordingRenderDevice.h"
#include "platform/window/MessageBox.h"
#include "tools/gen/ImageWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Rig {
  plat::Platform platform{plat::PlatformKind::Recording};
  App app;
  std::unique_ptr<Graphics> graphics;
  plat::RecordingRenderDevice* device = nullptr;  // owned by graphics
  std::string folder;                             // host path of the font folder
};

Rig& FuzzRig() {
  static Rig* rig = [] {
    auto* made = new Rig();  // lives for the run
    made->app.UsePlatform(made->platform);
    made->app.mScreenWidth = 640;
    made->app.mScreenHeight = 480;
    made->app.SetVirtualResolution(640, 480);
    made->graphics = std::make_unique<Graphics>(&made->app);
    std::unique_ptr<plat::RenderSystem> system = made->platform.CreateRenderSystem();
    auto* recording = static_cast<plat::RecordingRenderSystem*>(system.get());
    made->graphics->SetRenderSystem(std::move(system));
    made->graphics->Initialize(0, 640, 480, false);
    made->device = recording->mLastDevice;
    if (made->device == nullptr) std::abort();
    const std::vector<uint8_t> page = gen::Image(64, 64, gen::Rgba{255, 255, 255, 255}).EncodePng();
    fuzz::WriteScratchFile("font/data0.png", page.data(), page.size());
    made->folder = fuzz::ScratchFolder() + "/font";
    return made;
  }();
  return *rig;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Rig& rig = FuzzRig();
  plat::ClearRecordedMessageBoxes();
  fuzz::WriteScratchFile("font/font.description", data, size);
  Font font(rig.graphics.get(), rig.folder.c_str());

  std::string text;
  for (int c = 1; c < 256; ++c) text += static_cast<char>(c);
  text += "\nA B\n\n  ab";
  font.Draw(text.c_str(), 10, 20, Color(1.0f, 1.0f, 1.0f, 1.0f));
  font.mScale = 1.5f;
  font.DrawCentered(text.c_str(), 320, 240, Color(1.0f, 0.5f, 0.5f, 1.0f));
  font.mScale = 1.0f;
  (void)font.GetWidth(text.c_str());
  float width = 0.0f;
  float height = 0.0f;
  font.GetExtent(text.c_str(), &width, &height);
  for (float wrapWidth : {0.0f, 1.0f, 40.0f, 300.0f}) (void)font.WordWrap(text.c_str(), wrapWidth);
  font.Draw3D(text.c_str(), Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, -1, 0), Vec3(0, 0, 1),
              Color(1.0f, 1.0f, 1.0f, 1.0f));
  rig.device->ClearLog();
  return 0;
}
