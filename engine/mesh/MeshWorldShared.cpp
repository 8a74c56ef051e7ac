/*
 * Starts a level record with black colours at alpha 255 and later frees its spots, paths and
 * lights; the worlds in mAttached are left alone.
 */
#include "engine/mesh/MeshWorldShared.h"

#include "engine/graphics/Light.h"
#include "engine/graphics/Texture.h"
#include "engine/mesh/Material.h"
#include "engine/mesh/Path.h"
#include "engine/mesh/Spot.h"
#include "engine/mesh/SubsetMesh.h"

MeshWorldShared::MeshWorldShared() {
  mFogColor = Color(0, 0, 0, 255.0f);
  mAmbientColor = Color(0, 0, 0, 255.0f);
}

MeshWorldShared::~MeshWorldShared() {
  for (int i = 0; i < mSpots.Count(); ++i) {
    auto* spot = static_cast<Spot*>(mSpots.At(i));
    // The release must come before the delete because the texture is reached through the spot;
    // material and texture may each be null.
    if (spot->mMaterial != nullptr && spot->mMaterial->mTexture != nullptr) {
      spot->mMaterial->mTexture->Release();  // the reference the reader took
    }
    delete spot;
  }
  for (int i = 0; i < mPaths.Count(); ++i) delete static_cast<Path*>(mPaths.At(i));
  for (int i = 0; i < mLights.Count(); ++i) delete static_cast<Light*>(mLights.At(i));
}
