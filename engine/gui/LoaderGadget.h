#pragma once
// LoaderGadget: loads a queue of declared assets while the main loop keeps
// running, one asset per drawn frame, so that a loading screen can draw its
// progress between the loads. Each queued item names a kind of asset, a
// file and the place where the loaded object is stored; the loaded objects
// belong to whoever owns those places, never to the loader.
//
// Fill it with the Add operations, hand it to the gadget manager, and it
// loads during the frames that follow. The update after the last asset
// calls OK, which hands over to App::FinishLoad and kills the loader. A
// subclass that draws its own screen must call LoaderGadget::Draw (or set
// mDrawn) in its Draw, or loading stops; one that waits for the player
// replaces OK and calls the base when the player confirms.

#include "engine/gui/Gadget.h"
#include "engine/util/PointerList.h"
#include "engine/util/String.h"

#include <cstdint>

class Font;
class Graphics;
class Mesh;
class MeshCollision;
class MeshWorld;
class Sound;
class Sprite;
class Texture;

// One queued asset. The kind is one of the type texts below, compared
// exactly (case matters); any other text loads nothing.
struct LoaderItem {
  static constexpr const char* kTexture = "TEX";
  static constexpr const char* kMesh = "MESH";
  static constexpr const char* kWorldMesh = "WMESH";
  static constexpr const char* kCollisionMesh = "BCMESH";
  static constexpr const char* kSprite = "SPRITE";
  static constexpr const char* kFont = "FONT";
  static constexpr const char* kSound = "SOUND";
  static constexpr const char* kDelay = "DELAY";

  String mType;               // the kind's type text
  String mFile;               // file or folder name, as the game writes it
  void* mTarget = nullptr;    // address of the pointer that receives the object (Texture**, Mesh**, ...)
  void* mSource = nullptr;    // collision meshes: address of the MeshWorld* an earlier item loads
  bool mShared = false;       // textures: shared by file name with every other shared load
  int32_t mExtraVoices = 0;   // sounds: voices beyond the first
};

class LoaderGadget : public Gadget {
 public:
  // How long a "DELAY" item waits, ms.
  static constexpr uint32_t kDelayMs = 10;

  // An empty queue; progress 0; OK calls App::FinishLoad.
  explicit LoaderGadget(App* app);
  // Deletes the queued items (never the loaded objects).
  ~LoaderGadget() override;

  // After a drawn frame, loads the next item and advances the progress;
  // the update that passes the last item calls OK. Updates without a drawn
  // frame since the last load do nothing. An empty queue never finishes.
  void Update() override;
  // Marks that a frame was drawn, which lets the next update load.
  void Draw(Graphics* graphics) override;

  // The queue; each appends one item of its kind.
  virtual void AddTexture(Texture** target, const char* file, bool ownCopy);
  virtual void AddMesh(Mesh** target, const char* file);
  virtual void AddWorldMesh(MeshWorld** target, const char* file);
  // A collision tree built from the world mesh in *source, which an earlier
  // item must load.
  virtual void AddCollisionMesh(MeshCollision** target, MeshWorld** source);
  virtual void AddSprite(Sprite** target, const char* file);
  virtual void AddFont(Font** target, const char* folder);
  virtual void AddSound(Sound** target, const char* file, int32_t extraVoices);
  // Loads nothing; its turn waits kDelayMs.
  virtual void AddDelay();
  // The App's start-up step becomes "LoaderGadget::OK"; App::FinishLoad when
  // mCallFinish is set; then Kill.
  virtual void OK();
  // The App's start-up step becomes the item's file name (so a crash report
  // names the asset being loaded), then the load of the item's kind.
  virtual void LoadItem(LoaderItem* item);

  int32_t mNextIndex = 0;      // index of the next item to load; grows past the end
  PointerList mItems;          // LoaderItem*, in declaration order; owned
  PointerList mSecondList;     // empty; never filled
  bool mCallFinish = true;     // OK calls App::FinishLoad
  float mProgress = 0.0f;      // next index / queue size; passes 1 once past the end
  int32_t mLoadsDone = 0;      // loading steps taken (drawn-frame updates)
  bool mDrawn = false;         // a frame was drawn since the last load

 private:
  LoaderItem* Append(const char* type, const char* file, void* target);
};
