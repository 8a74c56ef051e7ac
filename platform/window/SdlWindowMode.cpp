// Full screen and windowed modes of an SDL window, and the scaling between
// the window and the picture of the size the game asked for.

#include "platform/window/SdlWindow.h"

#include <algorithm>

namespace plat {
namespace {

// The client size a window made by SdlWindowSystem carries: the name of its
// window data and what it points to.
constexpr const char* kClientSizeData = "tw-client-size";

struct ClientSize {
  int32_t width = 0;
  int32_t height = 0;
};

// a * b / c rounded down, also for negative a.
int32_t ScaleDown(int32_t a, int32_t b, int32_t c) {
  const int64_t product = static_cast<int64_t>(a) * b;
  int64_t quotient = product / c;
  if (product % c != 0 && product < 0) --quotient;
  return static_cast<int32_t>(quotient);
}

// a * b / c rounded up.
int32_t ScaleUp(int32_t a, int32_t b, int32_t c) { return -ScaleDown(-a, b, c); }

// The client size of `window` and where its picture lies in the window;
// false when positions need no mapping.
bool PictureRect(SDL_Window* window, ClientSize& client, FitRect& picture) {
  if (window == nullptr) return false;
  const auto* size = static_cast<const ClientSize*>(SDL_GetWindowData(window, kClientSizeData));
  if (size == nullptr || size->width <= 0 || size->height <= 0) return false;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (w <= 0 || h <= 0 || (w == size->width && h == size->height)) return false;
  client = *size;
  picture = FitInside(w, h, size->width, size->height);
  return picture.width > 0 && picture.height > 0;
}

// How full screen shows a picture of width by height on a display: a
// listed mode of exactly that size, other than the desktop's own, is
// switched to; any other size is shown scaled on the desktop.
struct FullScreenPlan {
  bool switchMode = false;  // switch the display to `mode`
  SDL_DisplayMode mode{};   // the listed mode of that size
  SDL_Rect bounds{};        // what the window covers
  SDL_Rect desktopBounds{}; // the display at its desktop mode
};

FullScreenPlan PlanFullScreen(int display, int32_t width, int32_t height) {
  FullScreenPlan plan;
  plan.desktopBounds = SDL_Rect{0, 0, width, height};
  SDL_GetDisplayBounds(display, &plan.desktopBounds);
  plan.bounds = plan.desktopBounds;
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(display, &desktop) == 0 && desktop.w == width &&
      desktop.h == height) {
    return plan;
  }
  const int modes = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < modes; ++i) {
    SDL_DisplayMode mode{};
    if (SDL_GetDisplayMode(display, i, &mode) == 0 && mode.w == width && mode.h == height) {
      plan.switchMode = true;
      plan.mode = mode;
      plan.bounds.w = width;
      plan.bounds.h = height;
      break;
    }
  }
  return plan;
}

}  // namespace

void AttachSdlClientSize(SDL_Window* window, int32_t width, int32_t height) {
  DetachSdlClientSize(window);
  SDL_SetWindowData(window, kClientSizeData, new ClientSize{width, height});
}

void DetachSdlClientSize(SDL_Window* window) {
  delete static_cast<ClientSize*>(SDL_SetWindowData(window, kClientSizeData, nullptr));
}

void SdlClientSize(SDL_Window* window, int& width, int& height) {
  if (window == nullptr) return;
  const auto* size = static_cast<const ClientSize*>(SDL_GetWindowData(window, kClientSizeData));
  if (size == nullptr) return;
  width = size->width;
  height = size->height;
}

FitRect FitInside(int32_t outerWidth, int32_t outerHeight, int32_t innerWidth,
                  int32_t innerHeight) {
  FitRect r{0, 0, outerWidth, outerHeight};
  if (innerWidth <= 0 || innerHeight <= 0) return r;
  if (static_cast<int64_t>(outerWidth) * innerHeight > static_cast<int64_t>(outerHeight) * innerWidth) {
    r.width = static_cast<int32_t>(static_cast<int64_t>(outerHeight) * innerWidth / innerHeight);
  } else {
    r.height = static_cast<int32_t>(static_cast<int64_t>(outerWidth) * innerHeight / innerWidth);
  }
  r.x = (outerWidth - r.width) / 2;
  r.y = (outerHeight - r.height) / 2;
  return r;
}

void SetSdlWindowMode(SDL_Window* window, bool fullscreen, int32_t width, int32_t height) {
  if (window == nullptr) return;
  if (auto* size = static_cast<ClientSize*>(SDL_GetWindowData(window, kClientSizeData))) {
    size->width = width;
    size->height = height;
  }
  if (!fullscreen) {
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowBordered(window, SDL_TRUE);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w != width || h != height) SDL_SetWindowSize(window, width, height);
    return;
  }
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
  const FullScreenPlan plan = PlanFullScreen(display, width, height);
  Uint32 flag = SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Rect bounds = plan.desktopBounds;
  if (plan.switchMode && SDL_SetWindowDisplayMode(window, &plan.mode) == 0) {
    flag = SDL_WINDOW_FULLSCREEN;
    bounds = plan.bounds;
  }
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) == 0) {
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
  }
  SDL_SetWindowFullscreen(window, flag);
}

SDL_Rect FullScreenBounds(int display, int32_t width, int32_t height) {
  return PlanFullScreen(display, width, height).bounds;
}

void WindowToClient(SDL_Window* window, int32_t& x, int32_t& y) {
  ClientSize client;
  FitRect picture;
  if (!PictureRect(window, client, picture)) return;
  x = ScaleDown(x - picture.x, client.width, picture.width);
  y = ScaleDown(y - picture.y, client.height, picture.height);
}

void ClientToWindow(SDL_Window* window, int32_t& x, int32_t& y) {
  ClientSize client;
  FitRect picture;
  if (!PictureRect(window, client, picture)) return;
  // Rounded up, so that the window position maps back to the same client
  // position wherever the picture is enlarged.
  x = picture.x + ScaleUp(x, picture.width, client.width);
  y = picture.y + ScaleUp(y, picture.height, client.height);
}

}  // namespace plat
