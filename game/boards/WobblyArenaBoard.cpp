/*
 * Runs an arena whose floor holds tipping tiles. The constructor loads one tile mesh, and
 * placement builds the tiles on it as active machines, handing back their collision. A later
 * contact leads back through its node's root to the tile, which then receives the ball. Contacts
 * and placements also go on to RumbleBoard, except a placement that became a tile.
 */
#include "game/boards/WobblyArenaBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/Spot.h"
#include "engine/physics/GroupContact.h"
#include "engine/util/SameText.h"
#include "game/app/GameApp.h"
#include "game/core/Ball.h"
#include "game/core/WobblyTile.h"

#include <memory>

namespace {

constexpr const char* kWorld = "levels\\arena-Wobbly";
constexpr const char* kTileWorld = "Levels\\Level7-Wobbly8";

}  // namespace

WobblyArenaBoard::WobblyArenaBoard(GameApp* app) : RumbleBoard(app) {
  mName = "RumbleBoard (Wobbly Arena)";
  mSongName.Assign("Rodent Chase");
  mTitle.Assign("WOBBLY ARENA");
  mLastRace = false;
  mColor = Color(0.62f, 0.84f, 0.3f, 1.0f);
  mMachineMeshes.push_back(std::make_unique<MeshWorld>(app->mGraphics, kTileWorld));
  // A borrowed pointer: mMachineMeshes owns the mesh, and it stays put even if that vector grows.
  mTileMesh = mMachineMeshes.back().get();
}

WobblyArenaBoard::~WobblyArenaBoard() = default;

void WobblyArenaBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  RumbleBoard::LoadLevel();
  PlaceObjects();
}

void WobblyArenaBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  if (ball != nullptr && contact.mGroup != nullptr && contact.mNode != nullptr && ball->mInPlay &&
      mRacing && HasPrefix(contact.mGroup->mName.Text(), "N:SQUAREWOBBLY")) {
    // The cast gives null when the touched node's root is no WobblyTile, so a matching group name
    // alone is not enough.
    if (auto* tile = dynamic_cast<WobblyTile*>(contact.mNode->mRoot)) tile->OnContact(ball);
  }
  RumbleBoard::OnTrigger(ball, contact);
}

void WobblyArenaBoard::CreatePlacedObject(const char* name, MeshWorld*& render,
                                          MeshCollision*& collision, Spot& spot) {
  // Without the tile mesh the name falls through to the common placements instead of building a
  // tile on null.
  if (HasPrefix(name, "WOBBLY1") && mTileMesh != nullptr) {
    const Vec3& p = spot.mPosition;
    auto* tile = new WobblyTile(this, p.x, p.y, p.z, mTileMesh);
    mActiveMachines.Add(tile);
    render = tile;
    collision = tile->mCollision;
    return;
  }
  RumbleBoard::CreatePlacedObject(name, render, collision, spot);
}

void WobblyArenaBoard::GetControlVector(Vec3& out, int32_t playerIndex) {
  SteerByHeight(out, playerIndex, kPushDivisor);
}

void WobblyArenaBoard::MatchArenaMaterials(MeshWorld* mesh) {
  PaintPlainMaterial(kPlainColor);
  RumbleBoard::MatchArenaMaterials(mesh);
}
