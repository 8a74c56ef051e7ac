// Full screen on a display that cannot switch to the size asked for (the
// offscreen display is a 1024 by 768 desktop and lists no other mode): the
// window covers the display, the picture is scaled to fit keeping its shape
// with black bars, the mouse is mapped through the same scaling, and back in
// a window the window has the size asked for. The resolution list offers the
// classic sizes all the same.

#include "platform/render/RenderDevice.h"
#include "platform/window/SdlWindow.h"
#include "platform/window/SdlWindowSystem.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>

#include <vector>

namespace plat {
namespace {

// A 16:10 picture on a 4:3 display: 1024 by 640 with 64-pixel bars above and below.
constexpr int32_t kWidth = 640;
constexpr int32_t kHeight = 400;

TEST(FullScreen, ScalesThePictureIntoTheDesktopAndMapsTheMouse) {
  SdlWindowSystem& windows = SdlWindowSystem::Instance();
  const WindowHandle handle = windows.CreateMainWindow("full screen", kWidth, kHeight, true);
  ASSERT_NE(handle, 0u) << SDL_GetError();
  SDL_Window* window = MainSdlWindow();
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 1024);
  EXPECT_EQ(h, 768);

  std::unique_ptr<RenderSystem> system = CreateGlRenderSystem();
  ASSERT_TRUE(system);
  PresentParams params;
  params.backBufferWidth = kWidth;
  params.backBufferHeight = kHeight;
  params.deviceWindow = handle;
  params.windowed = false;
  uint32_t result = 0;
  std::unique_ptr<RenderDevice> device = system->CreateDevice(kVpHardware, params, &result);
  ASSERT_TRUE(device) << RenderResultText(result);
  device->Clear(kClearTarget, 0xFFFF0000u, 1.0f, 0);
  ASSERT_EQ(device->Present(), kRenderOk);

  // The window's own pixels (GL rows run up from the bottom).
  auto bind = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBindFramebuffer"));
  ASSERT_NE(bind, nullptr);
  bind(GL_READ_FRAMEBUFFER, 0);
  auto pixel = [](int x, int y) {
    uint8_t rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return (uint32_t{rgba[0]} << 16) | (uint32_t{rgba[1]} << 8) | rgba[2];
  };
  struct Probe {
    int x, y;
    uint32_t rgb;
  } probes[] = {{512, 10, 0}, {512, 63, 0}, {512, 64, 0xFF0000}, {0, 384, 0xFF0000},
                {1023, 384, 0xFF0000}, {512, 703, 0xFF0000}, {512, 704, 0}, {512, 760, 0}};
  for (const Probe& p : probes) EXPECT_EQ(pixel(p.x, p.y), p.rgb) << p.x << "," << p.y;

  // The mouse arrives in the picture's own coordinates; on a bar it lies
  // outside them.
  Message drained;
  while (windows.PeekMessage(drained)) {
  }
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = handle;
  motion.motion.x = 512;
  motion.motion.y = 384;
  ASSERT_EQ(SDL_PushEvent(&motion), 1);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.windowID = handle;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 1023;
  press.button.y = 10;
  ASSERT_EQ(SDL_PushEvent(&press), 1);
  Message m;
  ASSERT_TRUE(windows.PeekMessage(m));
  EXPECT_EQ(m.kind, MessageKind::MouseMove);
  EXPECT_EQ(m.x, 320);
  EXPECT_EQ(m.y, 200);
  ASSERT_TRUE(windows.PeekMessage(m));
  EXPECT_EQ(m.kind, MessageKind::ButtonDown);
  EXPECT_EQ(m.x, 639);
  EXPECT_EQ(m.y, -34);
  const ClientRect client = windows.GetClientRect();
  EXPECT_EQ(client.right - client.left, kWidth);
  EXPECT_EQ(client.bottom - client.top, kHeight);

  // Back to a window, as Alt+Enter does: the size asked for.
  params.windowed = true;
  ASSERT_EQ(device->Reset(params), kRenderOk);
  windows.SetMainWindowMode(false, 63, 63, kWidth, kHeight);
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);

  device.reset();
  windows.DestroyMainWindow();
}

TEST(FullScreen, TheClassicSizesAreOfferedWhereOnlyTheDesktopIsListed) {
  std::unique_ptr<RenderSystem> system = CreateGlRenderSystem();
  ASSERT_TRUE(system);
  std::vector<std::pair<uint32_t, uint32_t>> sizes;
  for (uint32_t i = 0; i < system->GetAdapterModeCount(); ++i) {
    DisplayMode mode;
    ASSERT_TRUE(system->EnumAdapterModes(i, &mode));
    sizes.emplace_back(mode.width, mode.height);
  }
  for (auto size : {std::pair<uint32_t, uint32_t>{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}}) {
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), size), 1) << size.first << "x" << size.second;
  }
}

}  // namespace
}  // namespace plat
