/*
 * Puts turning discs into the arena. LoadLevel loads the shared swirl mesh, CreatePlacedObject
 * builds a Spinny on it for each matching spot, and OnTrigger finds the touched disc through the
 * contact's node and tells it which ball is on it.
 */
#include "game/boards/DizzyArenaBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/Spot.h"
#include "engine/physics/GroupContact.h"
#include "engine/util/SameText.h"
#include "game/app/GameApp.h"
#include "game/core/Spinny.h"

#include <memory>

namespace {

constexpr const char* kWorld = "levels\\arena-dizzy";
constexpr const char* kSwirlWorld = "Levels\\Level3-Swirl";

}  // namespace

DizzyArenaBoard::DizzyArenaBoard(GameApp* app) : RumbleBoard(app) {
  mName = "RumbleBoard (Dizzy Arena)";
  mSongName.Assign("Dizzy!");
  mTitle.Assign("DIZZY ARENA");
  mLastRace = false;
  mColor = Color(0.0f, 1.0f, 0.0f, 1.0f);
}

DizzyArenaBoard::~DizzyArenaBoard() = default;

void DizzyArenaBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  mMachineMeshes.push_back(std::make_unique<MeshWorld>(mGameApp->mGraphics, kSwirlWorld));
  // The mesh must be set before PlaceObjects, because a SPINNY spot without it falls through to
  // the common placements.
  mSwirlMesh = mMachineMeshes.back().get();
  RumbleBoard::LoadLevel();
  PlaceObjects();
}

void DizzyArenaBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  if (ball != nullptr && contact.mGroup != nullptr && contact.mNode != nullptr &&
      SameText(contact.mGroup->mName.Text(), "N:SWIRL")) {
    // The node's root is the mesh that was hit; the cast gives null when that is not a Spinny, and
    // the contact then only goes to the base.
    if (auto* disc = dynamic_cast<Spinny*>(contact.mNode->mRoot)) disc->OnContact(ball);
  }
  RumbleBoard::OnTrigger(ball, contact);
}

void DizzyArenaBoard::CreatePlacedObject(const char* name, MeshWorld*& render,
                                         MeshCollision*& collision, Spot& spot) {
  if (HasPrefix(name, "SPINNY") && mSwirlMesh != nullptr) {
    const Vec3& p = spot.mPosition;
    auto* disc = new Spinny(this, p.x, p.y, p.z, mSwirlMesh);
    mActiveMachines.Add(disc);
    // The disc is itself the mesh to draw, and it brings its own collision.
    render = disc;
    collision = disc->mCollision;
    return;
  }
  RumbleBoard::CreatePlacedObject(name, render, collision, spot);
}
