/*
 * Runs a race level with lifters, speed cylinders, time buttons and vacuum tubes.
 * CreatePlacedObject builds the first three from named spots, while LoadLevel finds the tubes by
 * searching the collision tree for intake groups and pairing each with outlet and aim spots of the
 * same suffix. UpdateRace steps the tubes after the base race step. OnTrigger changes the ball's
 * gravity cap or radius, or passes the contact to the machine at the root of the touched node. The
 * board owns its tubes and deletes them itself.
 */
#include "game/boards/UpRaceBoard.h"

#include "engine/audio/Sound.h"
#include "engine/audio/SoundManager.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/Spot.h"
#include "engine/physics/GroupContact.h"
#include "engine/util/SameText.h"
#include "engine/util/String.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"
#include "game/app/PlayerSlot.h"
#include "game/core/AddTimeOverlay.h"
#include "game/core/Ball.h"
#include "game/core/Lifter.h"
#include "game/core/SpeedCylinder.h"
#include "game/core/TimeButton.h"
#include "game/core/VacuumTube.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace {

constexpr const char* kWorld = "levels\\levelup";
constexpr const char* kTubeIntake = "VAC-IN";
constexpr float kHelpedGravityCap = 2.5f;
constexpr float kNormalGravityCap = 5.0f;
constexpr float kPoppedRadius = 26.0f;
constexpr int32_t kExtraTime = 500;          // hundredths
constexpr int32_t kExtraTimeFirstFrame = 100;  // the overlay starts this far into its schedule

// The centre of the box around every triangle of `group`, in the tree's
// own space; false for a group without triangles.
bool GroupCentre(const MeshGroup& group, Vec3& centre) {
  const int count = MeshCollision::TriangleCount(group);
  // The output is left untouched here, so the caller must check the result before using it.
  if (count == 0) return false;
  Vec3 low(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
           std::numeric_limits<float>::max());
  // The box starts inside out, with low at the largest float and high at its negative, so the
  // first corner replaces both.
  Vec3 high(-low.x, -low.y, -low.z);
  for (int t = 0; t < count; ++t) {
    Vec3 c[3];
    MeshCollision::TriangleCorners(group, t, c[0], c[1], c[2]);
    for (const Vec3& p : c) {
      low = Vec3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
      high = Vec3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
  }
  // This is the middle of the box, not the average of the corners, so a side with many small
  // triangles doesn't pull it over. X values from 10 to 30 give 20.
  centre = Vec3((low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f, (low.z + high.z) * 0.5f);
  return true;
}

// Every group of the tree whose name begins with `prefix`, with its centre.
template <class Fn>
void ForEachGroupCentre(MeshCollision& node, const char* prefix, Fn&& fn) {
  // Children are visited before the node's own groups, which sets the order in which callers
  // receive them. Null children are skipped.
  for (int i = 0; i < node.CollisionChildCount(); ++i) {
    if (MeshCollision* child = node.CollisionChild(i)) ForEachGroupCentre(*child, prefix, fn);
  }
  for (int g = 0; g < node.CollisionGroupCount(); ++g) {
    const MeshGroup* group = node.CollisionGroup(g);
    const std::string name = MeshCollision::GroupName(*group);
    Vec3 centre;
    // A matching group without triangles has no centre and is passed over silently.
    if (HasPrefix(name.c_str(), prefix) && GroupCentre(*group, centre)) fn(name, centre);
  }
}

}  // namespace

UpRaceBoard::UpRaceBoard(GameApp* app) : Board(app) {
  mName = "Board (Up)";
  mTitle.Assign("UP RACE");
  const GameSession* session = app->mSession;
  if (app->mDifficulty != 0 && (session == nullptr || !session->mPractice)) {
    app->mRaceUnlocked[kRaceNumber - 4] = true;
  }
  mLifterMesh = LoadMachineMesh("levels\\levelup-lifter");
  mSpeedCylinderMesh = LoadMachineMesh("levels\\levelup-speedcylinder");
  mButtonMesh = LoadMachineMesh("levels\\levelup-button");
  mColor = Color(1.0f, 0.0f, 1.0f, 1.0f);
  LoadRaceData("UPRACE");
  mSongName.Assign("Up Race");
}

UpRaceBoard::~UpRaceBoard() {
  while (mVacuumTubes.Count() > 0) {
    auto* tube = static_cast<VacuumTube*>(mVacuumTubes.At(mVacuumTubes.Count() - 1));
    // Taken off the list before it is deleted, so the list never holds a dead pointer. Working
    // from the end suits the shrinking count.
    mVacuumTubes.Remove(tube);
    delete tube;
  }
}

void UpRaceBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  Board::LoadLevel();
  PlaceObjects();
  mCameraOffset = Vec3(0.0f, 50.0f, 0.0f);
  mCameraDistance = 900.0f;
  const size_t prefix = std::strlen(kTubeIntake);
  ForEachGroupCentre(*mCollision, kTubeIntake, [&](const std::string& name, const Vec3& intake) {
    // What follows "VAC-IN" links the three parts of a tube: "VAC-IN2" goes with the spots
    // "VAC-OUT2" and "VAC-VEC2".
    const std::string rest = name.substr(prefix);
    const Vec3 outlet = mWorld->FindSpot(("VAC-OUT" + rest).c_str());
    const Vec3 aim = mWorld->FindSpot(("VAC-VEC" + rest).c_str());
    auto tube = std::make_unique<VacuumTube>();
    tube->Setup(this, intake, outlet, aim);
    // The list stores plain pointers, so ownership passes to the board here and ends in the
    // destructor.
    mVacuumTubes.Add(tube.release());
  });
}

void UpRaceBoard::UpdateRace() {
  Board::UpdateRace();
  for (int i = 0; i < mVacuumTubes.Count(); ++i) static_cast<VacuumTube*>(mVacuumTubes.At(i))->Update();
}

void UpRaceBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  if (ball == nullptr || contact.mGroup == nullptr) return;
  const char* name = contact.mGroup->mName.Text();
  // The root is the machine itself when a placed machine was touched. The casts below give null
  // for a null root or another type, and the contact is then ignored.
  MeshWorld* owner = contact.mNode != nullptr ? contact.mNode->mRoot : nullptr;
  if (SameText(name, "E:HELPINERTIA")) ball->mGravityCap = kHelpedGravityCap;
  if (SameText(name, "E:UNHELPINERTIA")) ball->mGravityCap = kNormalGravityCap;
  if (SameText(name, "E:VACPOPOUT")) {
    ball->mRadius = kPoppedRadius;
    if (Sound* sound = mGameApp->GetSound(GameSound::PopOut)) {
      const SoundManager* manager = mGameApp->mSound;
      const Vec3& p = ball->mPosition;
      // Without a sound manager there is no volume to work out from the position, so the sound
      // plays at zero.
      sound->Play(manager != nullptr ? manager->VolumeAt(p.x, p.y, p.z) : 0.0f);
    }
  }
  if (SameText(name, "N:SPEEDCYLINDER")) {
    if (auto* cylinder = dynamic_cast<SpeedCylinder*>(owner)) cylinder->OnContact(ball);
  }
  if (SameText(name, "N:EXTRATIME")) {
    auto* button = dynamic_cast<TimeButton*>(owner);
    // A ball can touch the button on many updates; one already pressed gives no more time. The
    // gift is 500 hundredths, or 5 seconds.
    if (button != nullptr && !button->mPressed) {
      button->Press();
      GiveExtraTime(*this, ball->Player(), kExtraTime, kExtraTimeFirstFrame);
    }
  }
  Board::OnTrigger(ball, contact);
}

void UpRaceBoard::CreatePlacedObject(const char* name, MeshWorld*& render,
                                     MeshCollision*& collision, Spot& spot) {
  render = nullptr;
  collision = nullptr;
  const Vec3& at = spot.mPosition;
  if (HasPrefix(name, "LIFTER")) {
    // The travel comes from the spot's name, so each lifter can have its own.
    auto* lifter = new Lifter(this, at, mLifterMesh, Lifter::TravelOf(name));
    render = lifter;
    collision = lifter->mCollision;
  } else if (HasPrefix(name, "SPEEDCYLINDER")) {
    // The spot's angle is turned the other way and cut to whole degrees: 90 gives 270, and 90.5
    // gives 269.
    const auto yaw = static_cast<int32_t>(360.0f - spot.mRotation[1]);
    auto* cylinder = new SpeedCylinder(this, at, yaw, mSpeedCylinderMesh);
    render = cylinder;
    collision = cylinder->mCollision;
  } else if (HasPrefix(name, "TIMEBUTTON")) {
    auto* button = new TimeButton(this, at, mButtonMesh);
    render = button;
    collision = button->mCollision;
  }
  ActivateMachine(render);
}
