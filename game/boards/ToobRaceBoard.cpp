/*
 * Runs a race level in which touched groups wake saws, bump balls and throw them out of randomly
 * chosen tube exits. The constructor loads the machine meshes, LoadLevel builds the world and its
 * collision before placing anything, and CreatePlacedObject turns named spots into machines,
 * keeping pointers to the saws and the panel. OnTrigger later reaches the machines through those
 * pointers or through the root of the touched collision node. At difficulty 0 the saws and
 * blockdawgs are not built, so the saw pointers stay null and are tested before use.
 */
#include "game/boards/ToobRaceBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/Spot.h"
#include "engine/physics/GroupContact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/util/Random.h"
#include "engine/util/SameText.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"
#include "game/core/Ball.h"
#include "game/core/Blockdawg.h"
#include "game/core/FalloutPanel.h"
#include "game/core/PathSaw.h"
#include "game/core/SmallPathSaw.h"
#include "game/core/Spinny.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr const char* kWorld = "levels\\level8";
constexpr int32_t kTeethPause = 50;   // updates before the teeth bump the ball again
constexpr float kTeethKick = 3.0f;    // speed along the saw's way
constexpr float kBranchSpeed = 2.0f;  // units per update out of an exit; twice for "(B)"

// The machine a contact touched: the root of the collision node.
template <class T>
T* Touched(const GroupContact& contact) {
  // A root of another type gives null too, so callers test the result.
  return contact.mNode != nullptr ? dynamic_cast<T*>(contact.mNode->mRoot) : nullptr;
}

}  // namespace

ToobRaceBoard::ToobRaceBoard(GameApp* app) : Board(app) {
  mName = "Board (Toob)";
  mTitle.Assign("TOOB RACE");
  const GameSession* session = app->mSession;
  // The flag is set as the board is built, so finishing is not required. A missing session counts
  // as no practice. Race 9 lands at index 9 - 4 = 5.
  if (app->mDifficulty != 0 && (session == nullptr || !session->mPractice)) {
    app->mRaceUnlocked[kRaceNumber - 4] = true;
  }
  mSpinnyMesh = LoadMachineMesh("Levels\\Level8-Spinny");
  mSawMesh = LoadMachineMesh("Levels\\Level8-Saw");
  mFalloutMesh = LoadMachineMesh("Levels\\Level8-Fallout");
  mBlockdawgMesh1 = LoadMachineMesh("Levels\\Level8-Blockdawg1");
  mBlockdawgMesh2 = LoadMachineMesh("Levels\\Level8-Blockdawg2");
  mColor = Color(0.5f, 0.5f, 1.0f, 1.0f);
  LoadRaceData("TOOBRACE");
  mSongName.Assign("Rodenthood");
}

ToobRaceBoard::~ToobRaceBoard() = default;

void ToobRaceBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  Board::LoadLevel();
  mBumpers.Collect(*mWorld);
  // CreatePlacedObject fills mSaw2 and mFallout in whatever order their spots come, so the two can
  // be joined only after all placements are done.
  PlaceObjects();
  // The small saw cuts its panel loose at its path's end; a world without
  // the panel lets the saw fall away alone.
  if (mSaw2 != nullptr) mSaw2->mFallout = mFallout;
}

void ToobRaceBoard::UpdateRace() {
  Board::UpdateRace();
  mBumpers.Update();
}

void ToobRaceBoard::DrawWorld(Graphics* graphics) {
  Board::DrawWorld(graphics);
  if (mWorld != nullptr) mBumpers.Draw(graphics, *mWorld);
}

// ---------------------------------------------------------------------------
// Triggers

void ToobRaceBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  // This return also skips the base table at the end.
  if (ball == nullptr || contact.mGroup == nullptr) return;
  const char* name = contact.mGroup->mName.Text();
  const bool enemies = mGameApp->mDifficulty != 0;
  if (ball->mInPlay) {
    if (HasPrefix(name, "E:ALERTSAW2") && enemies && mSaw2 != nullptr) mSaw2->Activate();
    if (HasPrefix(name, "E:BRANCH")) Branch(ball, name);
    if (HasPrefix(name, "N:SPINNY")) {
      if (Spinny* disc = Touched<Spinny>(contact)) disc->OnContact(ball);
    }
    if (HasPrefix(name, "N:SAWTEETH")) {
      PathSaw* saw = Touched<PathSaw>(contact);
      // Taken by reference, so the write below starts the pause in the ball's own timer.
      int32_t& pause = ball->mTriggerTimers[Ball::kJumpCooldown];
      if (saw != nullptr && saw->mState == PathSaw::kSinking && pause <= 0) {
        pause = kTeethPause;
        // A copy, so that setting its length leaves the saw's own direction as it was. The kick
        // replaces the ball's velocity instead of adding to it.
        Vec3 kick = saw->mDirection;
        Vec3SetLength(kick, kTeethKick);
        ball->mBody->mVelocity = kick;
        ball->Bump();
      }
    }
    (void)mBumpers.Contact(mGameApp, *ball, name);
  }
  Board::OnTrigger(ball, contact);
}

// Collects the exits that the world's spots define for this branch, picks one and queues the
// ball's move there. The name must begin with "E:BRANCH", whose eight characters are skipped to
// get the tag. For "E:BRANCH(A)" the tag is "(A)" and the spots sought are "BRANCH(A)-POS01" with
// "BRANCH(A)-VECTOR01", then the pair ending in 02, and so on.
void ToobRaceBoard::Branch(Ball* ball, const char* name) {
  const char* tag = name + 8;
  // A world without the big saw has none to set going.
  if (SameText(tag, "(A)") && mGameApp->mDifficulty != 0 && mSaw1 != nullptr) mSaw1->Activate();
  if (mWorld == nullptr) return;
  Vec3 exits[kMostExits][2];
  int32_t count = 0;
  for (int32_t n = 1; n <= kMostExits; ++n) {
    char posName[160];
    char vectorName[160];
    std::snprintf(posName, sizeof posName, "%s-POS%.2d", name + 2, n);
    std::snprintf(vectorName, sizeof vectorName, "%s-VECTOR%.2d", name + 2, n);
    bool hasPos = false;
    bool hasVector = false;
    // The lookup writes straight into the next free slot. A pair that is not complete leaves count
    // unchanged, so its slot is never read.
    exits[count][0] = mWorld->FindSpot(posName, &hasPos);
    exits[count][1] = mWorld->FindSpot(vectorName, &hasVector);
    // Exits must be numbered without gaps: if pair 03 is incomplete, pair 04 is not looked at.
    if (!hasPos || !hasVector) break;
    ++count;
  }
  // Without an exit the ball keeps its place and velocity, though a big saw started above keeps
  // running.
  if (count == 0) return;
  const Vec3* exit = exits[Random::Global().Next(count)];
  // The second spot gives only the direction. Normalizing drops its distance, so the ball leaves
  // at 2 units per update, or 4 for "(B)", however far apart the spots lie.
  Vec3 direction(exit[1].x - exit[0].x, exit[1].y - exit[0].y, exit[1].z - exit[0].z);
  Vec3Normalize(direction);
  float speed = kBranchSpeed;
  if (SameText(tag, "(B)")) speed *= 2.0f;
  Vec3Scale(direction, direction, speed);
  ball->mPendingMove = true;
  // The centre goes one radius plus one unit above the spot, so the ball starts clear of it:
  // radius 20 at height 100 gives 121.
  ball->mPendingPosition = Vec3(exit[0].x, exit[0].y + ball->mRadius + 1.0f, exit[0].z);
  ball->mBody->mVelocity = direction;
}

// ---------------------------------------------------------------------------
// Placement

void ToobRaceBoard::CreatePlacedObject(const char* name, MeshWorld*& render,
                                       MeshCollision*& collision, Spot& spot) {
  // Cleared first, so an unknown name or a machine withheld at difficulty 0 leaves both outputs
  // null.
  render = nullptr;
  collision = nullptr;
  const Vec3& p = spot.mPosition;
  const bool enemies = mGameApp->mDifficulty != 0;
  MeshWorld* built = nullptr;
  MeshCollision* shape = nullptr;
  if (HasPrefix(name, "SPINNY")) {
    auto* disc = new Spinny(this, p.x, p.y, p.z, mSpinnyMesh);
    built = disc;
    shape = disc->mCollision;
  } else if (SameText(name, "SAW")) {
    if (!enemies) return;
    auto* saw = new PathSaw(this, p.x, p.y, p.z, mSawMesh, mWorld->FindPath("SAWPATH"));
    mSaw1 = saw;
    built = saw;
    shape = saw->mCollision;
  } else if (SameText(name, "SAW2")) {
    if (!enemies) return;
    auto* saw = new SmallPathSaw(mWorld->FindPath("SMALLSAWPATH"), this, mSawMesh, p.x, p.y, p.z);
    mSaw2 = saw;
    built = saw;
    shape = saw->mCollision;
  } else if (HasPrefix(name, "FALLOUT1")) {
    auto* panel = new FalloutPanel(this, p.x, p.y, p.z, mFalloutMesh);
    mFallout = panel;
    built = panel;
    shape = panel->mCollision;
  } else {
    static constexpr const char* kDawgs[3] = {"BLOCKDAWG1", "BLOCKDAWG2", "BLOCKDAWG3"};
    static constexpr const char* kPaths[3] = {"DAWGPATH1", "DAWGPATH2", "DAWGPATH3"};
    for (int i = 0; i < 3; ++i) {
      if (!HasPrefix(name, kDawgs[i])) continue;
      if (!enemies) return;
      // The first two dawgs share one mesh; the third has its own and is marked long. "BLOCKDAWG2"
      // gives i = 1, so it takes the first mesh and "DAWGPATH2".
      MeshWorld* mesh = i == 2 ? mBlockdawgMesh2 : mBlockdawgMesh1;
      auto* dawg = new Blockdawg(this, p.x, p.y, p.z, mesh, mWorld->FindPath(kPaths[i]));
      dawg->mLong = i == 2;
      built = dawg;
      shape = dawg->mCollision;
      break;
    }
  }
  if (built == nullptr) return;
  ActivateMachine(built);
  render = built;
  collision = shape;
}
