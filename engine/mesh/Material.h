#pragma once
// Material: the colours and power every draw applies, an optional texture,
// a translucent flag (alpha blending) and a reflect flag (the stencil
// reference while it is applied; nothing tests the stencil). A value type:
// copied with CopyFrom (which leaves the power alone). A new Material is all
// zero: black, power 0, no texture, both flags off.
//
// MaterialRecord is the material block of the ".meshworld" and ".mesh"
// files; the two kinds read the reflect and has-texture words differently.

#include "engine/util/Color.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class Graphics;
class Texture;

class Material {
 public:
  Material();
  Material(const Material& other) = default;
  Material& operator=(const Material& other) = default;
  virtual ~Material();

  // Colours, texture and both flags; not the power.
  void CopyFrom(const Material& source);
  // A copy with every colour multiplied channel by channel by the tint;
  // power, texture and reflect copied; translucent := tinted diffuse alpha
  // is not 1.0.
  std::unique_ptr<Material> Tinted(const Color& tint) const;

  Color mDiffuse{0, 0, 0, 0};   // r, g, b, a 0..1
  Color mAmbient{0, 0, 0, 0};
  Color mSpecular{0, 0, 0, 0};
  Color mEmissive{0, 0, 0, 0};
  float mPower = 0.0f;          // specular power
  Texture* mTexture = nullptr;  // not owned; never released by the material
  bool mTranslucent = false;    // drawn with alpha blending
  bool mReflect = false;        // stencil reference 1 while applied
};

// Which file a MaterialRecord comes from.
enum class MaterialFileKind {
  kWorld,  // ".meshworld": reflect := value != 0; a name follows when has-texture == 1
  kMesh,   // ".mesh": reflect := value == 1; a name follows when has-texture != 0
};

// The record as stored: little-endian, no padding.
struct MaterialRecord {
  float ambient[4] = {0, 0, 0, 0};
  float diffuse[4] = {0, 0, 0, 0};
  float specular[4] = {0, 0, 0, 0};
  float emissive[4] = {0, 0, 0, 0};
  float power = 0.0f;
  int32_t reflect = 0;
  int32_t hasTexture = 0;
  bool textureFollows = false;  // by the file kind's rule
  std::string textureName;      // without the terminating zero; empty when none

  // Reads a record at data[*offset], advancing *offset. False (offset
  // unchanged) when the bytes end inside the record or a name length is
  // negative or runs past the end.
  [[nodiscard]] bool Read(const uint8_t* data, size_t size, size_t* offset, MaterialFileKind kind);
  // Fills a Material: colours and power by name, translucent from the
  // diffuse alpha, reflect by the kind's rule, and the texture through
  // Graphics::LoadTexture(name, shared) when one is named (and graphics is
  // not null).
  void ToMaterial(Material* material, MaterialFileKind kind, Graphics* graphics) const;
};
