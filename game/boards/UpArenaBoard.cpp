/*
 * Builds an arena whose "LIFTER" spots become moving lifters copied from one template world, which
 * the constructor loads before LoadLevel places anything. Other spots go to RumbleBoard, and
 * computer steering goes to the height-based routine.
 */
#include "game/boards/UpArenaBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/Spot.h"
#include "engine/util/SameText.h"
#include "game/app/GameApp.h"
#include "game/core/Lifter.h"

#include <memory>

namespace {

constexpr const char* kWorld = "levels\\arena-up";
constexpr const char* kLifterWorld = "levels\\levelup-lifter";

}  // namespace

UpArenaBoard::UpArenaBoard(GameApp* app) : RumbleBoard(app) {
  mName = "RumbleBoard (Up Arena)";
  mSongName.Assign("Up Race");
  mTitle.Assign("UP ARENA");
  mLastRace = false;
  mColor = Color(1.0f, 0.0f, 1.0f, 1.0f);
  mMachineMeshes.push_back(std::make_unique<MeshWorld>(app->mGraphics, kLifterWorld));
  mLifterMesh = mMachineMeshes.back().get();
}

UpArenaBoard::~UpArenaBoard() = default;

void UpArenaBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  RumbleBoard::LoadLevel();
  PlaceObjects();
}

void UpArenaBoard::CreatePlacedObject(const char* name, MeshWorld*& render,
                                      MeshCollision*& collision, Spot& spot) {
  // TravelOf reads the lifter's travel from the spot's name, so the level file sets it. The board
  // keeps the lifter only in mActiveMachines and hands it back through render.
  if (HasPrefix(name, "LIFTER") && mLifterMesh != nullptr) {
    auto* lifter = new Lifter(this, spot.mPosition, mLifterMesh, Lifter::TravelOf(name));
    mActiveMachines.Add(lifter);
    render = lifter;
    collision = lifter->mCollision;
    return;
  }
  RumbleBoard::CreatePlacedObject(name, render, collision, spot);
}

void UpArenaBoard::GetControlVector(Vec3& out, int32_t playerIndex) {
  // Each player index is passed on unchanged; this arena adds just its own push divisor.
  SteerByHeight(out, playerIndex, kPushDivisor);
}
