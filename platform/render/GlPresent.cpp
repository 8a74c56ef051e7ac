// The GL device's back buffer (an off-screen framebuffer), its clearing, the
// reset, presenting into the window and reading pixels back.

#include "platform/render/GlRenderDevice.h"

#include "platform/window/SdlWindow.h"

#include <algorithm>
#include <cstdio>

namespace plat::gl {

// The parameters are stored first because CreateBackBuffer takes its size from them. The old
// buffers go before the new ones are made, since creation overwrites their names and would leak
// them.
uint32_t GlRenderDevice::Reset(const PresentParams& params) {
  mParams = params;
  ApplyWindowMode();
  DestroyBackBuffer();
  CreateBackBuffer();
  SetDefaults();
  InitGl();
  return kRenderOk;
}

uint32_t GlRenderDevice::Present() {
  int dw = 0, dh = 0;
  // Gives the size in pixels, which on a high-density display differs from the window's size in
  // screen units.
  SDL_GL_GetDrawableSize(mWindow, &dw, &dh);
  const int bw = static_cast<int>(mParams.backBufferWidth);
  const int bh = static_cast<int>(mParams.backBufferHeight);
  // Letterbox: the largest rectangle of the back buffer's shape (the mouse
  // is mapped through the same rectangle, see SdlWindow.h).
  const FitRect picture = FitInside(dw, dh, bw, bh);
  // An 800x600 back buffer in a 1920x1080 window gives a 1440x1080 picture, leaving 480 columns
  // for the black bars.
  const int x = picture.x, y = picture.y, w = picture.width, h = picture.height;
  // The scissor limits both glClear and the blit, so a leftover viewport rectangle would cut the
  // picture and leave old pixels in the bars.
  glDisable(GL_SCISSOR_TEST);
  mGl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  mGl.BindFramebuffer(GL_READ_FRAMEBUFFER, mFramebuffer);
  // The destination's top and bottom are swapped, which flips the picture: row 0 of the back
  // buffer lands at the top of the window, though GL counts rows from the bottom. An unscaled copy
  // uses GL_NEAREST to stay exact.
  mGl.BlitFramebuffer(0, 0, bw, bh, x, y + h, x + w, y, GL_COLOR_BUFFER_BIT,
                      (w == bw && h == bh) ? GL_NEAREST : GL_LINEAR);
  SDL_GL_SwapWindow(mWindow);
  // Later draws and clears expect the back buffer to be bound and the scissor test to be on, so
  // both are put back after the swap.
  mGl.BindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
  glEnable(GL_SCISSOR_TEST);
  return kRenderOk;
}

uint32_t GlRenderDevice::Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) {
  GLbitfield bits = 0;
  // glClear ignores the viewport but obeys the scissor, so this is what confines the clear to the
  // viewport.
  ApplyViewportScissor();
  if (flags & kClearTarget) {
    float c[4];
    ArgbToFloats(argb, c);
    glClearColor(c[0], c[1], c[2], c[3]);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  if (flags & kClearZBuffer) {
    glClearDepth(z);
    // glClear also obeys the write masks; with depth writes switched off by the game, the depth
    // buffer would keep its old contents.
    glDepthMask(GL_TRUE);
    bits |= GL_DEPTH_BUFFER_BIT;
  }
  if (flags & kClearStencil) {
    glClearStencil(static_cast<GLint>(stencil));
    glStencilMask(0xFF);
    bits |= GL_STENCIL_BUFFER_BIT;
  }
  glClear(bits);
  // The masks follow the states again at the next draw.
  glDepthMask(mRs[kRsZWriteEnable] ? GL_TRUE : GL_FALSE);
  // Restored here because Prepare skips ApplyStates when the render states match the last draw,
  // and a clear does not change them.
  glStencilMask(mRs[kRsStencilWriteMask] & 0xFF);
  return kRenderOk;
}

std::vector<uint32_t> GlRenderDevice::ReadPixels(uint32_t x, uint32_t y, uint32_t width,
                                                 uint32_t height) {
  if (width == 0 || height == 0 || x + width > mParams.backBufferWidth ||
      y + height > mParams.backBufferHeight) {
    return {};
  }
  glFinish();
  std::vector<uint32_t> rows(static_cast<size_t>(width) * height);
  // Rows of 4-byte pixels are then packed without gaps, matching the vector's layout.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  mGl.BindFramebuffer(GL_READ_FRAMEBUFFER, mFramebuffer);
  // No flip is needed: row 0 of the back buffer is the one Present shows at the top, so the result
  // runs from the top down. Each pixel reads as 0xAARRGGBB on a little-endian machine.
  glReadPixels(static_cast<GLint>(x), static_cast<GLint>(y), static_cast<GLsizei>(width),
               static_cast<GLsizei>(height), GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
  return rows;
}

void GlRenderDevice::CreateBackBuffer() {
  // A zero size becomes 1, since a framebuffer with an empty attachment is never complete.
  const GLsizei w = static_cast<GLsizei>(std::max(1u, mParams.backBufferWidth));
  const GLsizei h = static_cast<GLsizei>(std::max(1u, mParams.backBufferHeight));
  mGl.GenFramebuffers(1, &mFramebuffer);
  mGl.BindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
  mGl.GenRenderbuffers(1, &mColorBuffer);
  mGl.BindRenderbuffer(GL_RENDERBUFFER, mColorBuffer);
  mGl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  mGl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColorBuffer);
  mGl.GenRenderbuffers(1, &mDepthBuffer);
  mGl.BindRenderbuffer(GL_RENDERBUFFER, mDepthBuffer);
  mGl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  mGl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepthBuffer);
  // Depth and stencil share one packed buffer, so the same name is attached at both points.
  mGl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mDepthBuffer);
  if (mGl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    std::fprintf(stderr, "render: the back buffer (%dx%d) is incomplete\n", w, h);
  }
}

void GlRenderDevice::DestroyBackBuffer() {
  mGl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (mFramebuffer) mGl.DeleteFramebuffers(1, &mFramebuffer);
  if (mColorBuffer) mGl.DeleteRenderbuffers(1, &mColorBuffer);
  if (mDepthBuffer) mGl.DeleteRenderbuffers(1, &mDepthBuffer);
  // Zeroed names make a repeated call harmless and mark that there is nothing left to delete.
  mFramebuffer = mColorBuffer = mDepthBuffer = 0;
}

}  // namespace plat::gl
