#pragma once
// Races on small courses written with the generator's writers into the
// test's own working folder, run on the real GameApp with input, the four
// controller slots, fixed-metric fonts and the recording render device.
// A race is started the way the front end starts one (a session, then
// GameSession::Advance), and updates run through the app's own update, so
// latches, focus and the removal of killed gadgets behave as in the game.

#include "tests/game/app/MenuFixture.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"
#include "game/app/PlayerSlot.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "tools/gen/Generator.h"
#include "tools/gen/RaceWorlds.h"
#include "tools/gen/WorldWriter.h"

#include <string>
#include <vector>

namespace testing_game {

// A spot of a test world.
inline gen::SpotModel CourseSpot(const char* name, float x, float y, float z, float yaw = 0.0f) {
  gen::SpotModel s;
  s.name = name;
  s.position[0] = x;
  s.position[1] = y;
  s.position[2] = z;
  s.rotation[1] = yaw;
  return s;
}

// The test course, along +x at y 0 and 400 wide in z: a floor from x -200
// to 700, the goal floor ("N:GOAL") from 700 to 900, a limit zone ("E:LIMIT")
// 150 below the whole course and a catch floor 400 below; the start at the
// origin, two safe spots on the floor (x 100 and 400) and one on the catch
// floor, a camera path along the course.
inline gen::WorldModel MakeCourse() {
  gen::WorldModel world;
  gen::WorldGroupModel floor;
  floor.name = "FLOOR";
  floor.material = gen::MaterialModel::Colour(0.6f, 0.6f, 0.6f);
  gen::AddFloor(world, floor, -200, -200, 700, 200, 0);
  gen::WorldGroupModel goal;
  goal.name = "N:GOAL";
  goal.material = gen::MaterialModel::Colour(1.0f, 1.0f, 0.0f);
  gen::AddFloor(world, goal, 700, -200, 900, 200, 0);
  gen::WorldGroupModel limit;
  limit.name = "E:LIMIT";
  gen::AddFloor(world, limit, -3000, -3000, 3000, 3000, -150);
  gen::WorldGroupModel catchFloor;
  catchFloor.name = "CATCH";
  catchFloor.material = gen::MaterialModel::Colour(0.3f, 0.3f, 0.3f);
  gen::AddFloor(world, catchFloor, -3000, -3000, 3000, 3000, -400);
  world.root.groups = {floor, goal, limit, catchFloor};
  world.spots = {CourseSpot("START1-1", 0, 0, 0), CourseSpot("SAFESPOT1", 100, 0, 0),
                 CourseSpot("SAFESPOT2", 400, 0, 0), CourseSpot("SAFEPOS-LOW", 0, -400, 0)};
  gen::PathModel locus;
  locus.name = "CAMERALOCUS";
  for (float x : {-200.0f, 200.0f, 600.0f, 900.0f}) {
    gen::VertexModel key;
    key.x = x;
    locus.keys.push_back(key);
  }
  world.paths.push_back(locus);
  gen::ComputeWorldBoxes(world);
  return world;
}

// Race data of the first and the third race: 90 seconds, par 30.
inline constexpr const char* kRaceData =
    "<BEGINNERRACE><TIME>90</TIME><PAR>30</PAR><WEASEL>20</WEASEL><GOLD>25</GOLD>"
    "<SILVER>30</SILVER><BRONZE>40</BRONZE></BEGINNERRACE>"
    "<INTERMEDIATERACE><TIME>90</TIME><PAR>30</PAR></INTERMEDIATERACE>";

class BoardTest : public MenuTest {
 protected:
  // The app with graphics, input and fonts, the course written as every
  // race's world, the machine worlds the race boards load, and the race
  // data.
  GameApp& Ready() {
    WithRecordingGraphics();
    GameApp& app = Started();
    gen::DataTree tree(mRoot);
    const gen::WorldModel course = MakeCourse();
    for (const char* name : {"levels\\level1", "levels\\levelcascade", "levels\\level2",
                             "levels\\level3", "levels\\level4", "levels\\levelup", "levels\\level5",
                             "levels\\level6", "levels\\level8", "levels\\level7", "levels\\level9",
                             "levels\\level10"}) {
      EXPECT_TRUE(gen::WriteWorldFile(tree, name, course));
    }
    for (const gen::NamedWorld& named : gen::RaceMachineWorlds()) {
      EXPECT_TRUE(gen::WriteWorldFile(tree, named.gamePath, named.world));
    }
    EXPECT_TRUE(tree.WriteText("racedata.xml", kRaceData));
    return app;
  }

  // The test course with more spots, written as the world `name`
  // ("levels\level4") after Ready.
  void WriteCourseWith(const char* name, const std::vector<gen::SpotModel>& spots) {
    gen::WorldModel course = MakeCourse();
    course.spots.insert(course.spots.end(), spots.begin(), spots.end());
    EXPECT_TRUE(gen::WriteWorldFile(gen::DataTree(mRoot), name, course));
  }

  // Race `race` (1..12) started as the front end does: a session of the
  // mode with `players` players, its race number one back, then Advance.
  Board* StartRace(int32_t race, int32_t difficulty = 1, bool practice = false,
                   bool singleRace = false, int32_t players = 1) {
    GameApp& app = App();
    app.mDifficulty = difficulty;
    for (int i = 0; i < kPlayerCount; ++i) app.mPlayerSlots[i].mOff = i >= players;
    app.mSession = new GameSession(&app, app.mParty);  // the app deletes it
    app.mSession->mRaceNumber = race - 1;
    app.mSession->mPractice = practice;
    app.mSession->mSingleRace = singleRace;
    app.mSession->Advance(false);
    return app.mSession->mBoard;
  }

  // One of the generator's declared worlds ("Levels\MouseTrap") written into
  // the folder and loaded; the app deletes it with its assets when it is one
  // of them, so the caller hands it to the app's field.
  MeshWorld* LoadDeclaredWorld(const char* gamePath) {
    for (const gen::NamedWorld& named : gen::DeclaredWorlds()) {
      if (named.gamePath != gamePath) continue;
      EXPECT_TRUE(gen::WriteWorldFile(gen::DataTree(mRoot), gamePath, named.world));
      return new MeshWorld(App().mGraphics, gamePath);
    }
    ADD_FAILURE() << "no declared world " << gamePath;
    return nullptr;
  }

  PlayerSlot& Player() { return App().mPlayerSlots[0]; }
  Ball* PlayerBall() { return Player().mBall; }

  // Updates until the board races (the countdown is over); at most `limit`.
  int RunUntilRacing(Board* board, int limit = 1000) {
    int count = 0;
    while (!board->mRacing && count < limit) {
      Run();
      ++count;
    }
    return count;
  }
};

}  // namespace testing_game
