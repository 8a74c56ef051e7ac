// The GL device's matrices, viewport and lights, converted to GL's
// conventions when a draw needs them.

#include "platform/render/GlRenderDevice.h"

#include <algorithm>
#include <cstring>

namespace plat::gl {

// Setters only store values and raise dirty flags; ApplyMatrices turns them into GL state, either
// as a pixel-space projection for pre-transformed vertices or as the full 3D set. Row-major
// matrices for row vectors have the same memory layout as GL's column-major ones for column
// vectors, so they load without a transpose. What does need converting is the handedness, the
// depth range and the vertical direction. ApplyLights borrows the modelview matrix, so it has to
// run before the final modelview is loaded.
void Multiply(const float a[16], const float b[16], float out[16]) {
  // The local result lets `out` be the same array as `a` or `b`.
  float r[16];
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += a[i * 4 + k] * b[k * 4 + j];
      r[i * 4 + j] = s;
    }
  }
  std::memcpy(out, r, sizeof r);
}

void Identity(float m[16]) {
  std::memset(m, 0, sizeof(float) * 16);
  m[0] = m[5] = m[10] = m[15] = 1.0f;
}

void GlRenderDevice::SetTransform(TransformKind kind, const float matrix[16]) {
  switch (kind) {
    case kTransformWorld: std::memcpy(mWorld, matrix, sizeof mWorld); break;
    case kTransformView:
      std::memcpy(mView, matrix, sizeof mView);
      // GL converts a light's position to eye space when it is set, so a new view makes the lights
      // already sent stale. World and projection do not affect them.
      mLightsDirty = true;
      break;
    case kTransformProjection: std::memcpy(mProjection, matrix, sizeof mProjection); break;
  }
  mMatricesDirty = true;
}

void GlRenderDevice::GetTransform(TransformKind kind, float matrix[16]) const {
  const float* m = kind == kTransformWorld ? mWorld : kind == kTransformView ? mView : mProjection;
  std::memcpy(matrix, m, sizeof(float) * 16);
}

void GlRenderDevice::SetViewport(const Viewport& viewport) {
  mViewport = viewport;
  // The GL viewport, depth range and scissor are set in ApplyMatrices, so they share the matrices'
  // flag.
  mMatricesDirty = true;
}

void GlRenderDevice::SetLight(uint32_t index, const DeviceLight& light) {
  if (index >= kLightCount) return;
  mLights[index] = light;
  mLightsDirty = true;
}

void GlRenderDevice::LightEnable(uint32_t index, bool on) {
  if (index >= kLightCount) return;
  mLightOn[index] = on;
  mLightsDirty = true;
}

void GlRenderDevice::ApplyViewportScissor() {
  // y is passed unflipped because the back buffer is drawn upside down: GL's row 0 holds the top
  // row of the picture.
  glScissor(static_cast<GLint>(mViewport.x), static_cast<GLint>(mViewport.y),
            static_cast<GLsizei>(mViewport.width),
            static_cast<GLsizei>(mViewport.height));
}

void GlRenderDevice::ApplyMatrices(bool pretransformed) {
  if (pretransformed) {
    if (mDrawing2D && !mMatricesDirty) return;
    glViewport(0, 0, static_cast<GLsizei>(mParams.backBufferWidth),
               static_cast<GLsizei>(mParams.backBufferHeight));
    // Pre-transformed depth is already final, so the viewport's minZ and maxZ must not scale it
    // again.
    glDepthRange(0.0, 1.0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Pixel centres at whole coordinates; y down; depth z -> window z.
    // The picture is nudged a little toward the top-left, so a pixel centre
    // on a texel edge samples the texel to its right and below, as the
    // whole-coordinate rule means, not whichever one rounding picks.
    const double w = mParams.backBufferWidth, h = mParams.backBufferHeight;
    // Near 0 and far -1 give clip z = 2z - 1, so a depth of 0.25 becomes -0.5 and the depth range
    // turns it back into 0.25. Without the nudge, x = 0 lands at window 0.5, the centre of the
    // first pixel.
    glOrtho(-0.5 + kPixelNudge, w - 0.5 + kPixelNudge, -0.5 + kPixelNudge, h - 0.5 + kPixelNudge,
            0.0, -1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The viewport does not move pre-transformed vertices, but it still clips them.
    ApplyViewportScissor();
    mDrawing2D = true;
    mMatricesDirty = true;  // the 3D matrices must be loaded again
    return;
  }
  if (!mDrawing2D && !mMatricesDirty) return;
  glViewport(static_cast<GLint>(mViewport.x), static_cast<GLint>(mViewport.y),
             static_cast<GLsizei>(mViewport.width),
             static_cast<GLsizei>(mViewport.height));
  glDepthRange(mViewport.minZ, mViewport.maxZ);
  ApplyViewportScissor();
  float p[16];
  std::memcpy(p, mProjection, sizeof p);
  // S mirrors eye-space z. It is applied here and again to the modelview below, so the two cancel
  // in the final position while GL sees a right-handed eye space.
  for (int c = 0; c < 4; ++c) p[8 + c] = -p[8 + c];  // S x P: row 2 negated
  for (int r = 0; r < 4; ++r) {
    p[r * 4 + 1] = -p[r * 4 + 1];                       // the upside-down back buffer
    // Depth 0..w becomes GL's -w..w: with w = 1, z = 0.25 gives -0.5.
    p[r * 4 + 2] = 2.0f * p[r * 4 + 2] - p[r * 4 + 3];  // x Z
  }
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(p);
  glMatrixMode(GL_MODELVIEW);
  // This overwrites the modelview matrix, so it must come before the load of `mv`.
  if (mLightsDirty) ApplyLights();
  float mv[16];
  Multiply(mWorld, mView, mv);
  for (int r = 0; r < 4; ++r) mv[r * 4 + 2] = -mv[r * 4 + 2];  // x S: column 2 negated
  glLoadMatrixf(mv);
  mDrawing2D = false;
  mMatricesDirty = false;
}

void GlRenderDevice::ApplyLights() {
  float v[16];
  std::memcpy(v, mView, sizeof v);
  // The lights need the same mirror as the geometry, or the two would lie in different eye spaces.
  // The world matrix is left out because lights are already in world space.
  for (int r = 0; r < 4; ++r) v[r * 4 + 2] = -v[r * 4 + 2];
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(v);
  for (uint32_t i = 0; i < kLightCount; ++i) {
    const GLenum id = GL_LIGHT0 + i;
    if (!mLightOn[i]) {
      // Skipping the parameters is fine: LightEnable raises the dirty flag, so they are sent when
      // the light comes back on.
      glDisable(id);
      continue;
    }
    const DeviceLight& l = mLights[i];
    glLightfv(id, GL_DIFFUSE, l.diffuse);
    glLightfv(id, GL_SPECULAR, l.specular);
    glLightfv(id, GL_AMBIENT, l.ambient);
    if (l.type == kLightDirectional) {
      // GL wants the vector toward the light, and w = 0 marks it as directional. A light shining
      // down, (0, -1, 0), is sent as (0, 1, 0, 0).
      const float pos[4] = {-l.direction[0], -l.direction[1], -l.direction[2], 0.0f};
      glLightfv(id, GL_POSITION, pos);
      // 180 switches the cone off, in case this slot held a spot light before.
      glLightf(id, GL_SPOT_CUTOFF, 180.0f);
      glLightf(id, GL_CONSTANT_ATTENUATION, 1.0f);
      glLightf(id, GL_LINEAR_ATTENUATION, 0.0f);
      glLightf(id, GL_QUADRATIC_ATTENUATION, 0.0f);
    } else {
      const float pos[4] = {l.position[0], l.position[1], l.position[2], 1.0f};
      glLightfv(id, GL_POSITION, pos);
      glLightf(id, GL_CONSTANT_ATTENUATION, l.attenuation0);
      glLightf(id, GL_LINEAR_ATTENUATION, l.attenuation1);
      glLightf(id, GL_QUADRATIC_ATTENUATION, l.attenuation2);
      if (l.type == kLightSpot) {
        glLightfv(id, GL_SPOT_DIRECTION, l.direction);
        // `phi` is the full cone in radians, while GL takes half of it in degrees: 1.5708 gives
        // 45. Apart from 180, GL rejects cutoffs above 90.
        glLightf(id, GL_SPOT_CUTOFF, std::min(90.0f, l.phi * 0.5f * 57.29578f));
        // GL accepts exponents from 0 to 128 only.
        glLightf(id, GL_SPOT_EXPONENT, std::clamp(l.falloff, 0.0f, 128.0f));
      } else {
        glLightf(id, GL_SPOT_CUTOFF, 180.0f);
      }
    }
    glEnable(id);
  }
  mLightsDirty = false;
}

}  // namespace plat::gl
