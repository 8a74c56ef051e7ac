#pragma once
// Light: one directional device light. It reaches the device only while it
// is installed in one of the eight Graphics light slots (MeshWorld::
// ApplyLights installs a level's lights); until then its setters only store.

#include "engine/util/Color.h"
#include "engine/util/Vec3.h"
#include "platform/render/RenderTypes.h"

#include <cstdint>

class Graphics;

class Light {
 public:
  explicit Light(Graphics* graphics);
  Light(const Light&) = delete;
  Light& operator=(const Light&) = delete;
  virtual ~Light();  // disables the light and empties its slot when installed

  virtual void SetPosition(float x, float y, float z);
  virtual void SetTarget(float x, float y, float z);
  // Sends the light record to its slot and switches the slot on or off;
  // nothing while not installed.
  virtual void Apply();
  virtual void Enable(bool on);

  Graphics* mGraphics;         // not owned
  Vec3 mPosition;              // world units
  Vec3 mTarget;                // world units; direction = normalise(target - position)
  plat::DeviceLight mRecord;   // filled by Apply
  int32_t mEnabled = 1;        // 1 on, 0 off
  int32_t mSlot = -1;          // -1 not installed; 0..7 the Graphics slot holding it
  Color mDiffuse{1, 1, 1, 1};
  Color mAmbient{0, 0, 0, 0};
  Color mSpecular{0, 0, 0, 0};
  float mRange;                // square root of the largest float
  int32_t mType = 3;           // directional
};
