// The Up race: its machines by spot (the lifter's travel from the name, a
// speed cylinder's launch from the spot's yaw), the vacuum tube from an
// intake group and the spots with the same rest of the name, the camera,
// and the triggers: the inertia zones, the pop-out, the drum and the time
// button that pays once, and only in a tournament.

#include "tests/game/core/BoardFixture.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/physics/GroupContact.h"
#include "game/app/PlayerSlot.h"
#include "game/boards/UpRaceBoard.h"
#include "game/core/AddTimeOverlay.h"
#include "game/core/Lifter.h"
#include "game/core/SpeedCylinder.h"
#include "game/core/TimeButton.h"
#include "game/core/VacuumTube.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using testing_game::BoardTest;
using testing_game::CourseSpot;
using testing_game::ExtraTimeOverlays;
using testing_game::MachinesOf;

class UpTest : public BoardTest {
 protected:
  // The test course with the Up race's spots and a "VAC-IN2" intake group
  // (a flat grate from (560, 0, 120) to (640, 2, 180)) as "levels\levelup".
  UpRaceBoard* StartUp(bool practice = false, bool singleRace = false) {
    gen::WorldModel world = testing_game::MakeCourse();
    for (const gen::SpotModel& spot :
         {CourseSpot("LIFTER300", 200, 0, 0), CourseSpot("SPEEDCYLINDER", 300, 70, 100, 0.0f),
          CourseSpot("SPEEDCYLINDER", 300, 70, -100, 0.5f), CourseSpot("SPEEDCYLINDER", 0, 70, 150, 90.0f),
          CourseSpot("TIMEBUTTON", 500, 0, 0), CourseSpot("VAC-OUT2", 800, 100, 0),
          CourseSpot("VAC-VEC2", 800, 100, 100), CourseSpot("VAC-OUT1", -100, 100, -100)}) {
      world.spots.push_back(spot);
    }
    gen::WorldGroupModel grate;
    grate.name = "VAC-IN2";
    const float low[3] = {560, 0, 120};
    const float high[3] = {640, 2, 180};
    gen::AddBox(world, grate, low, high);
    world.root.groups.push_back(grate);
    gen::ComputeWorldBoxes(world);
    EXPECT_TRUE(gen::WriteWorldFile(gen::DataTree(mRoot), "levels\\levelup", world));
    return dynamic_cast<UpRaceBoard*>(StartRace(6, 1, practice, singleRace));
  }
  void Touch(Ball& ball, const char* group, MeshCollision* node) {
    testing_game::Touch(*App().mSession->mBoard, ball, group, node);
  }
};

TEST_F(UpTest, MachinesBySpotTheTubeByItsGroupAndTheCamera) {
  Ready();
  UpRaceBoard* board = StartUp();
  ASSERT_NE(board, nullptr);
  const auto lifters = MachinesOf<Lifter>(board->mActiveMachines);
  ASSERT_EQ(lifters.size(), 1u);
  EXPECT_EQ(lifters[0]->mTravel, 300);
  // Spot yaw 0 makes yaw 360 (+z); 0.5 makes 359 and 90 makes 270 (-x).
  const auto drums = MachinesOf<SpeedCylinder>(board->mActiveMachines);
  ASSERT_EQ(drums.size(), 3u);
  EXPECT_TRUE(drums[0]->AlongZ());
  EXPECT_EQ(drums[1]->mYaw, 359.0f);
  EXPECT_FALSE(drums[1]->AlongZ());
  EXPECT_FALSE(drums[2]->AlongZ());
  EXPECT_EQ(MachinesOf<TimeButton>(board->mActiveMachines).size(), 1u);
  // Every one is solid: its collision joins the level's.
  EXPECT_EQ(board->mEntityCollisions.Count(), 5);
  EXPECT_EQ(board->mCollision->AttachedCount(), 5);
  // One tube: in at the grate's centre, out at "VAC-OUT2" toward "VAC-VEC2".
  ASSERT_EQ(board->mVacuumTubes.Count(), 1);
  const auto* tube = static_cast<VacuumTube*>(board->mVacuumTubes.At(0));
  EXPECT_NEAR(tube->mIntake.x, 600.0f, 1e-3f);
  EXPECT_NEAR(tube->mIntake.y, 1.0f, 1e-3f);
  EXPECT_NEAR(tube->mIntake.z, 150.0f, 1e-3f);
  EXPECT_EQ(tube->mOutlet.x, 800.0f);
  EXPECT_NEAR(tube->mDirection.z, 1.0f, 1e-6f);
  EXPECT_EQ(board->mCameraOffset.y, 50.0f);
  EXPECT_EQ(board->mCameraDistance, 900.0f);
  // The tube takes a ball rolled onto its grate on the board's own step.
  Ball* ball = PlayerBall();
  ball->mPosition = Vec3(605, 27, 150);
  board->UpdateRace();
  EXPECT_EQ(tube->mBall, ball);
  EXPECT_EQ(ball->mNoControlTimer, 1000);
}

TEST_F(UpTest, InertiaPopOutAndTheDrumByTheirGroups) {
  Ready();
  UpRaceBoard* board = StartUp();
  Ball* ball = PlayerBall();
  Touch(*ball, "E:HELPINERTIA", nullptr);
  EXPECT_EQ(ball->mGravityCap, 2.5f);
  Touch(*ball, "e:unhelpinertia", nullptr);
  EXPECT_EQ(ball->mGravityCap, 5.0f);
  ball->mRadius = 20.0f;
  Touch(*ball, "E:VACPOPOUT", nullptr);
  EXPECT_EQ(ball->mRadius, 26.0f);
  // The drum whose collision was touched takes the ball; another drum's
  // group, or one of no drum, takes nothing.
  const auto drums = MachinesOf<SpeedCylinder>(board->mActiveMachines);
  Touch(*ball, "N:SPEEDCYLINDER", drums[1]->mCollision);
  Touch(*ball, "N:SPEEDCYLINDER", nullptr);
  EXPECT_EQ(drums[0]->mBalls.Count(), 0);
  EXPECT_EQ(drums[1]->mBalls.Count(), 1);
  EXPECT_EQ(ball->mNoControlTimer, 10);
}

TEST_F(UpTest, TimeButtonPaysOnceAndOnlyInATournament) {
  Ready();
  struct Case {
    const char* name;
    bool practice, singleRace;
    int32_t paid;
  } cases[] = {{"tournament", false, false, 500}, {"practice", true, false, 0},
               {"time trial", false, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    App().EndGame(false);
    Run();
    UpRaceBoard* board = StartUp(c.practice, c.singleRace);
    ASSERT_NE(board, nullptr);
    TimeButton* button = MachinesOf<TimeButton>(board->mActiveMachines)[0];
    PlayerSlot& player = Player();
    const int32_t before = player.mTimeToAdd;
    const int overlays = ExtraTimeOverlays(*board);
    Touch(*PlayerBall(), "N:EXTRATIME", button->mCollision);
    Touch(*PlayerBall(), "N:EXTRATIME", button->mCollision);  // pressed already
    EXPECT_TRUE(button->mPressed);
    EXPECT_EQ(button->mPosition.y, -20.0f);
    EXPECT_EQ(player.mTimeToAdd - before, c.paid);
    EXPECT_EQ(ExtraTimeOverlays(*board) - overlays, c.paid > 0 ? 1 : 0);
    if (c.paid > 0) {
      // Shown from frame 100 of its schedule: it pours after 100 updates.
      auto* overlay = static_cast<AddTimeOverlay*>(board->mOverlays.At(board->mOverlays.Count() - 1));
      EXPECT_EQ(overlay->mFrame, 100);
      EXPECT_EQ(overlay->mPlayer, &player);
    }
  }
}

}  // namespace
