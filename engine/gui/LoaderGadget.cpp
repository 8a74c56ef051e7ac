#include "engine/gui/LoaderGadget.h"

#include "engine/app/App.h"
#include "engine/audio/SoundManager.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/report/DebugLog.h"
#include "platform/clock/Clock.h"

#include <cstring>

namespace {

bool IsType(const LoaderItem& item, const char* type) {
  return std::strcmp(item.mType.Text(), type) == 0;
}

template <class T>
void Store(LoaderItem& item, T* object) {
  *static_cast<T**>(item.mTarget) = object;
}

}  // namespace

LoaderGadget::LoaderGadget(App* app) : Gadget(app) {}

LoaderGadget::~LoaderGadget() {
  for (int index = 0; index < mItems.Count(); ++index) {
    auto* item = static_cast<LoaderItem*>(mItems.At(index));
    // The start-up step may still name this item's file; that text goes
    // with the item, and the crash reporter must never read freed text.
    if (mApp != nullptr && mApp->mInitStep == item->mFile.Text()) mApp->mInitStep = "(none)";
    delete item;
  }
  mItems.Clear();
}

// ---------------------------------------------------------------------------
// The loading step

void LoaderGadget::Update() {
  if (!mDrawn) return;
  mDrawn = false;
  ++mLoadsDone;
  const int count = mItems.Count();
  if (mNextIndex < count) {
    if (auto* item = static_cast<LoaderItem*>(mItems.At(mNextIndex))) LoadItem(item);
  }
  ++mNextIndex;
  if (count > 0) mProgress = static_cast<float>(mNextIndex) / static_cast<float>(count);
  if (mNextIndex == count) OK();
}

void LoaderGadget::Draw(Graphics* graphics) { mDrawn = true; }

void LoaderGadget::OK() {
  if (mApp != nullptr) {
    mApp->mInitStep = "LoaderGadget::OK";
    if (mCallFinish) mApp->FinishLoad();
  }
  Kill();
}

// ---------------------------------------------------------------------------
// The queue

LoaderItem* LoaderGadget::Append(const char* type, const char* file, void* target) {
  auto* item = new LoaderItem;
  item->mType.Assign(type);
  item->mFile.Assign(file != nullptr ? file : "");
  item->mTarget = target;
  mItems.Add(item);
  return item;
}

void LoaderGadget::AddTexture(Texture** target, const char* file, bool ownCopy) {
  Append(LoaderItem::kTexture, file, target)->mShared = !ownCopy;
}

void LoaderGadget::AddMesh(Mesh** target, const char* file) {
  Append(LoaderItem::kMesh, file, target);
}

void LoaderGadget::AddWorldMesh(MeshWorld** target, const char* file) {
  Append(LoaderItem::kWorldMesh, file, target);
}

void LoaderGadget::AddCollisionMesh(MeshCollision** target, MeshWorld** source) {
  Append(LoaderItem::kCollisionMesh, "", target)->mSource = source;
}

void LoaderGadget::AddSprite(Sprite** target, const char* file) {
  Append(LoaderItem::kSprite, file, target);
}

void LoaderGadget::AddFont(Font** target, const char* folder) {
  Append(LoaderItem::kFont, folder, target);
}

void LoaderGadget::AddSound(Sound** target, const char* file, int32_t extraVoices) {
  Append(LoaderItem::kSound, file, target)->mExtraVoices = extraVoices;
}

void LoaderGadget::AddDelay() { Append(LoaderItem::kDelay, "", nullptr); }

// ---------------------------------------------------------------------------
// One load

void LoaderGadget::LoadItem(LoaderItem* item) {
  if (mApp != nullptr) mApp->mInitStep = item->mFile.Text();
  Graphics* graphics = mApp != nullptr ? mApp->mGraphics : nullptr;
  const char* file = item->mFile.Text();

  if (IsType(*item, LoaderItem::kDelay)) {
    if (mApp != nullptr) mApp->GetClock().Sleep(kDelayMs);
    return;
  }
  if (item->mTarget == nullptr) return;
  if (IsType(*item, LoaderItem::kTexture)) {
    if (graphics != nullptr) Store(*item, graphics->LoadTexture(file, item->mShared));
  } else if (IsType(*item, LoaderItem::kMesh)) {
    auto* mesh = new Mesh(graphics);
    // A model that is missing or damaged is named; the empty mesh stands in.
    if (!mesh->Load(file, true)) DebugPrint("Mesh %s not loaded", file);
    Store(*item, mesh);
  } else if (IsType(*item, LoaderItem::kWorldMesh)) {
    Store(*item, new MeshWorld(graphics, file));
  } else if (IsType(*item, LoaderItem::kCollisionMesh)) {
    // The source is a world an earlier item loaded; a declaration that puts
    // the collision mesh first (or names a world that never loaded) is
    // skipped rather than building from nothing.
    auto* const* source = static_cast<MeshWorld* const*>(item->mSource);
    if (source == nullptr || *source == nullptr) {
      DebugPrint("LoaderGadget: collision mesh %d has no loaded world to build from", mNextIndex);
      return;
    }
    Store(*item, new MeshCollision(**source));
  } else if (IsType(*item, LoaderItem::kSprite)) {
    Store(*item, new Sprite(graphics, file));
  } else if (IsType(*item, LoaderItem::kFont)) {
    Store(*item, new Font(graphics, file));
  } else if (IsType(*item, LoaderItem::kSound)) {
    // Without a sound service (no device is fine: it plays silent) there is
    // nothing to make sounds with.
    if (mApp != nullptr && mApp->mSound != nullptr) {
      Store(*item, mApp->mSound->CreateSound(file, item->mExtraVoices));
    }
  }
}
