/*
 * Fills two arrays of cylinder slots from the world's numbered placements, then pops them on two
 * timers. The constructor loads the template meshes that CreatePlacedObject needs when LoadLevel
 * calls PlaceObjects. From then on UpdateRace counts both timers down: one moves only while racing
 * and leads to PopPattern and PopFloor, the other moves on every update and pops whole edge groups
 * itself. At difficulty 0 the slots stay null, so each use of a slot tests it first.
 */
#include "game/boards/SkyArenaBoard.h"

#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/Spot.h"
#include "engine/util/Matrix.h"
#include "engine/util/SameText.h"
#include "game/app/GameApp.h"
#include "game/app/GameSounds.h"
#include "game/core/MachineFrame.h"
#include "game/core/PopCylinder.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr const char* kWorld = "levels\\arena-Sky";
constexpr int32_t kRandomPopsLeast = 5;  // the random pattern pops 5 to 9 times
constexpr int32_t kRandomPopsSpread = 5;

// The slot of a numbered placement ("EDGECYLINDER7" gives 6), or -1 when
// the number lies outside 1 to count.
int32_t SlotOf(const char* name, const char* prefix, int32_t count) {
  // The caller must have matched the prefix already, since its length is skipped unchecked. Text
  // without digits reads as 0 and gives -1. The range is tested before the narrowing, so a huge
  // number cannot wrap into a valid slot.
  const long n = std::strtol(name + std::strlen(prefix), nullptr, 10);
  return n >= 1 && n <= count ? static_cast<int32_t>(n - 1) : -1;
}

}  // namespace

SkyArenaBoard::SkyArenaBoard(GameApp* app) : RumbleBoard(app) {
  mName = "RumbleBoard (Sky Arena)";
  mSongName.Assign("Bucky Break");
  mTitle.Assign("SKY ARENA");
  mLastRace = false;
  mColor = Color(0.0f, 0.5f, 1.0f, 1.0f);
  mPillarMesh = std::make_unique<Mesh>(app->mGraphics);
  (void)mPillarMesh->Load("meshes\\skypillar");
  mCylinderMeshes[0] = LoadMachineMesh("levels\\level9-popcylinder1");
  mCylinderMeshes[1] = LoadMachineMesh("levels\\level9-popcylinder2");
}

SkyArenaBoard::~SkyArenaBoard() = default;

void SkyArenaBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  RumbleBoard::LoadLevel();
  mPillars = GroupCentres(*mWorld, "PILLAR");
  PlaceObjects();
}

// ---------------------------------------------------------------------------

void SkyArenaBoard::UpdateRace() {
  RumbleBoard::UpdateRace();
  // Slot 8 is filled by "POPCYLINDER9"; without it the ticks are silent, but the pops still go
  // ahead.
  const PopCylinder* tick = mCylinders[kTickCylinder];
  // The timer starts at 0, so the first racing update fires at once. After that, 800 decrements
  // bring it to 0, which is below 1, so patterns come 800 racing updates apart.
  if (mRacing && --mPopTimer < 1) {
    mPopTimer = kPatternEvery;
    if (tick != nullptr) PlayMachineSound(*this, GameSound::PlatformTick, tick->mPosition, 1.0f);
    PopPattern();
  }
  if (--mEdgeTimer < 0) {
    if (tick != nullptr) {
      PlayMachineSound(*this, GameSound::PlatformTick, MachineVolumeAt(*this, tick->mPosition));
    }
    // Each group of six pops with even odds of its own.
    for (int32_t group = 0; group < kEdgeGroups; ++group) {
      if (Draw(2) != 0) continue;
      for (int32_t k = 0; k < kEdgeGroupSize; ++k) {
        if (PopCylinder* edge = mEdgeCylinders[group * kEdgeGroupSize + k]) edge->Pop();
      }
    }
    mEdgeTimer = kEdgeEvery;
  }
}

void SkyArenaBoard::PopFloor(int32_t slot) {
  if (slot >= 0 && slot < kCylinderCount && mCylinders[slot] != nullptr) mCylinders[slot]->Pop();
}

void SkyArenaBoard::PopPattern() {
  switch (Draw(6)) {
    case 0:  // the centre four
      // Rows 2 and 3, columns 2 and 3: 2 x 6 + 2 is 14, and 3 x 6 + 3 is 21.
      for (int32_t slot : {14, 15, 20, 21}) PopFloor(slot);
      break;
    case 1:  // some at random, the bound drawn anew before each pop
      // The bound is at least 5, so five pops are certain; the sixth (k = 5) then goes ahead four
      // times in five, and k = 9 never passes, as the bound is at most 9. Slots may repeat, so
      // fewer different cylinders may be hit.
      for (int32_t k = 0; k < Draw(kRandomPopsSpread) + kRandomPopsLeast; ++k) {
        PopFloor(Draw(kCylinderCount));
      }
      break;
    case 2:  // all
      for (int32_t slot = 0; slot < kCylinderCount; ++slot) PopFloor(slot);
      break;
    case 3:  // the outer ring
      for (int32_t slot = 0; slot < kCylinderCount; ++slot) {
        const int32_t row = slot / kGridSide, column = slot % kGridSide;
        if (row == 0 || row == kGridSide - 1 || column == 0 || column == kGridSide - 1) PopFloor(slot);
      }
      break;
    case 4: {  // a row
      const int32_t row = Draw(kGridSide);
      for (int32_t c = 0; c < kGridSide; ++c) PopFloor(row * kGridSide + c);
      break;
    }
    case 5: {  // a column
      const int32_t column = Draw(kGridSide);
      for (int32_t r = 0; r < kGridSide; ++r) PopFloor(r * kGridSide + column);
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------------------

void SkyArenaBoard::DrawWorld(Graphics* graphics) {
  RumbleBoard::DrawWorld(graphics);
  if (graphics == nullptr || mPillarMesh == nullptr) return;
  for (const Vec3& at : mPillars) {
    Matrix place;
    place.Translate(at.x, at.y, at.z);
    mPillarMesh->DrawGroupsAt(&place, nullptr);
  }
}

MeshWorld* SkyArenaBoard::FloorMeshFor(int32_t slot) const {
  // The side is even, so a slot's parity is its column's parity; without the row test the columns
  // would be striped. Slots 0 and 7 take mesh 1, slots 1 and 6 take mesh 0.
  const bool evenRow = (slot / kGridSide) % 2 == 0;
  const bool evenSlot = slot % 2 == 0;
  return mCylinderMeshes[evenRow == evenSlot ? 1 : 0];
}

MeshWorld* SkyArenaBoard::EdgeMeshFor(int32_t slot) const { return mCylinderMeshes[slot % 2 == 0 ? 1 : 0]; }

void SkyArenaBoard::CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                                       Spot& spot) {
  render = nullptr;
  collision = nullptr;
  const bool cylinders = mGameApp->mDifficulty != 0;
  PopCylinder** slot = nullptr;
  MeshWorld* templateWorld = nullptr;
  if (cylinders && HasPrefix(name, "POPCYLINDER")) {
    const int32_t i = SlotOf(name, "POPCYLINDER", kCylinderCount);
    if (i >= 0) {
      // If a number is placed twice, both cylinders are built, but the slot keeps the later one
      // and the patterns reach only that.
      slot = &mCylinders[i];
      templateWorld = FloorMeshFor(i);
    }
  } else if (cylinders && HasPrefix(name, "EDGECYLINDER")) {
    const int32_t j = SlotOf(name, "EDGECYLINDER", kEdgeCount);
    if (j >= 0) {
      slot = &mEdgeCylinders[j];
      templateWorld = EdgeMeshFor(j);
    }
  }
  // A number outside the grid has no slot: no cylinder.
  if (slot == nullptr || templateWorld == nullptr) {
    RumbleBoard::CreatePlacedObject(name, render, collision, spot);
    return;
  }
  const Vec3& p = spot.mPosition;
  auto* cylinder = new PopCylinder(this, p.x, p.y, p.z, templateWorld);
  *slot = cylinder;
  ActivateMachine(cylinder);
  render = cylinder;
  collision = cylinder->mCollision;
}

void SkyArenaBoard::MatchArenaMaterials(MeshWorld* mesh) {
  // The paint must come first: the base step copies the plain material, so in the other order the
  // mesh would take the colour from before.
  PaintPlainMaterial(kPlainColor);
  RumbleBoard::MatchArenaMaterials(mesh);
}
