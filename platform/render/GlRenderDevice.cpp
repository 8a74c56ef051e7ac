// The GL device's context and window, and the render system that lists the
// display modes and makes the context.

#include "platform/render/GlRenderDevice.h"

#include "platform/window/SdlWindow.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace plat {
namespace gl {

// Brings up OpenGL through SDL and hands out the device that draws with it. CreateGlRenderSystem
// starts SDL's video; the system it returns reports the display's modes, and its CreateDevice
// finds or makes a window, then a context, makes that current and only then calls Load, since
// looking up entry points needs a current context. The device takes over the context, and the
// window if it was made for it, and frees them in its destructor. Load fails as a whole when one
// lookup gives null.
bool GlExtra::Load() {
  ActiveTexture = reinterpret_cast<PFNGLACTIVETEXTUREPROC>(SDL_GL_GetProcAddress("glActiveTexture"));
  GenFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(SDL_GL_GetProcAddress("glGenFramebuffers"));
  DeleteFramebuffers = reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(SDL_GL_GetProcAddress("glDeleteFramebuffers"));
  BindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBindFramebuffer"));
  FramebufferRenderbuffer = reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFERPROC>(SDL_GL_GetProcAddress("glFramebufferRenderbuffer"));
  CheckFramebufferStatus = reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(SDL_GL_GetProcAddress("glCheckFramebufferStatus"));
  GenRenderbuffers = reinterpret_cast<PFNGLGENRENDERBUFFERSPROC>(SDL_GL_GetProcAddress("glGenRenderbuffers"));
  DeleteRenderbuffers = reinterpret_cast<PFNGLDELETERENDERBUFFERSPROC>(SDL_GL_GetProcAddress("glDeleteRenderbuffers"));
  BindRenderbuffer = reinterpret_cast<PFNGLBINDRENDERBUFFERPROC>(SDL_GL_GetProcAddress("glBindRenderbuffer"));
  RenderbufferStorage = reinterpret_cast<PFNGLRENDERBUFFERSTORAGEPROC>(SDL_GL_GetProcAddress("glRenderbufferStorage"));
  BlitFramebuffer = reinterpret_cast<PFNGLBLITFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBlitFramebuffer"));
  return ActiveTexture && GenFramebuffers && DeleteFramebuffers && BindFramebuffer &&
         FramebufferRenderbuffer && CheckFramebufferStatus && GenRenderbuffers &&
         DeleteRenderbuffers && BindRenderbuffer && RenderbufferStorage && BlitFramebuffer;
}

// The context must already be current, as the steps below call GL. SetDefaults sizes the viewport
// from mParams, and CreateBackBuffer has to come before InitGl, which binds mFramebuffer.
GlRenderDevice::GlRenderDevice(SDL_Window* window, bool ownsWindow, SDL_GLContext context,
                               const GlExtra& gl, uint32_t behavior, const PresentParams& params)
    : mWindow(window), mOwnsWindow(ownsWindow), mContext(context), mGl(gl),
      mBehavior(behavior), mParams(params) {
  SetDefaults();
  ApplyWindowMode();
  CreateBackBuffer();
  InitGl();
}

GlRenderDevice::~GlRenderDevice() {
  // GL deletes act on the current context, which may by now be another or none. The texture and
  // the back buffer go before the context that holds them, and the context before its window.
  SDL_GL_MakeCurrent(mWindow, mContext);
  glDeleteTextures(1, &mWhite);
  DestroyBackBuffer();
  SDL_GL_DeleteContext(mContext);
  if (mOwnsWindow) SDL_DestroyWindow(mWindow);
}

void GlRenderDevice::ApplyWindowMode() {
  SetSdlWindowMode(mWindow, !mParams.windowed, static_cast<int32_t>(mParams.backBufferWidth),
                   static_cast<int32_t>(mParams.backBufferHeight));
  // The swap interval belongs to the current context, so that must be this device's. Only a value
  // of exactly 1 waits for the display; 0 or 2 swaps at once.
  SDL_GL_SetSwapInterval(mParams.presentationInterval == 1 ? 1 : 0);
}

}  // namespace gl

namespace {

// Formats without a case go by their depth: SDL_PIXELFORMAT_ABGR8888 with 32 bits becomes
// kFmtX8R8G8B8, SDL_PIXELFORMAT_BGR565 with 16 becomes kFmtR5G6B5.
uint32_t FormatOfSdl(uint32_t sdlFormat) {
  switch (sdlFormat) {
    case SDL_PIXELFORMAT_RGB888: return kFmtX8R8G8B8;
    case SDL_PIXELFORMAT_ARGB8888: return kFmtA8R8G8B8;
    case SDL_PIXELFORMAT_RGB24: return kFmtR8G8B8;
    case SDL_PIXELFORMAT_RGB565: return kFmtR5G6B5;
    case SDL_PIXELFORMAT_RGB555: return kFmtX1R5G5B5;
    case SDL_PIXELFORMAT_ARGB1555: return kFmtA1R5G5B5;
    case SDL_PIXELFORMAT_ARGB4444: return kFmtA4R4G4B4;
    default: return SDL_BITSPERPIXEL(sdlFormat) >= 24 ? kFmtX8R8G8B8 : kFmtR5G6B5;
  }
}

// Holds one reference on SDL's video, taken in CreateGlRenderSystem and given back in the
// destructor. SDL counts them, and video ends with the last; a device must be gone by then, as its
// destructor still uses its window.
class GlRenderSystem final : public RenderSystem {
 public:
  GlRenderSystem() = default;
  ~GlRenderSystem() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  bool GetAdapterDisplayMode(DisplayMode* mode) override {
    SDL_DisplayMode m{};
    if (SDL_GetDesktopDisplayMode(0, &m) != 0) return false;
    *mode = Convert(m);
    return true;
  }
  uint32_t GetAdapterModeCount() override { return static_cast<uint32_t>(Modes().size()); }
  // The list is built anew on each call, as in GetAdapterModeCount, so an index fits that count
  // only while the display's modes stay the same.
  bool EnumAdapterModes(uint32_t index, DisplayMode* mode) override {
    const std::vector<DisplayMode> modes = Modes();
    if (index >= modes.size()) return false;
    *mode = modes[index];
    return true;
  }
  // The back buffer has 24 depth bits and 8 stencil bits.
  bool CheckDepthStencilMatch(uint32_t, uint32_t, uint32_t depthFormat) override {
    return depthFormat == kFmtD24X8 || depthFormat == kFmtD24S8;
  }
  DeviceCaps Caps() override { return DeviceCaps{}; }

  std::unique_ptr<RenderDevice> CreateDevice(uint32_t behavior, const PresentParams& params,
                                             uint32_t* result) override {
    uint32_t ignored;
    uint32_t& r = result ? *result : ignored;
    // deviceWindow serves only as a yes or no: the window used is the one MainSdlWindow returns,
    // and a null there leads to the hidden window below.
    SDL_Window* window = params.deviceWindow ? MainSdlWindow() : nullptr;
    bool owns = false;
    // SDL reads these attributes while it makes a window and a context, so they are set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (!window) {
      window = SDL_CreateWindow("render", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                static_cast<int>(std::max(1u, params.backBufferWidth)),
                                static_cast<int>(std::max(1u, params.backBufferHeight)),
                                SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
      if (!window) {
        std::fprintf(stderr, "render: no window: %s\n", SDL_GetError());
        r = kRenderNotAvailable;
        return nullptr;
      }
      owns = true;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
      std::fprintf(stderr, "render: no OpenGL context: %s\n", SDL_GetError());
      if (owns) SDL_DestroyWindow(window);
      r = kRenderNotAvailable;
      return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // This local hides the namespace gl, but a name before :: is looked up only among namespaces
    // and types, so gl::GlRenderDevice below still compiles.
    gl::GlExtra gl;
    if (!gl.Load()) {
      std::fprintf(stderr, "render: the OpenGL driver lacks framebuffer objects\n");
      SDL_GL_DeleteContext(context);
      if (owns) SDL_DestroyWindow(window);
      r = kRenderNotAvailable;
      return nullptr;
    }
    PresentParams p = params;
    r = kRenderOk;
    return std::make_unique<gl::GlRenderDevice>(window, owns, context, gl, behavior, p);
  }

 private:
  // The display's own modes, then the classic sizes it does not list, in
  // the desktop's format: full screen shows any size scaled into the
  // desktop, so they are offered also where the display lists only its
  // desktop mode.
  static std::vector<DisplayMode> Modes() {
    std::vector<DisplayMode> modes;
    // SDL returns a negative count on failure; the loop then does not run and the list starts
    // empty.
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
      SDL_DisplayMode m{};
      if (SDL_GetDisplayMode(0, i, &m) == 0) modes.push_back(Convert(m));
    }
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return modes;
    static constexpr uint32_t kClassicSizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};
    for (const auto& size : kClassicSizes) {
      // Only the size is compared, so 800 by 600 listed at any refresh rate keeps the classic
      // entry out. A display that lists only 1920 by 1080 ends up with five modes.
      const bool listed = std::any_of(modes.begin(), modes.end(), [&](const DisplayMode& m) {
        return m.width == size[0] && m.height == size[1];
      });
      if (listed) continue;
      DisplayMode mode = Convert(desktop);
      mode.width = size[0];
      mode.height = size[1];
      modes.push_back(mode);
    }
    return modes;
  }

  static DisplayMode Convert(const SDL_DisplayMode& m) {
    DisplayMode mode;
    mode.width = static_cast<uint32_t>(m.w);
    mode.height = static_cast<uint32_t>(m.h);
    mode.refreshRate = static_cast<uint32_t>(m.refresh_rate);
    mode.format = FormatOfSdl(m.format);
    return mode;
  }
};

}  // namespace

std::unique_ptr<RenderSystem> CreateGlRenderSystem() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "render: video unavailable: %s\n", SDL_GetError());
    return nullptr;
  }
  return std::make_unique<GlRenderSystem>();
}

}  // namespace plat
