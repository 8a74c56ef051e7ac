#pragma once
// The list of shared assets GameApp loads behind the loading screen, as
// data: one entry per queued item, in loading order, each naming its kind,
// its file and the GameApp field that receives the loaded object. Keeping
// the list apart from the loader lets it be checked without a device.
//
// Order rules the list keeps: the two title-lettering sprites come first
// (the loading screen draws them as soon as they are in), and every
// collision mesh comes after the world mesh it is built from.

#include <cstdint>
#include <vector>

class Font;
class GameApp;
class Mesh;
class MeshCollision;
class MeshWorld;
class Sound;
class Sprite;
class Texture;

enum class AssetKind : int32_t {
  Texture,
  Mesh,
  WorldMesh,
  CollisionMesh,
  Sprite,
  Font,
  Sound,
};

// One queued item. Exactly the target of its kind is set.
struct AssetDeclaration {
  AssetKind mKind = AssetKind::Texture;
  const char* mFile = nullptr;           // game path (a folder for fonts); null for collision meshes
  Texture** mTexture = nullptr;          // kind Texture
  bool mOwnCopy = false;                 // kind Texture: a private copy, not the shared object
  Mesh** mMesh = nullptr;                // kind Mesh
  MeshWorld** mWorld = nullptr;          // kind WorldMesh
  MeshCollision** mCollision = nullptr;  // kind CollisionMesh
  MeshWorld** mSource = nullptr;         // kind CollisionMesh: the world mesh it is built from
  Sprite** mSprite = nullptr;            // kind Sprite
  Font** mFont = nullptr;                // kind Font
  Sound** mSound = nullptr;              // kind Sound
  int32_t mExtraVoices = 0;              // kind Sound: copies that can play at once beyond one
};

// Every shared asset of the game, targets inside `app`, in loading order.
std::vector<AssetDeclaration> DeclaredAssets(GameApp& app);

// The board tile file names, in declaration order (GameApp::mTileTextures).
extern const char* const kTileTextureFiles[];
