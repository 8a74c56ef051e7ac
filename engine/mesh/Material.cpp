/*
 * Decodes material records from model file bytes and turns them into Material values for drawing.
 * Read fills a local record and hands it over, together with the advanced offset, only once
 * everything has been read; ToMaterial then fills a Material and asks Graphics for the texture.
 * Both calls need the same file kind, since each applies its own part of the kind's rules.
 */
#include "engine/mesh/Material.h"

#include "engine/graphics/Graphics.h"
#include "engine/util/ByteReader.h"

#include <cstring>

namespace {

Color Multiply(const Color& a, const Color& b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

Color ToColor(const float c[4]) { return Color(c[0], c[1], c[2], c[3]); }

}  // namespace

Material::Material() = default;
Material::~Material() = default;

void Material::CopyFrom(const Material& source) {
  mDiffuse = source.mDiffuse;
  mAmbient = source.mAmbient;
  mSpecular = source.mSpecular;
  mEmissive = source.mEmissive;
  mTexture = source.mTexture;
  mTranslucent = source.mTranslucent;
  mReflect = source.mReflect;
}

std::unique_ptr<Material> Material::Tinted(const Color& tint) const {
  auto m = std::make_unique<Material>();
  m->mDiffuse = Multiply(mDiffuse, tint);
  m->mAmbient = Multiply(mAmbient, tint);
  m->mSpecular = Multiply(mSpecular, tint);
  m->mEmissive = Multiply(mEmissive, tint);
  m->mPower = mPower;
  m->mTexture = mTexture;
  m->mReflect = mReflect;
  // Worked out again from the product: an opaque diffuse alpha of 1.0 under a tint alpha of 0.5
  // gives 0.5, so the copy is translucent.
  m->mTranslucent = m->mDiffuse.a != 1.0f;
  return m;
}

bool MaterialRecord::Read(const uint8_t* data, size_t size, size_t* offset, MaterialFileKind kind) {
  if (*offset > size) return false;
  ByteReader reader(data, size);
  reader.SetOffset(*offset);
  MaterialRecord r;
  if (!reader.ReadFloats(r.ambient, 4) || !reader.ReadFloats(r.diffuse, 4) ||
      !reader.ReadFloats(r.specular, 4) || !reader.ReadFloats(r.emissive, 4) ||
      !reader.ReadFloat(r.power) || !reader.ReadInt(r.reflect) || !reader.ReadInt(r.hasTexture)) {
    return false;
  }
  // A stored value of 2 means a name follows in a kMesh record but not in a kWorld one. The wrong
  // kind would leave the offset in the middle of the data.
  r.textureFollows = kind == MaterialFileKind::kWorld ? r.hasTexture == 1 : r.hasTexture != 0;
  if (r.textureFollows) {
    int32_t length = 0;
    // The sign is tested before the cast, which would turn a negative length into a huge size. The
    // bound keeps strnlen inside the buffer.
    if (!reader.ReadInt(length) || length < 0 || static_cast<size_t>(length) > reader.Remaining()) {
      return false;
    }
    const char* name = reinterpret_cast<const char*>(data + reader.Offset());
    // The stored length counts the terminating zero; the name ends at the
    // first zero either way.
    r.textureName.assign(name, strnlen(name, static_cast<size_t>(length)));
    // Skips the full stored length even if the name ended sooner: length 8 holding "ab" and a zero
    // still advances 8 bytes.
    reader.SetOffset(reader.Offset() + static_cast<size_t>(length));
  }
  *this = std::move(r);
  *offset = reader.Offset();
  return true;
}

void MaterialRecord::ToMaterial(Material* material, MaterialFileKind kind, Graphics* graphics) const {
  material->mAmbient = ToColor(ambient);
  material->mDiffuse = ToColor(diffuse);
  material->mSpecular = ToColor(specular);
  material->mEmissive = ToColor(emissive);
  material->mPower = power;
  material->mTranslucent = diffuse[3] != 1.0f;
  material->mReflect = kind == MaterialFileKind::kWorld ? reflect != 0 : reflect == 1;
  material->mTexture = nullptr;
  if (textureFollows && !textureName.empty() && graphics) {
    material->mTexture = graphics->LoadTexture(textureName.c_str(), true);
  }
}
