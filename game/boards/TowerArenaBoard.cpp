/*
 * Builds an arena from a world file and turns its named spots into maces, catapults and turrets
 * copied from three template worlds. The constructor must load the templates before LoadLevel
 * places anything, because CreatePlacedObject copies from them. OnTrigger searches the catapult
 * list for the one a ball has rolled into, using the ball's no-control timer as the lock against
 * loading it twice. Names and contacts not handled here go on to RumbleBoard.
 */
#include "game/boards/TowerArenaBoard.h"

#include "engine/audio/Sound.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/Spot.h"
#include "engine/physics/GroupContact.h"
#include "engine/util/Matrix.h"
#include "engine/util/SameText.h"
#include "game/app/GameApp.h"
#include "game/core/Ball.h"
#include "game/core/Catapult.h"
#include "game/core/Mace.h"
#include "game/core/MachineFrame.h"

#include <memory>
#include <utility>

namespace {

constexpr const char* kWorld = "levels\\arena-tower";
constexpr int32_t kCatapultNoControl = 1000;  // a ball in the cup does not steer
constexpr int32_t kSecondMaceWait = 50;       // updates the second mace lies before it rises

}  // namespace

TowerArenaBoard::TowerArenaBoard(GameApp* app) : RumbleBoard(app) {
  mName = "RumbleBoard (Tower Arena)";
  mSongName.Assign("Happy Rush");
  mTitle.Assign("TOWER ARENA");
  mLastRace = false;
  mColor = Color(1.0f, 0.75f, 0.0f, 1.0f);
  Graphics* graphics = app->mGraphics;
  // Each pair ties a file to the member that will point at its world. mMachineMeshes owns the
  // worlds; when it grows only the owners move, so the plain pointers stay valid.
  for (auto [name, mesh] : {std::pair{"Levels\\Level4-Mace", &mMaceMesh},
                            std::pair{"Levels\\Level4-Catapult", &mCatapultMesh},
                            std::pair{"Levels\\Level4-Turret", &mTurretMesh}}) {
    mMachineMeshes.push_back(std::make_unique<MeshWorld>(graphics, name));
    *mesh = mMachineMeshes.back().get();
  }
}

// The lists hold placed objects, which the board deletes.
TowerArenaBoard::~TowerArenaBoard() {
  mMaces.Clear();
  mCatapults.Clear();
}

void TowerArenaBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  RumbleBoard::LoadLevel();
  PlaceObjects();
}

// A ball already without control (in a cup, or thrown and still flying)
// loads no catapult; the catapult gives the control back as it throws.
void TowerArenaBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  if (ball != nullptr && contact.mGroup != nullptr && ball->mNoControlTimer < 1 &&
      SameText(contact.mGroup->mName.Text(), "E:CATAPULTBOTTOM")) {
    // Set before loading, so that further contacts with the cup fail the test above and neither
    // load the ball again nor replay the sound.
    ball->mNoControlTimer = kCatapultNoControl;
    for (int i = 0; i < mCatapults.Count(); ++i) {
      auto* catapult = static_cast<Catapult*>(mCatapults.At(i));
      // The group name is the same for every catapult, so the collision shape tells which one was
      // touched.
      if (ContactTouches(contact, catapult->mCollision)) catapult->Load(ball);
    }
    if (Sound* drop = mGameApp->GetSound(GameSound::DropInShort)) drop->Play(1.0f);
  }
  RumbleBoard::OnTrigger(ball, contact);
}

void TowerArenaBoard::CreatePlacedObject(const char* name, MeshWorld*& render,
                                         MeshCollision*& collision, Spot& spot) {
  render = nullptr;
  collision = nullptr;
  // At difficulty 0 a "MACE" spot fails this test and falls through to the common placements at
  // the end.
  if (HasPrefix(name, "MACE") && mGameApp->mDifficulty != 0 && mMaceMesh != nullptr) {
    auto* mace = new Mace(this, mMaceMesh);
    mace->mPosition = spot.mPosition;
    mActiveMachines.Add(mace);
    mace->mYaw = -spot.mRotation[1];
    // Trigger comes before the block below, so the second mace's own state is written last and
    // holds.
    mace->Trigger();
    // The second mace starts down, so that the two take turns.
    if (mMaces.Count() == 1) {
      mace->mAngle = Mace::kDownAngle;
      mace->mState = Mace::kLying;
      mace->mCounter = kSecondMaceWait;
    }
    // Added only after the count test: the first mace sees 0, the second 1, a third 2, so just the
    // second starts lying.
    mMaces.Add(mace);
    render = mace;
    collision = mace->mCollision;
    return;
  }
  if (HasPrefix(name, "CATAPULT") && mCatapultMesh != nullptr) {
    auto* catapult = new Catapult(this, mCatapultMesh);
    catapult->mPosition = spot.mPosition;
    catapult->mThrowSpeed = kThrowSpeed;
    mActiveMachines.Add(catapult);
    mCatapults.Add(catapult);
    render = catapult;
    collision = catapult->mCollision;
    return;
  }
  if (HasPrefix(name, "TURRET") && mTurretMesh != nullptr) {
    // A turret is a plain moved copy with no entry in the active machines. Its collision is built
    // from the copy once it has been moved.
    auto* turret = new MeshWorld(mTurretMesh);
    Matrix place;
    place.Translate(spot.mPosition.x, spot.mPosition.y, spot.mPosition.z);
    turret->MultiplyTransform(place);
    render = turret;
    collision = new MeshCollision(*turret);
    return;
  }
  RumbleBoard::CreatePlacedObject(name, render, collision, spot);
}
