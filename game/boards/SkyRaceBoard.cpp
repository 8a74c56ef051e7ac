/*
 * Builds the race's machines when the level loads and drives them from trigger contacts. OnTrigger
 * counts balls into and out of the peg field and gives the glass its targets. UpdateRace moves the
 * glass, then, while that count is not zero, runs down a timer to PopPattern, which pops the
 * cylinders that CreatePlacedObject stored by grid slot. The meshes come from the constructor, so
 * they are ready before LoadLevel places anything. The glass, the hatch and any slot may be null
 * and are tested before use.
 */
#include "game/boards/SkyRaceBoard.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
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
#include "game/core/MachineFrame.h"
#include "game/core/Magnifier.h"
#include "game/core/PopCylinder.h"
#include "game/core/SkyTrapdoor.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr const char* kWorld = "levels\\level9";
constexpr float kNear = 20.0f;
constexpr float kCloudsFar = 50000.0f;
constexpr float kCloudsScale = 23.0f;

// The usual far end of the fog, which this board halves for its fog and
// doubles for its world's clip range.
float FogEnd(const Graphics& graphics) { return graphics.mViewDistance * 2200.0f + 1900.0f; }

}  // namespace

SkyRaceBoard::SkyRaceBoard(GameApp* app) : Board(app) {
  mName = "Board (Sky)";
  mTitle.Assign("SKY RACE");
  const GameSession* session = app->mSession;
  // A null session counts as not practice. The unlock happens on construction, so reaching the
  // race is enough and finishing it is not required; race 11 uses index 7.
  if (app->mDifficulty != 0 && (session == nullptr || !session->mPractice)) {
    app->mRaceUnlocked[kRaceNumber - 4] = true;
  }
  Graphics* graphics = app->mGraphics;
  mPillarMesh = std::make_unique<Mesh>(graphics);
  (void)mPillarMesh->Load("meshes\\skypillar");
  mMagnifierMesh = std::make_unique<Mesh>(graphics);
  (void)mMagnifierMesh->Load("meshes\\magnifyingglass");
  mCylinderMeshes[0] = LoadMachineMesh("levels\\level9-popcylinder1");
  mCylinderMeshes[1] = LoadMachineMesh("levels\\level9-popcylinder2");
  mTrapdoorMesh = LoadMachineMesh("levels\\level9-trapdoor");
  if (graphics != nullptr) mClouds = std::make_unique<Sprite>(graphics, "textures\\clouds.png");
  mColor = Color(0.0f, 0.5f, 1.0f, 1.0f);
  LoadRaceData("SKYRACE");
  mSongName.Assign("Bucky Break");
}

SkyRaceBoard::~SkyRaceBoard() = default;

void SkyRaceBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  Board::LoadLevel();
  PlaceObjects();
  mPillars = GroupCentres(*mWorld, "PILLAR");
  // One glass, at the first group's place; more groups make no more.
  const std::vector<Vec3> glass = GroupCentres(*mWorld, "MAGNIFYER");
  if (mGameApp->mDifficulty != 0 && !glass.empty()) {
    mMagnifier = std::make_unique<Magnifier>(this, glass[0].x, glass[0].y, glass[0].z);
    // The glass borrows this mesh, which the board owns. mMagnifierMesh is declared before
    // mMagnifier, so the glass is destroyed first and its pointer never outlives the mesh.
    mMagnifier->mMesh = mMagnifierMesh.get();
  }
  mCloudscape = mWorld->FindSpot("CLOUDSCAPE");
  if (Graphics* graphics = mGameApp->mGraphics) {
    const float v = graphics->mViewDistance;
    // With a view distance of 1, FogEnd gives 4100, so the fog runs from 1000 to 2050 and the clip
    // range set here also ends at 2050.
    graphics->SetFog((v * 1000.0f + 1000.0f) * 0.5f, FogEnd(*graphics) * 0.5f);
    graphics->SetProjection(kNear, FogEnd(*graphics) * 0.5f);
  }
}

// ---------------------------------------------------------------------------

void SkyRaceBoard::UpdateRace() {
  const bool hunting = mGameApp->mDifficulty != 0;
  // The glass moves before the base race step and does not depend on the peg count, so it keeps
  // hunting when the field is empty.
  if (hunting && mMagnifier != nullptr) mMagnifier->Update();
  Board::UpdateRace();
  // The pop timer stands still while no ball is among the pegs and goes on from the same value
  // when the next one enters.
  if (mBallsAmongPegs == 0 || !hunting) return;
  // Starting at 0, the timer fires on the first update with a ball among the pegs, then after
  // every 75 such updates.
  if (--mPopTimer > 0) return;
  mPopTimer = kPopEvery;
  if (const PopCylinder* tick = mCylinders[kTickCylinder]) {
    PlayMachineSound(*this, GameSound::PlatformTick, tick->mPosition, 1.0f);
  }
  PopPattern();
}

void SkyRaceBoard::PopPattern() {
  Random& random = Random::Global();
  auto pop = [this](int32_t slot) {
    if (slot >= 0 && slot < kCylinderCount && mCylinders[slot] != nullptr) mCylinders[slot]->Pop();
  };
  switch (random.Next(6)) {
    case 0:  // the centre four
      // The middle of the four-by-four grid: rows 1 and 2, columns 1 and 2, so the first slot is 1
      // x 4 + 1 = 5.
      for (int32_t slot : {5, 6, 9, 10}) pop(slot);
      break;
    case 1:  // a few at random, the count drawn anew before each
      // The bound lies between 3 and 7, so three pops are certain and k = 7 always ends the loop.
      // Drawing it anew favours short runs: the loop stops after exactly three once in five times.
      // A slot may come up more than once.
      for (int32_t k = 0; k < random.Next(5) + 3; ++k) pop(random.Next(kCylinderCount));
      break;
    case 2:  // all
      for (int32_t slot = 0; slot < kCylinderCount; ++slot) pop(slot);
      break;
    case 3:  // the outer ring
      for (int32_t slot = 0; slot < kCylinderCount; ++slot) {
        // Leaving out the centre four of case 0 leaves the twelve slots of the rim.
        if (slot != 5 && slot != 6 && slot != 9 && slot != 10) pop(slot);
      }
      break;
    case 4: {  // a row
      const int32_t row = random.Next(kGridSide);
      for (int32_t c = 0; c < kGridSide; ++c) pop(row * kGridSide + c);
      break;
    }
    case 5: {  // a column
      const int32_t column = random.Next(kGridSide);
      for (int32_t r = 0; r < kGridSide; ++r) pop(r * kGridSide + column);
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------------------

void SkyRaceBoard::DrawWorld(Graphics* graphics) {
  if (graphics == nullptr) return;
  // The clouds need a far plane of their own, or the nearer world range could clip them. With
  // depth writing off, the picture leaves nothing in the depth buffer that could hide the world
  // drawn after it, and with fog off its colours stay unchanged.
  graphics->SetProjection(kNear, kCloudsFar);
  graphics->SetZWrite(false);
  graphics->SetFogEnabled(false);
  if (mClouds != nullptr) mClouds->DrawBillboard(mCloudscape, kCloudsScale, nullptr);
  graphics->SetFogEnabled(true);
  graphics->SetZWrite(true);
  // The world gets its own range before the base draws: 8200 at a view distance of 1, four times
  // the fog's end. The pillars below are drawn with it too.
  graphics->SetProjection(kNear, 2.0f * FogEnd(*graphics));
  Board::DrawWorld(graphics);
  if (mPillarMesh == nullptr) return;
  for (const Vec3& at : mPillars) {
    Matrix place;
    place.Translate(at.x, at.y, at.z);
    mPillarMesh->DrawGroupsAt(&place, nullptr);
  }
}

void SkyRaceBoard::DrawBalls(Graphics* graphics) {
  Board::DrawBalls(graphics);
  if (mGameApp->mDifficulty != 0 && mMagnifier != nullptr) mMagnifier->Draw(graphics);
}

// ---------------------------------------------------------------------------

void SkyRaceBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  if (ball != nullptr && contact.mGroup != nullptr) {
    const char* name = contact.mGroup->mName.Text();
    const bool hunting = mGameApp->mDifficulty != 0;
    uint8_t* marks = ball->mBoardState;
    // The mark makes a ball count once, however often it touches the group. Two balls entering
    // give 2, and one leaving gives 1, so the patterns go on for the other. A ball that has left
    // and comes back is not counted again.
    if (SameText(name, "E:PEGS") && marks[kEnteredPegs] == 0) {
      ++mBallsAmongPegs;
      marks[kEnteredPegs] = 1;
    }
    // Each touch asks the hatch to open; no mark is kept here for it.
    if (SameText(name, "E:TRAPPOP") && hunting && mTrapdoor != nullptr) mTrapdoor->Open();
    // Only a ball that entered leaves: one that reached the far side
    // without passing the entry (a respawn among the pegs) would otherwise
    // take the count below the balls still there.
    if (SameText(name, "E:NOPEGS") && marks[kLeftPegs] == 0 && marks[kEnteredPegs] != 0) {
      --mBallsAmongPegs;
      marks[kLeftPegs] = 1;
    }
    if (hunting && mMagnifier != nullptr) {
      // The IsTarget test keeps repeated touches from adding a ball twice. Removal has no such
      // test, so RemoveTarget is also called for balls that were never targets.
      if (SameText(name, "E:HEATON") && !mMagnifier->IsTarget(ball)) mMagnifier->AddTarget(ball);
      if (SameText(name, "E:HEATOFF") || SameText(name, "E:LIMIT")) mMagnifier->RemoveTarget(ball);
    }
  }
  // The names handled above are not used up: at "E:LIMIT" the glass first drops the ball, then the
  // base gets the same contact.
  Board::OnTrigger(ball, contact);
}

MeshWorld* SkyRaceBoard::CylinderMeshFor(int32_t slot) const {
  // Row and slot parity together give the checkerboard, because the side is even: slots 0 and 5
  // take mesh 1, slots 1 and 4 take mesh 0.
  const bool evenRow = (slot / kGridSide) % 2 == 0;
  const bool evenSlot = slot % 2 == 0;
  return mCylinderMeshes[evenRow == evenSlot ? 1 : 0];
}

void SkyRaceBoard::CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                                      Spot& spot) {
  render = nullptr;
  collision = nullptr;
  const Vec3& p = spot.mPosition;
  if (HasPrefix(name, "POPCYLINDER")) {
    if (mGameApp->mDifficulty == 0) return;
    // A number outside the grid has no slot: no cylinder.
    const int32_t slot = std::atoi(name + std::strlen("POPCYLINDER")) - 1;
    // "POPCYLINDER16" gives slot 15, the last one. A name without a number reads as 0, becomes -1
    // and is turned away here, with both outputs left null.
    if (slot < 0 || slot >= kCylinderCount) return;
    auto* cylinder = new PopCylinder(this, p.x, p.y, p.z, CylinderMeshFor(slot));
    mCylinders[slot] = cylinder;
    ActivateMachine(cylinder);
    render = cylinder;
    collision = cylinder->mCollision;
  } else if (HasPrefix(name, "TRAPDOOR")) {
    // The hatch is built at difficulty 0 too, where OnTrigger never opens it. With several
    // placements, the last one built is the one that opens.
    auto* hatch = new SkyTrapdoor(this, p.x, p.y, p.z, spot.mRotation[1], mTrapdoorMesh);
    mTrapdoor = hatch;
    ActivateMachine(hatch);
    render = hatch;
    collision = hatch->mCollision;
  }
}
