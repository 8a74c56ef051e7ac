/*
 * Keeps a light's values and sends them to the device. SetPosition, SetTarget and Enable store
 * their change and call Apply, which rebuilds the whole record from the fields and sends it while
 * mSlot is 0 or more. A direct write to a field reaches the device only at the next Apply.
 */
#include "engine/graphics/Light.h"

#include "engine/graphics/Graphics.h"
#include "platform/render/RenderDevice.h"

#include <cfloat>
#include <cmath>

namespace {

void PutColor(float out[4], const Color& c) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

}  // namespace

Light::Light(Graphics* graphics) : mGraphics(graphics), mRange(std::sqrt(FLT_MAX)) {}

// Enable(false) has to run while mSlot still names the slot, so that the device light goes out
// before the pointer is dropped.
Light::~Light() {
  if (mGraphics == nullptr) return;
  for (Light*& slot : mGraphics->mLights) {
    if (slot == this) {
      Enable(false);
      slot = nullptr;
    }
  }
}

void Light::SetPosition(float x, float y, float z) {
  mPosition = Vec3(x, y, z);
  Apply();
}

void Light::SetTarget(float x, float y, float z) {
  mTarget = Vec3(x, y, z);
  Apply();
}

void Light::Apply() {
  if (mSlot < 0 || mGraphics == nullptr) return;
  mRecord = plat::DeviceLight();
  mRecord.type = static_cast<uint32_t>(mType);
  PutColor(mRecord.diffuse, mDiffuse);
  PutColor(mRecord.specular, mSpecular);
  PutColor(mRecord.ambient, mAmbient);
  mRecord.position[0] = mPosition.x;
  mRecord.position[1] = mPosition.y;
  mRecord.position[2] = mPosition.z;
  // A light at (0, 10, 0) aimed at the origin gets direction (0, -1, 0).
  Vec3 direction;
  Vec3Subtract(direction, mTarget, mPosition);
  Vec3Normalize(direction);
  mRecord.direction[0] = direction.x;
  mRecord.direction[1] = direction.y;
  mRecord.direction[2] = direction.z;
  mRecord.range = mRange;
  mRecord.falloff = 1.0f;
  mRecord.attenuation0 = 1.0f;
  plat::RenderDevice* device = mGraphics->Device();
  if (device == nullptr) return;
  device->SetLight(static_cast<uint32_t>(mSlot), mRecord);
  device->LightEnable(static_cast<uint32_t>(mSlot), mEnabled != 0);
}

void Light::Enable(bool on) {
  mEnabled = on ? 1 : 0;
  Apply();
}
