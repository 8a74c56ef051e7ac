/*
 * Runs a race level with catapults, maces, a drawbridge, trapdoors and a windmill, and animates a
 * pair of biting jaws that the board draws itself. CreatePlacedObject builds the machines from
 * templates loaded in the constructor and lists them by kind; OnTrigger walks those lists to find
 * the machine a contact belongs to. Update turns the windmill and steps the jaws after the base
 * update, and DrawWorld poses the jaws from the angle, lift and bob left by that step. The lists
 * hold plain pointers, so they don't keep a machine alive.
 */
#include "game/boards/TowerRaceBoard.h"

#include "engine/audio/Sound.h"
#include "engine/audio/SoundManager.h"
#include "engine/graphics/WavingFlag.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/Spot.h"
#include "engine/physics/GroupContact.h"
#include "engine/util/Matrix.h"
#include "engine/util/Random.h"
#include "engine/util/SameText.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"
#include "game/core/Ball.h"
#include "game/core/Catapult.h"
#include "game/core/Drawbridge.h"
#include "game/core/Mace.h"
#include "game/core/MachineFrame.h"
#include "game/core/Trapdoor.h"

#include <cmath>
#include <memory>

namespace {

constexpr const char* kWorld = "levels\\level4";
constexpr float kPi = 3.1415927f;
constexpr float kWindmillStep = 1.0f;        // degrees per update
constexpr float kWindmillStepPipsqueak = 0.5f;
constexpr float kFlagLength = 125.0f;
constexpr float kFlagHeight = 75.0f;
constexpr float kBobStep = 3.0f;             // degrees per update
constexpr float kBobHeight = 10.0f;
constexpr float kJawSeed = 0.25f;
constexpr float kJawGrowth = 1.2f;
constexpr int32_t kHoldOpen = 25;
constexpr float kBiteLift = 50.0f;
constexpr float kLiftSink = 2.0f;
constexpr float kChomperScale = 1.15f;
constexpr float kLowerJawShift = -35.0f;

}  // namespace

TowerRaceBoard::TowerRaceBoard(GameApp* app) : Board(app) {
  mName = "Board (Tower)";
  mTitle.Assign("TOWER RACE");
  const GameSession* session = app->mSession;
  // Being built is enough to unlock the race, at index 5 - 4 = 1. A missing session counts as no
  // practice.
  if (app->mDifficulty != 0 && (session == nullptr || !session->mPractice)) {
    app->mRaceUnlocked[kRaceNumber - 4] = true;
  }
  Graphics* graphics = app->mGraphics;
  mCatapultMesh = LoadMachineMesh("Levels\\Level4-Catapult");
  mDrawbridgeMesh = LoadMachineMesh("Levels\\Level4-Drawbridge");
  mChainLink = std::make_unique<Mesh>(graphics);
  (void)mChainLink->Load("Meshes\\YellowLink");
  mMaceMesh = LoadMachineMesh("Levels\\Level4-Mace");
  mWindmillMesh = std::make_unique<MeshWorld>(graphics, "Levels\\Level4-Windmill");
  mWindmillCollision = std::make_unique<MeshCollision>(*mWindmillMesh);
  // This plain pointer still reaches the windmill after placement has emptied mWindmillMesh.
  mWindmill = mWindmillMesh.get();
  mChomperMesh = std::make_unique<Mesh>(graphics);
  (void)mChomperMesh->Load("Meshes\\Chomper");
  mTurretMesh = LoadMachineMesh("Levels\\Level4-Turret");
  mColor = Color(1.0f, 0.75f, 0.0f, 1.0f);
  LoadRaceData("TOWERRACE");
  mSongName.Assign("Happy Rush");
}

// The meshes and an unplaced windmill go with the board.
TowerRaceBoard::~TowerRaceBoard() = default;

// A world without a flag spot has no flag to size.
void TowerRaceBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  Board::LoadLevel();
  PlaceObjects();
  if (mFlag != nullptr) {
    mFlag->mLength = kFlagLength;
    mFlag->mHeight = kFlagHeight;
    mFlag->SetSegments();
  }
}

// ---------------------------------------------------------------------------

void TowerRaceBoard::Update() {
  Board::Update();
  TurnWindmill();
  StepChomper();
}

// Advances the angle and rebuilds the windmill's whole transform from it. The angle is never
// wrapped, so the sound test works on its remainder.
void TowerRaceBoard::TurnWindmill() {
  mWindmillAngle += mGameApp->mDifficulty == 0 ? kWindmillStepPipsqueak : kWindmillStep;
  // Matches at 45, 135, 225 and 315 degrees, a quarter turn apart. The cast drops the fraction so
  // that the integer remainder can be taken.
  if (static_cast<int32_t>(mWindmillAngle) % 90 == 45 && mGameApp->mSound != nullptr) {
    if (Sound* whoosh = mGameApp->GetSound(GameSound::Whoosh)) {
      const Vec3& p = mWindmillPosition;
      whoosh->Play(mGameApp->mSound->VolumeAt(p.x, p.y, p.z));
    }
  }
  if (mWindmill == nullptr) return;
  Matrix pose;
  // Turned first and moved second, so that it spins about its own hub and not about the world's
  // origin.
  pose.RotateX(mWindmillAngle);
  pose.Translate(mWindmillPosition.x, mWindmillPosition.y, mWindmillPosition.z);
  // The pose holds the full angle, not one step, so the last transform must go first or the turns
  // would pile up.
  mWindmill->ResetTransform();
  mWindmill->MultiplyTransform(pose);
}

// One step of the jaws' cycle. From shut they take 26 updates to open, hold for 25, then snap in
// 5: 12.5, 6.25, 3.125, 1.5625 and 0.78, which becomes 0. After that they either rest or open
// again at once.
void TowerRaceBoard::StepChomper() {
  mBobPhase += kBobStep;
  switch (mChomperState) {
    case kOpening:
      // Growth is by multiplication, which can't leave zero, hence the seed. The first step gives
      // 0.25 * 1.2 = 0.3, the 25th about 23.8, and the 26th passes 25 and is cut back to it.
      if (mJawAngle == 0.0f) mJawAngle = kJawSeed;
      mJawAngle *= kJawGrowth;
      if (mJawAngle > kJawOpen) {
        mJawAngle = kJawOpen;
        mChomperState = kHoldingOpen;
        mChomperCounter = kHoldOpen;
        mChomperLift = kBiteLift;
      }
      break;
    case kHoldingOpen:
      if (--mChomperCounter < 1) {
        mChomperState = kSnapping;
        PlayMachineSound(*this, GameSound::Chomp, mChomperPosition, 1.0f);
      }
      break;
    case kSnapping:
      mJawAngle *= 0.5f;
      if (mJawAngle < 1.0f) {
        // Halving alone would only creep towards zero. The exact 0 is what the seed test in
        // kOpening looks for.
        mJawAngle = 0.0f;
        // The coin flip takes the lowest bit of the generator's next word.
        if ((Random::Global().Step() & 1) != 0) {
          mChomperState = kResting;
          mChomperCounter = 100 + Random::Global().Next(100);
        } else {
          mChomperState = kOpening;
        }
      }
      break;
    case kResting:
      // The lift sinks only while resting, 2 per update, so the full 50 is gone after 25 updates,
      // well within the shortest rest of 100. Jaws that reopen at once stay lifted.
      mChomperLift = std::fmax(mChomperLift - kLiftSink, 0.0f);
      if (--mChomperCounter < 1) mChomperState = kOpening;
      break;
    default:
      break;
  }
}

void TowerRaceBoard::DrawWorld(Graphics* graphics) {
  Board::DrawWorld(graphics);
  if (mChomperMesh == nullptr) return;
  // The phase counts in degrees and sin takes radians. At 3 degrees per update one bob lasts 120
  // updates and swings 10 units either way.
  const float bob = kBobHeight * std::sin(mBobPhase * kPi / 180.0f);
  // One mesh serves as both jaws. The half turn about Y mirrors the second, so the same Z rotation
  // opens it the opposite way.
  for (int jaw = 0; jaw < 2; ++jaw) {
    Matrix m;
    m.Scale(kChomperScale);
    m.RotateZ(-mJawAngle);
    if (jaw == 1) {
      m.RotateY(180.0f);
      // The shift follows the half turn, so it runs along the board's X axis and not the turned
      // jaw's.
      m.Translate(kLowerJawShift, 0.0f, 0.0f);
    }
    m.Translate(mChomperPosition.x, mChomperPosition.y, mChomperPosition.z);
    m.Translate(0.0f, mChomperLift, 0.0f);
    m.Translate(0.0f, bob, 0.0f);
    mChomperMesh->DrawGroupsAt(&m, nullptr);
  }
}

// ---------------------------------------------------------------------------

void TowerRaceBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  if (ball != nullptr && contact.mGroup != nullptr) {
    const char* name = contact.mGroup->mName.Text();
    if (SameText(name, "E:CATAPULTBOTTOM")) Catapult::CatchInCup(*this, mCatapults, *ball, contact);
    // Only the first drawbridge placed is released; the count test guards a world without one.
    if (SameText(name, "E:OPENSESAME") && mDrawbridges.Count() > 0) {
      static_cast<Drawbridge*>(mDrawbridges.At(0))->Release();
    }
    if (SameText(name, "N:TRAPDOOR")) {
      for (int i = 0; i < mTrapdoors.Count(); ++i) {
        auto* door = static_cast<Trapdoor*>(mTrapdoors.At(i));
        // A door has two leaves with a shape each, and touching either one counts.
        if (ContactTouches(contact, door->mLeaf1Collision) ||
            ContactTouches(contact, door->mLeaf2Collision)) {
          door->Touch();
        }
      }
    }
    if (SameText(name, "E:BITE")) {
      // With the angle already at 25, the next step multiplies it to 30, cuts it back and goes
      // straight to holding with full lift. Repeated contacts restart the hold, so the snap waits
      // until they stop.
      mChomperState = kOpening;
      mJawAngle = kJawOpen;
    }
    if (SameText(name, "E:MACETRIGGER")) {
      for (int i = 0; i < mMaces.Count(); ++i) static_cast<Mace*>(mMaces.At(i))->Trigger();
    }
    if (SameText(name, "N:MACE")) {
      for (int i = 0; i < mMaces.Count(); ++i) {
        auto* mace = static_cast<Mace*>(mMaces.At(i));
        // A mace breaks a ball only while falling; touching one in another state does nothing
        // here. The loop ends at the first hit, so one contact shatters the ball once.
        if (ContactTouches(contact, mace->mCollision) && mace->IsFalling()) {
          ball->Shatter();
          break;
        }
      }
    }
  }
  Board::OnTrigger(ball, contact);
}

void TowerRaceBoard::CreatePlacedObject(const char* name, MeshWorld*& render,
                                        MeshCollision*& collision, Spot& spot) {
  render = nullptr;
  collision = nullptr;
  if (HasPrefix(name, "CATAPULT")) {
    // The smart pointer owns the machine until render takes it over. The collision has to be read
    // before release, which leaves the pointer empty. The other machines below follow the same
    // order.
    auto catapult = std::make_unique<Catapult>(this, mCatapultMesh);
    catapult->mPosition = spot.mPosition;
    ActivateMachine(catapult.get());
    mCatapults.Add(catapult.get());
    collision = catapult->mCollision;
    render = catapult.release();
  } else if (HasPrefix(name, "MACE") && mGameApp->mDifficulty != 0) {
    auto mace = std::make_unique<Mace>(this, mMaceMesh);
    mace->mPosition = spot.mPosition;
    ActivateMachine(mace.get());
    // The second mace starts down, out of step with the first.
    if (mMaces.Count() == 1) {
      // The count is tested before this mace is added, so 1 means it is the second. Later ones
      // start as the first does.
      mace->mAngle = Mace::kDownAngle;
      mace->mState = Mace::kLying;
      mace->mCounter = 50;
    }
    mMaces.Add(mace.get());
    collision = mace->mCollision;
    render = mace.release();
  } else if (HasPrefix(name, "DRAWBRIDGE")) {
    auto bridge = std::make_unique<Drawbridge>(this, mDrawbridgeMesh, mChainLink.get());
    bridge->mPosition = spot.mPosition;
    ActivateMachine(bridge.get());
    mDrawbridges.Add(bridge.get());
    collision = bridge->mCollision;
    render = bridge.release();
  } else if (HasPrefix(name, "WINDMILL") && mWindmillMesh != nullptr) {
    mWindmillPosition = spot.mPosition;
    // A random whole degree, so the sails don't start in the same pose each time.
    mWindmillAngle = static_cast<float>(Random::Global().Next(360));
    // Release hands the windmill over and leaves mWindmillMesh null, so a second "WINDMILL" spot
    // fails the test above and places nothing.
    render = mWindmillMesh.release();
    collision = mWindmillCollision.release();
  } else if (HasPrefix(name, "TRAPDOOR")) {
    // Trapdoors need both leaves' worlds and collisions from the app; if one is absent, the spot
    // stays empty.
    if (mGameApp->mTrapdoor1World == nullptr || mGameApp->mTrapdoor2World == nullptr ||
        mGameApp->mTrapdoor1Collision == nullptr || mGameApp->mTrapdoor2Collision == nullptr) {
      return;
    }
    auto door = std::make_unique<Trapdoor>(this, spot.mPosition);
    ActivateMachine(door.get());
    mTrapdoors.Add(door.get());
    // The outputs carry one mesh and one shape, which go to the first leaf, so the second leaf is
    // registered separately.
    AddPlacedObject(door->mLeaf2, door->mLeaf2Collision);
    collision = door->mLeaf1Collision;
    render = door.release();
  } else if (HasPrefix(name, "CHOMPER")) {
    // Only the position is kept and both outputs stay null, since the board draws the jaws. A spot
    // at height 100 puts them at 80.
    mChomperPosition = Vec3(spot.mPosition.x, spot.mPosition.y - kChomperDrop, spot.mPosition.z);
  } else if (HasPrefix(name, "TURRET")) {
    auto turret = std::make_unique<MeshWorld>(mTurretMesh);
    Matrix place;
    place.Translate(spot.mPosition.x, spot.mPosition.y, spot.mPosition.z);
    turret->MultiplyTransform(place);
    collision = new MeshCollision(*turret);
    render = turret.release();
  }
}
