/*
 * Places copies of a mesh at equal steps from start towards end, with the alpha test on for the
 * whole run and off afterwards.
 */
#include "engine/graphics/MeshChain.h"

#include "engine/graphics/Graphics.h"
#include "engine/mesh/Mesh.h"
#include "platform/render/RenderDevice.h"

#include <cmath>

MeshChain::MeshChain(Graphics* graphics) : mGraphics(graphics) {}

MeshChain::~MeshChain() = default;

void MeshChain::Draw(const Vec3& start, const Vec3& end, Mesh* mesh, float spacing) {
  if (mGraphics == nullptr || mesh == nullptr) return;
  plat::RenderDevice* device = mGraphics->Device();
  if (device != nullptr) {
    device->SetRenderState(plat::kRsAlphaTestEnable, 1);
    device->SetRenderState(plat::kRsAlphaFunc, plat::kCmpGreaterEqual);
    device->SetRenderState(plat::kRsAlphaRef, 128);
  }
  mGraphics->CountStateChange();
  Vec3 delta;
  Vec3Subtract(delta, end, start);
  // Truncation leaves any remainder bare at the end: length 10 with spacing 3 gives 3 copies, at
  // distances 0, 3 and 6.
  const int count = spacing > 0.0f ? static_cast<int>(Vec3Length(delta) / spacing) : 0;
  Vec3 step = delta;
  Vec3Normalize(step);
  Vec3Scale(step, step, spacing);
  Vec3 p = start;
  for (int i = 0; i < count; ++i) {
    // A fresh copy each pass keeps the translation out of the stored orientations.
    Matrix m = (i % 2 == 0) ? mSecond : mFirst;
    m.Translate(p.x, p.y, p.z);
    mesh->DrawGroupsAt(&m, nullptr);
    Vec3Add(p, p, step);
  }
  if (device != nullptr) device->SetRenderState(plat::kRsAlphaTestEnable, 0);
  mGraphics->CountStateChange();
}
