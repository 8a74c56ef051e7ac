// The Master race: which machines its spots build at each difficulty (all
// cylinders dropped at PIPSQUEAK), the hammer's smash dropping the
// cylinders within 80 over the ground once each, its call knocking the two
// pieces away (one missing), the launch pad, the bumpers' top speed, the
// party race's own bridge and the grey-olive recolouring of shared meshes.

#include "tests/game/core/BoardFixture.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Texture.h"
#include "engine/mesh/Material.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/physics/GroupContact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/util/OwningList.h"
#include "game/app/AssetDeclaration.h"
#include "game/boards/MasterRaceBoard.h"
#include "game/core/Blockdawg.h"
#include "game/core/BonkHammer.h"
#include "game/core/BreakawayBridge.h"
#include "game/core/Catapult.h"
#include "game/core/DropCylinder.h"
#include "game/core/Gluebie.h"
#include "game/core/Tipper.h"
#include "tools/gen/ImageWriter.h"
#include "tools/gen/MachineKit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using testing_game::BoardTest;
using testing_game::CountOf;
using testing_game::CourseSpot;
using testing_game::MachinesOf;
using testing_game::Touch;

// Each test writes a small course with the spots the Master race looks for, starts the race from
// that file through StartMaster, and then drives the board by hand. Touch stands in for a ball
// meeting a named group, while some tests call the board's handlers directly. Results are read
// from the fields of the board, its machines and the ball. Ready comes first in each test, and a
// test that starts several races ends the old game and runs one update before the next.
class MasterTest : public BoardTest {
 protected:
  // Returns null when the race that started is not a MasterRaceBoard, so callers assert on the
  // result before using it. With pieces false the course has no BBRIDGE spots. The party flag is
  // stored in the app and outlives the call.
  MasterRaceBoard* StartMaster(int32_t difficulty = 1, bool pieces = true, bool party = false) {
    gen::WorldModel course = testing_game::MakeCourse();
    std::vector<gen::SpotModel> spots = {
        CourseSpot("BRIDGE", 400, 0, 0),        CourseSpot("TIPPER1", 200, 0, 150),
        CourseSpot("TIPPER2", 300, 0, -150),    CourseSpot("BONK", 500, 0, 100),
        CourseSpot("POPCYLINDER1", 300, 39, 0), CourseSpot("POPCYLINDER2", -300, 39, 0),
        CourseSpot("BLOCKDAWG1", 0, 0, 0),      CourseSpot("BLOCKDAWG2", 0, 0, 0),
        CourseSpot("CATAPULT", 600, -40, 0),    CourseSpot("GLUEBIE", 100, 0, 100),
        CourseSpot("LAUNCHPOINT", 650, 30, -100), CourseSpot("EXPLODEHELPER", 650, 0, -100)};
    if (pieces) {
      spots.push_back(CourseSpot("BBRIDGE1", 800, 0, 100));
      spots.push_back(CourseSpot("BBRIDGE2", 800, 0, -100));
    }
    course.spots.insert(course.spots.end(), spots.begin(), spots.end());
    // The blocks trot far from the start, so that no ball stops them.
    for (const char* name : {"DAWGPATH1", "DAWGPATH2"}) {
      gen::PathModel path;
      path.name = name;
      // The last key repeats the first, so each path is a closed triangle that ends where it
      // began. Both paths share these keys and differ only in name.
      for (auto [x, z] : {std::pair{3000.0f, 3000.0f}, {3100.0f, 3000.0f}, {3100.0f, 3100.0f},
                          {3000.0f, 3000.0f}}) {
        gen::VertexModel key;
        key.x = x;
        key.z = z;
        path.keys.push_back(key);
      }
      course.paths.push_back(path);
    }
    // The level has to be on disk before StartRace loads it. EXPECT is used because a gtest ASSERT
    // cannot stand in a function that returns a value.
    EXPECT_TRUE(gen::WriteWorldFile(gen::DataTree(mRoot), "levels\\level10", course));
    App().mParty = party;
    return dynamic_cast<MasterRaceBoard*>(StartRace(12, difficulty, false, party, party ? 2 : 1));
  }
};

TEST_F(MasterTest, MachinesByDifficultyAndTheCylindersDroppedAtPipsqueak) {
  Ready();
  // The counts are what the same course must yield. At difficulty 1 both tippers, the hammer, both
  // blocks and the gluebie are built, while at 0 their spots are still in the file but build
  // nothing.
  struct Case {
    int32_t difficulty;
    int tippers, hammers, dawgs, gluebies;
  } cases[] = {{1, 2, 1, 2, 1}, {0, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difficulty);
    App().EndGame(false);
    Run();
    MasterRaceBoard* board = StartMaster(c.difficulty);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->mLastRace);
    EXPECT_FLOAT_EQ(board->mCameraDistance, 1250.0f);
    const PointerList& machines = board->mActiveMachines;
    EXPECT_EQ(CountOf<Tipper>(machines), c.tippers);
    EXPECT_EQ(CountOf<BonkHammer>(machines), c.hammers);
    EXPECT_EQ(board->mHammer != nullptr, c.hammers > 0);
    EXPECT_EQ(CountOf<Blockdawg>(machines), c.dawgs);
    EXPECT_EQ(CountOf<Gluebie>(machines), c.gluebies);
    EXPECT_EQ(board->mGluebies.Count(), c.gluebies);
    // At every difficulty: the bridge, the catapult (throwing hard), the
    // two pieces and the cylinders.
    EXPECT_EQ(board->mBridge.mMesh, nullptr);
    ASSERT_EQ(board->mCatapults.Count(), 1);
    EXPECT_TRUE(static_cast<Catapult*>(board->mCatapults.At(0))->mStrongThrow);
    EXPECT_NE(board->mBreakaways[0], nullptr);
    EXPECT_NE(board->mBreakaways[1], nullptr);
    const std::vector<DropCylinder*> cylinders = MachinesOf<DropCylinder>(machines);
    ASSERT_EQ(cylinders.size(), 2u);
    for (const DropCylinder* cylinder : cylinders) {
      // At difficulty 0 the cylinders still exist as machines, but start dropped and without a
      // collision. They are also absent from mDropCylinders, which is why that list counts 0 there
      // and 2 otherwise.
      EXPECT_EQ(cylinder->mDropped, c.difficulty == 0);
      EXPECT_EQ(cylinder->mCollision == nullptr, c.difficulty == 0);
    }
    EXPECT_EQ(board->mDropCylinders.Count(), c.difficulty == 0 ? 0 : 2);
    for (const Blockdawg* dawg : MachinesOf<Blockdawg>(machines)) {
      // Both blocks start at the same place, so they are told apart by path: the one on DAWGPATH2
      // must be long and the other must not.
      EXPECT_EQ(dawg->mLong, dawg->mPath == board->mWorld->FindPath("DAWGPATH2"));
    }
    // The hammer's triggers do nothing without a hammer.
    Touch(*board, *PlayerBall(), "E:CALLHAMMER");
    // The same touch is made at both difficulties. With a hammer the first piece starts falling;
    // without one it must stay where it is.
    EXPECT_EQ(board->mBreakaways[0]->mFalling, c.hammers > 0);
  }
}

TEST_F(MasterTest, TheSmashDropsTheCylindersWithin80OverTheGroundOnce) {
  Ready();
  MasterRaceBoard* board = StartMaster();
  ASSERT_NE(board, nullptr);
  ASSERT_NE(board->mHammer, nullptr);
  const std::vector<DropCylinder*> cylinders = MachinesOf<DropCylinder>(board->mActiveMachines);
  ASSERT_EQ(cylinders.size(), 2u);
  // The order of the machine list is not relied on. The two spots lie at x 300 and x -300, so the
  // sign of x tells which cylinder is which.
  DropCylinder* east = cylinders[0]->mPosition.x > 0.0f ? cylinders[0] : cylinders[1];
  DropCylinder* west = east == cylinders[0] ? cylinders[1] : cylinders[0];
  // Taken before the first smash, because each dropped cylinder has to remove exactly one entry
  // from the board's collisions.
  const int collisions = board->mEntityCollisions.Count();
  // The rows build on one another: a cylinder dropped in one row stays dropped in the following
  // ones. The reach is judged by a whole-number estimate, not the true distance. From 215.1 to 300
  // is 84.9, cut to 84, which is estimated as 80 and still counts as within reach. Offsets of 60
  // and 60 are really about 84.9 apart too, but give 81 and miss.
  struct Smash {
    float x, z;
    bool eastDown, westDown;
  } smashes[] = {
      {215.0f, 0.0f, false, false},   // 85 off the east one: the estimate says 81
      {215.1f, 0.0f, true, false},    // the difference taken whole: 84, which says 80
      {-240.0f, 60.0f, true, false},  // 60 and 60 off the west one make 81
      {290.0f, 0.0f, true, false},    // a dropped one is not dropped again
      {-250.0f, 50.0f, true, true},   // 50 and 50 make 67
  };
  for (const Smash& s : smashes) {
    SCOPED_TRACE(s.x);
    board->mHammer->mImpactPoint = Vec3(s.x, -500.0f, s.z);  // the height plays no part
    // The event is sent directly after the impact point is set, so the test need not wait for the
    // hammer to swing and can choose where it lands.
    board->OnEvent("BONKBASH");
    EXPECT_EQ(east->mDropped, s.eastDown);
    EXPECT_EQ(west->mDropped, s.westDown);
  }
  EXPECT_EQ(board->mDropCylinders.Count(), 0);
  EXPECT_EQ(board->mEntityCollisions.Count(), collisions - 2);
  // The east cylinder was in reach of two smashes, at 215.1 and at 290. A second drop would have
  // lowered it by kDropDepth again, so this height shows that it fell once.
  EXPECT_FLOAT_EQ(east->mPosition.y, 39.0f - DropCylinder::kDropDepth);
}

TEST_F(MasterTest, TheCallKnocksBothPiecesAwayAndAMissingOneIsSkipped) {
  Ready();
  for (bool pieces : {true, false}) {
    SCOPED_TRACE(pieces);
    App().EndGame(false);
    Run();
    MasterRaceBoard* board = StartMaster(1, pieces);
    ASSERT_NE(board, nullptr);
    Touch(*board, *PlayerBall(), "E:CALLHAMMER");
    // Getting past the touch is itself part of the test here: the call has run with null entries
    // in mBreakaways.
    if (!pieces) {
      EXPECT_EQ(board->mBreakaways[0], nullptr);
      continue;
    }
    // Both pieces stand at x 800 and differ in z. The z of 100 shows that index 0 holds the piece
    // from BBRIDGE1.
    const BreakawayBridge& one = *board->mBreakaways[0];
    const BreakawayBridge& two = *board->mBreakaways[1];
    EXPECT_FLOAT_EQ(one.mPosition.z, 100.0f);
    EXPECT_TRUE(one.mFalling && two.mFalling);
    // The pieces are thrown apart as mirror images: x velocity and spin have opposite signs for
    // the two.
    EXPECT_FLOAT_EQ(one.mVelocity.x, 5.0f);
    EXPECT_FLOAT_EQ(two.mVelocity.x, -5.0f);
    EXPECT_FLOAT_EQ(one.mVelocity.y, 20.0f);
    EXPECT_FLOAT_EQ(one.mSpinSpeed, 5.0f);
    EXPECT_FLOAT_EQ(two.mSpinSpeed, -5.0f);
  }
}

TEST_F(MasterTest, TheLaunchPadFiresTheBallUpFromTheLaunchPoint) {
  Ready();
  MasterRaceBoard* board = StartMaster();
  ASSERT_NE(board, nullptr);
  Ball& ball = *PlayerBall();
  // Both values start away from what a fresh launch would leave. A grace of 300 is above the 200
  // the pad grants and must survive, while the fall count of 4 must be cleared.
  ball.mFallGrace = 300;
  ball.mFallCount = 4;
  const int effects = board->mEffects.Count();
  Touch(*board, ball, "E:LAUNCH1");
  // The launch only requests the move, to be carried out later. The target is therefore read from
  // mPendingPosition, which must match the LAUNCHPOINT spot, while the velocity is already set on
  // the body.
  EXPECT_TRUE(ball.mPendingMove);
  EXPECT_FLOAT_EQ(ball.mPendingPosition.x, 650.0f);
  EXPECT_FLOAT_EQ(ball.mPendingPosition.y, 30.0f);
  EXPECT_FLOAT_EQ(ball.mBody->mVelocity.y, MasterRaceBoard::kLaunchSpeed);
  EXPECT_FLOAT_EQ(ball.mBody->mVelocity.x, 0.0f);
  EXPECT_EQ(ball.mTrailTimer, 25);
  EXPECT_FLOAT_EQ(ball.mGravityFactor, 0.002f);
  EXPECT_EQ(ball.mGravityFactorTimer, 5);
  EXPECT_EQ(ball.mNoControlTimer, 50);
  EXPECT_EQ(ball.mFallGrace, 300);  // raised to 200 only when lower
  EXPECT_EQ(ball.mFallCount, 0);
  EXPECT_EQ(board->mEffects.Count(), effects + 18);
}

TEST_F(MasterTest, ABumperGivesUpTo12) {
  Ready();
  MasterRaceBoard* board = StartMaster();
  ASSERT_NE(board, nullptr);
  Ball& ball = *PlayerBall();
  // The last two rows show the factor and the floor: a speed of 2 comes out as 10, five times as
  // much, and 0.2 would give only 1 but is raised to 5. In the first row the horizontal speed of 5
  // would give 25 and is held to 12. The vertical part is dropped in each case.
  struct Case {
    Vec3 before;
    float after;
  } cases[] = {{Vec3(3, 2, 4), 12.0f}, {Vec3(2, 0, 0), 10.0f}, {Vec3(0.2f, 0, 0), 5.0f}};
  for (const Case& c : cases) {
    ball.mBody->mVelocity = c.before;
    Touch(*board, ball, "N:BUMPER2");
    EXPECT_NEAR(Vec3Length(ball.mBody->mVelocity), c.after, 1e-4f);
    EXPECT_FLOAT_EQ(ball.mBody->mVelocity.y, 0.0f);
  }
  // Three hits in a row leave the light at exactly 1, so a hit sets the glow and does not add to
  // it. One update then takes off 0.05.
  EXPECT_FLOAT_EQ(board->mBumpers.Glow(2), 1.0f);
  board->UpdateBumperLights();
  EXPECT_FLOAT_EQ(board->mBumpers.Glow(2), 0.95f);
}

TEST_F(MasterTest, TheSecondBridgeExistsOnlyInThePartyRace) {
  Ready();
  for (bool party : {false, true}) {
    SCOPED_TRACE(party);
    App().EndGame(false);
    Run();
    MasterRaceBoard* board = StartMaster(1, true, party);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->IsPartyRace(), party);
    // Loaded either way; drawn and solid only in the party race.
    EXPECT_EQ(board->mPartyBridgeMesh == nullptr, party);
    // The test reads the other way round from what one may expect: the board's own pointers are
    // null in the party race, where the bridge is in use, and still set in the ordinary race.
    EXPECT_EQ(board->mPartyBridgeCollision == nullptr, party);
  }
  // The last pass leaves the flag true in the app, so it is put back.
  App().mParty = false;
}

TEST_F(MasterTest, SharedMeshesTakeTheGreyOliveLook) {
  Ready();
  const gen::DataTree tree(mRoot);
  for (const char* name : {"greyoutlinechecker.png", "redbrick.png", "sign.png"}) {
    EXPECT_TRUE(gen::Image(8, 8, gen::Rgba{200, 100, 50, 255}).WriteTo(tree, std::string("textures\\") + name));
  }
  GameApp& app = App();
  // The slots are looked up by file name, so the test does not depend on the order of the tile
  // table. A name that is not found leaves -1, and the assertions stop the test before that could
  // be used as an index.
  int greySlot = -1, redSlot = -1;
  for (int t = 0; t < GameApp::kTileTextureCount; ++t) {
    if (std::strcmp(kTileTextureFiles[t], "greyoutlinechecker.png") == 0) greySlot = t;
    if (std::strcmp(kTileTextureFiles[t], "redbrick.png") == 0) redSlot = t;
  }
  ASSERT_GE(greySlot, 0);
  ASSERT_GE(redSlot, 0);
  Texture* grey = app.mGraphics->LoadTexture("greyoutlinechecker.png", true);
  Texture* red = app.mGraphics->LoadTexture("redbrick.png", true);
  // The app's own textures are kept aside so that they can be put back once the test's two have
  // served.
  Texture* const oldGrey = app.mTileTextures[greySlot];
  Texture* const oldRed = app.mTileTextures[redSlot];
  app.mTileTextures[greySlot] = grey;
  app.mTileTextures[redSlot] = red;

  gen::WorldModel w;
  // The two plain colours sit on either side of the limit. DARK's strongest channel is 0.5 and
  // gets 0.42, 0.37, 0.15; LIGHT's is 0.51, in green alone, and gets twice as much, 0.84 and 0.74
  // in red and green. The two textured groups separate a board tile from another picture.
  std::vector<gen::WorldGroupModel> groups = {
      gen::MachineGroup("DARK", gen::MaterialModel::Colour(0.5f, 0.2f, 0.1f)),
      gen::MachineGroup("LIGHT", gen::MaterialModel::Colour(0.1f, 0.51f, 0.1f, 0.5f)),
      gen::MachineGroup("TILE", gen::TexturedMaterial("redbrick.png")),
      gen::MachineGroup("SIGN", gen::TexturedMaterial("sign.png"))};
  float x = 0.0f;
  for (gen::WorldGroupModel& group : groups) {
    gen::AddBlock(w, group, x, 0, 0, x + 10, 10, 10);
    x += 20.0f;
  }
  const gen::NamedWorld named = gen::MachineWorld("levels\\recolour", groups, std::move(w));
  ASSERT_TRUE(gen::WriteWorldFile(tree, named.gamePath, named.world));

  MasterRaceBoard* board = StartMaster();
  ASSERT_NE(board, nullptr);
  MeshWorld* mesh = board->LoadMachineMesh("levels\\recolour");
  board->Recolour(mesh);
  MaterialList materials;
  // The materials belong to the mesh. The list only borrows them and must not delete them when it
  // goes out of scope.
  materials.SetNonOwning(true);
  mesh->CollectMaterials(&materials);
  // The lookups below go by position, in the order the groups were added, so the count has to be
  // right before they are made.
  ASSERT_EQ(materials.Count(), 4);
  const Material& dark = *materials.Get(0);
  const Material& light = *materials.Get(1);
  EXPECT_FLOAT_EQ(dark.mDiffuse.r, 0.42f);
  EXPECT_FLOAT_EQ(dark.mDiffuse.g, 0.37f);
  EXPECT_FLOAT_EQ(dark.mAmbient.b, 0.15f);
  EXPECT_FLOAT_EQ(light.mDiffuse.r, 0.84f);
  EXPECT_FLOAT_EQ(light.mAmbient.g, 0.74f);
  EXPECT_FLOAT_EQ(light.mDiffuse.a, 0.5f);  // alpha kept
  EXPECT_EQ(materials.Get(2)->mTexture, grey);
  EXPECT_NE(materials.Get(3)->mTexture, grey);  // not a board tile
  // The test's own references go; the recoloured material keeps the grey
  // one until the board frees its mesh.
  app.mTileTextures[greySlot] = oldGrey;
  app.mTileTextures[redSlot] = oldRed;
  grey->Release();
  red->Release();
}

}  // namespace
