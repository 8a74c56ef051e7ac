/*
 * Builds the vertices of a cloth strip on the CPU and draws them as one triangle strip.
 * SetSegments sizes the arrays and must run after a change of segment count or length, since
 * Rebuild relies on the segment length it stores. Draw calls Rebuild, which does its work once per
 * value of the Graphics frame counter, so several draws in a frame share one shape and differ only
 * by transform. The vertices go to a dynamic device buffer if there is one; otherwise Draw passes
 * them straight from memory.
 */
#include "engine/graphics/WavingFlag.h"

#include "engine/graphics/Frustum.h"
#include "engine/graphics/Graphics.h"
#include "engine/util/Matrix.h"
#include "engine/util/Random.h"
#include "platform/render/RenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;

}  // namespace

WavingFlag::WavingFlag(Graphics* graphics) : mGraphics(graphics) {
  // A random start keeps flags made at the same time from all having the same shape.
  mPhase = static_cast<float>(Random::Global().Next(360));
  mMaterial.mDiffuse = Color(1, 1, 1, 1);
  mMaterial.mAmbient = Color(1, 1, 1, 1);
  SetSegments();
}

WavingFlag::~WavingFlag() = default;

void WavingFlag::SetSegments() {
  mBuffer.reset();
  // At least one segment is needed: the count is a divisor below, and Rebuild reads the first
  // segment's normal.
  if (mSegments < 1) mSegments = 1;
  mVertexCount = 2 * mSegments + 2;
  mSegmentLength = mLength / static_cast<float>(mSegments);
  mVertices.assign(static_cast<size_t>(mVertexCount), LitVertex{});
  // Forces the next Rebuild to fill the cleared vertices even within the same frame.
  mLastFrame = -1;
  plat::RenderDevice* device = mGraphics != nullptr ? mGraphics->Device() : nullptr;
  if (device != nullptr) {
    mBuffer = device->CreateVertexBuffer(static_cast<uint32_t>(mVertexCount) * sizeof(LitVertex),
                                         plat::kUsageDynamic, plat::kFvfLitVertex);
  }
}

void WavingFlag::Rebuild() {
  // Without Graphics the frame is a constant 0, so the shape is built once after each SetSegments.
  const int32_t frame = mGraphics != nullptr ? mGraphics->mFrameCounter : 0;
  if (mVertices.empty() || frame == mLastFrame) return;
  mLastFrame = frame;
  const int n = mSegments;
  for (int i = 0; i <= n; ++i) {
    const float x = static_cast<float>(i) * mSegmentLength;
    const float t = x / mLength;
    // The top edge follows the sine and the bottom edge the cosine, a quarter wave apart, which
    // twists the cloth. The swing grows from 0 at the pole to mAmplitude at the tip. With the
    // default sizes and phase 0, column 5 has t = 0.5, an angle of 270 degrees and a swing of 10,
    // so top x is -10 and bottom x is 0.
    const float angle = mCycles * (t * 360.0f - mPhase) * kDegrees;
    const float e = mAmplitude * t;
    LitVertex& top = mVertices[static_cast<size_t>(2 * i)];
    LitVertex& bottom = mVertices[static_cast<size_t>(2 * i + 1)];
    top = LitVertex{e * std::sin(angle), 0.0f, x, 0, 0, 0, t, 0.0f};
    bottom = LitVertex{e * std::cos(angle), -mHeight, x, 0, 0, 0, t, 1.0f};
  }
  // Pull each column back toward the previous one so that no segment is
  // longer than the cloth: only x and z change.
  for (int i = 1; i <= n; ++i) {
    // Columns must run from pole to tip, because each is measured from the already moved one
    // before it. From a previous point at x 0, z 0, an offset of 7.5 in x and 10 in z is 12.5
    // long; k = 0.8 makes it 6 and 8, exactly one segment of 10.
    for (int row = 0; row < 2; ++row) {
      const LitVertex& previous = mVertices[static_cast<size_t>(2 * (i - 1) + row)];
      LitVertex& v = mVertices[static_cast<size_t>(2 * i + row)];
      const float dx = v.x - previous.x;
      const float dy = v.y - previous.y;
      const float dz = v.z - previous.z;
      const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
      // Coinciding points give no direction to scale along and would divide by zero.
      if (distance <= 0.0f) continue;
      const float k = mSegmentLength / distance;
      v.x = previous.x + dx * k;
      v.z = previous.z + dz * k;
    }
  }
  for (int i = 0; i <= n; ++i) {
    LitVertex& top = mVertices[static_cast<size_t>(2 * i)];
    LitVertex& bottom = mVertices[static_cast<size_t>(2 * i + 1)];
    // The taper comes after the pull-back, so its slope does not enter the distances there. With a
    // height of 75, the edges are at 0 and -75 at the pole, -18.75 and -56.25 halfway, and both at
    // -37.5 at the tip.
    if (mTapered) {
      const float t = static_cast<float>(i) * mSegmentLength / mLength;
      const float h = mHeight / 2.0f;
      const float g = h * (1.0f - t);
      top.y = h + g - mHeight;
      bottom.y = h - g - mHeight;
    } else {
      top.y = 0.0f;
      bottom.y = -mHeight;
    }
  }
  // Segment normals from the top edge's direction; column 0 takes the first
  // segment's, column i the one before it; all halved.
  std::vector<float> normals(static_cast<size_t>(3 * n));
  for (int k = 0; k < n; ++k) {
    const LitVertex& a = mVertices[static_cast<size_t>(2 * k)];
    const LitVertex& b = mVertices[static_cast<size_t>(2 * (k + 1))];
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    // In x and z this is the edge direction turned by a right angle; the y part tilts it. If both
    // differences are 0, y is still 8, so the vector never has zero length when normalised.
    Vec3 normal(-dz, (dx - dz) / 2.0f + 8.0f, dx);
    Vec3Normalize(normal);
    normals[static_cast<size_t>(3 * k)] = normal.x;
    normals[static_cast<size_t>(3 * k + 1)] = normal.y;
    normals[static_cast<size_t>(3 * k + 2)] = normal.z;
  }
  for (int i = 0; i <= n; ++i) {
    const size_t k = static_cast<size_t>(i == 0 ? 0 : i - 1) * 3;
    for (int row = 0; row < 2; ++row) {
      LitVertex& v = mVertices[static_cast<size_t>(2 * i + row)];
      v.nx = normals[k] * 0.5f;
      v.ny = normals[k + 1] * 0.5f;
      v.nz = normals[k + 2] * 0.5f;
    }
  }
  if (mBuffer != nullptr) {
    if (void* target = mBuffer->Lock()) {
      std::memcpy(target, mVertices.data(), mVertices.size() * sizeof(LitVertex));
      mBuffer->Unlock();
    }
  }
}

void WavingFlag::Draw(const Matrix* transform, const Material* material) {
  if (mGraphics == nullptr) return;
  Rebuild();
  // Must precede the visibility test, which works in the space this matrix sets. It stays set when
  // the flag is skipped.
  mGraphics->SetWorldMatrix(transform);
  // The frustum now works in the cloth's own space, where the transform's
  // origin is the point (0, 0, 0).
  if (mGraphics->mFrustum != nullptr &&
      !mGraphics->mFrustum->SphereVisible(0.0f, 0.0f, 0.0f, std::max(mLength, mHeight))) {
    return;
  }
  // The cloth is seen from both sides, so culling is off for this strip and the caller's setting
  // is put back at the end.
  const int32_t savedCull = mGraphics->mCullSetting;
  mGraphics->SetCullMode(kCullSettingNone);
  mGraphics->Begin3D();
  mGraphics->ApplyMaterial(material != nullptr ? material : &mMaterial);
  plat::RenderDevice* device = mGraphics->Device();
  // A strip has two triangles fewer than vertices: 10 segments give 22 vertices and 20 triangles.
  const uint32_t triangles = static_cast<uint32_t>(2 * mSegments);
  if (device != nullptr && mBuffer != nullptr) {
    device->SetStreamSource(mBuffer.get(), sizeof(LitVertex));
    device->DrawPrimitive(plat::kPrimTriangleStrip, 0, triangles);
  } else {
    mGraphics->DrawUP(plat::kPrimTriangleStrip, triangles, mVertices.data(), sizeof(LitVertex));
  }
  mGraphics->SetCullMode(savedCull);
}
