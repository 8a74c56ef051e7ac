/*
 * Runs a race over tilting tiles and one waving floor. The constructor loads a mesh for each tile
 * number, and placement uses that number to pick both the mesh and its row of settings. Contacts
 * find their way back to the tile or floor through the root of the touched node, so OnTrigger
 * needs no list of its own to search.
 */
#include "game/boards/WobblyRaceBoard.h"

#include "engine/graphics/Graphics.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/Spot.h"
#include "engine/physics/GroupContact.h"
#include "engine/util/SameText.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"
#include "game/core/Ball.h"
#include "game/core/WavyFloor.h"
#include "game/core/WobblyTile.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr const char* kWorld = "levels\\level7";
constexpr const char* kWavyWorld = "Levels\\Level7-Wavy1";
constexpr int32_t kWavyRows = 28;
constexpr float kWavyAmplitude = 20.0f;
constexpr float kWavyWaves = 2.0f;
constexpr float kWavyPhaseStep = -3.0f;

template <class T>
T* Touched(const GroupContact& contact) {
  // Null both for a contact without a node and for a root of another type, so callers test the
  // result once.
  return contact.mNode != nullptr ? dynamic_cast<T*>(contact.mNode->mRoot) : nullptr;
}

}  // namespace

// A locked axis keeps its default limit, which it never reaches.
const WobblyRaceBoard::TileSetting WobblyRaceBoard::kTileSettings[kTileCount] = {
    {10.0f, 10.0f, 150.0f, false, false},  // WOBBLY1
    {8.0f, 10.0f, 100.0f, false, true},    // WOBBLY2
    {10.0f, 25.0f, 150.0f, true, false},   // WOBBLY3
    {15.0f, 10.0f, 175.0f, false, true},   // WOBBLY4
    {15.0f, 10.0f, 155.0f, false, true},   // WOBBLY5
    {10.0f, 10.0f, 150.0f, false, false},  // WOBBLY6
    {20.0f, 10.0f, 100.0f, false, true},   // WOBBLY7
};

WobblyRaceBoard::WobblyRaceBoard(GameApp* app) : Board(app) {
  mName = "Board (Wobbly)";
  mTitle.Assign("WOBBLY RACE");
  const GameSession* session = app->mSession;
  // A missing session counts as not practising, so the race is opened then too, provided the
  // difficulty is not 0.
  if (app->mDifficulty != 0 && (session == nullptr || !session->mPractice)) {
    app->mRaceUnlocked[kRaceNumber - 4] = true;
  }
  for (int32_t i = 0; i < kTileCount; ++i) {
    char name[64];
    // File numbers start at 1 and the array at 0: i = 2 loads "Wobbly3" into slot 2, the slot
    // CreatePlacedObject reads for number 3.
    std::snprintf(name, sizeof name, "Levels\\Level7-Wobbly%d", i + 1);
    mTileMeshes[i] = LoadMachineMesh(name);
  }
  mColor = Color(0.62f, 0.84f, 0.3f, 1.0f);
  LoadRaceData("WOBBLYRACE");
  mSongName.Assign("Rodent Chase");
}

WobblyRaceBoard::~WobblyRaceBoard() = default;

void WobblyRaceBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  Board::LoadLevel();
  PlaceObjects();
}

void WobblyRaceBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  // A contact lacking a ball or a group ends here and does not reach the base table.
  if (ball == nullptr || contact.mGroup == nullptr) return;
  const char* name = contact.mGroup->mName.Text();
  if (ball->mInPlay) {
    if (HasPrefix(name, "N:SQUAREWOBBLY")) {
      if (WobblyTile* tile = Touched<WobblyTile>(contact)) tile->OnContact(ball);
    } else if (HasPrefix(name, "N:WAVY")) {
      if (WavyFloor* floor = Touched<WavyFloor>(contact)) floor->OnContact(ball);
    }
  }
  Board::OnTrigger(ball, contact);
}

void WobblyRaceBoard::CreatePlacedObject(const char* name, MeshWorld*& render,
                                         MeshCollision*& collision, Spot& spot) {
  // Cleared first, so a name that matches nothing below returns with both outputs null.
  render = nullptr;
  collision = nullptr;
  const Vec3& p = spot.mPosition;
  if (HasPrefix(name, "WAVY1")) {
    // Its drawn vertices are rewritten as the wave moves: the mesh is
    // built with a vertex buffer that may be written.
    Graphics* graphics = mGameApp->mGraphics;
    const bool writable = graphics != nullptr && graphics->mWorldMeshBuild;
    if (graphics != nullptr) graphics->mWorldMeshBuild = true;
    auto* floor = new WavyFloor(this, p.x, p.y, p.z, kWavyWorld);
    // The flag lives on the shared Graphics object, so its earlier value is put back; left set, it
    // would also affect meshes built later.
    if (graphics != nullptr) graphics->mWorldMeshBuild = writable;
    floor->BuildGrid(kWavyRows, kWavyAmplitude, kWavyWaves, kWavyPhaseStep);
    ActivateMachine(floor);
    render = floor;
    collision = floor->mCollision;
    return;
  }
  if (!HasPrefix(name, "WOBBLY") || std::strlen(name) < 7) return;
  // One digit is read: "WOBBLY3" gives 3 and uses row 2, while "WOBBLY12" would count as tile 1.
  // The range test below keeps other characters from indexing outside the tables.
  const int32_t number = name[6] - '0';
  if (number < 1 || number > kTileCount) return;
  const TileSetting& setting = kTileSettings[number - 1];
  auto* tile = new WobblyTile(this, p.x, p.y, p.z, mTileMeshes[number - 1]);
  // The row replaces the tile's own settings before it joins the active machines. WOBBLY3, for
  // instance, gets limits of 10 and 25 with its A axis locked.
  tile->mMaxTiltA = setting.maxTiltA;
  tile->mMaxTiltB = setting.maxTiltB;
  tile->mHalfSize = setting.halfSize;
  tile->mLockA = setting.lockA;
  tile->mLockB = setting.lockB;
  ActivateMachine(tile);
  render = tile;
  collision = tile->mCollision;
}
