/*
 * Drives the arena's fans from one countdown. CreatePlacedObject lists each fan it builds in
 * mFans, and Update, while the fight runs, starts a random one at 500 and stops them all at 0
 * before drawing the next cycle's length.
 */
#include "game/boards/ExpertArenaBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/Spot.h"
#include "engine/util/SameText.h"
#include "game/app/GameApp.h"
#include "game/core/Fan.h"

#include <cstring>
#include <memory>

namespace {

constexpr const char* kWorld = "levels\\arena-expert";
constexpr int32_t kLaterCycleSpread = 500;  // a later cycle lasts 1000 plus up to this much

}  // namespace

ExpertArenaBoard::ExpertArenaBoard(GameApp* app) : RumbleBoard(app) {
  mName = "RumbleBoard (Expert Arena)";
  mSongName.Assign("Fight!");
  mTitle.Assign("EXPERT ARENA");
  mLastRace = false;
  mColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
}

// The list holds placed objects, which the board deletes.
ExpertArenaBoard::~ExpertArenaBoard() { mFans.Clear(); }

void ExpertArenaBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  RumbleBoard::LoadLevel();
  PlaceObjects();
}

void ExpertArenaBoard::Update() {
  RumbleBoard::Update();
  if (!mRacing) return;
  --mFanTimer;
  // The count is tested before drawing, since an empty list has no fan to pick.
  if (mFanTimer == kFanStartAt && mFans.Count() > 0) {
    static_cast<Fan*>(mFans.At(Draw(mFans.Count())))->Start(false);
  }
  if (mFanTimer < 1) {
    for (int i = 0; i < mFans.Count(); ++i) static_cast<Fan*>(mFans.At(i))->mStopping = true;
    // If 200 is drawn the timer restarts at 1200, so the next fan starts after 700 updates and
    // runs for 500.
    mFanTimer = kFanCycle + Draw(kLaterCycleSpread);
  }
}

void ExpertArenaBoard::CreatePlacedObject(const char* name, MeshWorld*& render,
                                          MeshCollision*& collision, Spot& spot) {
  render = nullptr;
  collision = nullptr;
  if (HasPrefix(name, "FAN") && mGameApp->mDifficulty != 0) {
    const Vec3& p = spot.mPosition;
    auto* fan = new Fan(this, p.x, p.y, p.z, spot.mRotation[1]);
    mActiveMachines.Add(fan);
    // The destructor empties this list without deleting, because the board owns the fan as a
    // placed object.
    mFans.Add(fan);
    fan->mSuper = std::strstr(name, "SUPER") != nullptr;
    // Set so that the fan waits for the Start call in Update.
    fan->mNoAutoStart = true;
    render = fan;
    return;
  }
  RumbleBoard::CreatePlacedObject(name, render, collision, spot);
}
