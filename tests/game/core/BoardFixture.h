#pragma once
// Races on small courses written with the generator's writers into the
// test's own working folder, run on the real GameApp with input, the four
// controller slots, fixed-metric fonts and the recording render device.
// A race is started the way the front end starts one (a session, then
// GameSession::Advance), and updates run through the app's own update, so
// latches, focus and the removal of killed gadgets behave as in the game.

#include "tests/game/app/MenuFixture.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/physics/GroupContact.h"
#include "engine/util/Matrix.h"
#include "engine/util/PointerList.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"
#include "game/app/PlayerSlot.h"
#include "game/core/AddTimeOverlay.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/RaceData.h"
#include "tools/gen/Generator.h"
#include "tools/gen/RaceWorlds.h"
#include "tools/gen/WorldWriter.h"

#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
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

// A contact of the ball with a group of the name, on the collision node
// `node` (none: a group of the level).
inline void Touch(Board& board, Ball& ball, const char* group, MeshCollision* node = nullptr) {
  MeshGroup mesh;
  mesh.SetName(group, false);
  GroupContact contact;
  contact.mGroup = &mesh;
  contact.mNode = node;
  board.OnTrigger(&ball, contact);
}

// How many machines of the list are of the class T itself (not a subclass).
template <class T>
int CountOf(const PointerList& list) {
  int count = 0;
  for (int i = 0; i < list.Count(); ++i) {
    count += typeid(*static_cast<MeshWorld*>(list.At(i))) == typeid(T) ? 1 : 0;
  }
  return count;
}

// The machines of the list that are a T, in the list's order.
template <class T>
std::vector<T*> MachinesOf(const PointerList& list) {
  std::vector<T*> found;
  for (int i = 0; i < list.Count(); ++i) {
    if (auto* machine = dynamic_cast<T*>(static_cast<MeshWorld*>(list.At(i)))) found.push_back(machine);
  }
  return found;
}

// How many of the board's overlays show "EXTRA TIME:", the overlay a time
// bonus adds.
inline int ExtraTimeOverlays(const Board& board) {
  int count = 0;
  for (int i = 0; i < board.mOverlays.Count(); ++i) {
    auto* overlay = dynamic_cast<AddTimeOverlay*>(static_cast<Overlay*>(board.mOverlays.At(i)));
    if (overlay != nullptr && std::strcmp(overlay->mCaption.Text(), "EXTRA TIME:") == 0) ++count;
  }
  return count;
}

// The translation of a machine's pose.
inline Vec3 PlaceOf(const MeshWorld& world) {
  return Vec3(world.mMatrix->At(3, 0), world.mMatrix->At(3, 1), world.mMatrix->At(3, 2));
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

  // Ready, with a race data file that gives every one of the twelve races
  // a time of 60 and a par of 30.
  GameApp& ReadyWithRaceTimes() {
    GameApp& app = Ready();
    std::string text;
    for (int32_t race = 1; race <= 12; ++race) {
      const char* key = RaceData::RaceKey(race);
      text += std::string("<") + key + "><TIME>60</TIME><PAR>30</PAR></" + key + ">";
    }
    EXPECT_TRUE(gen::DataTree(mRoot).WriteText("racedata.xml", text));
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

  // The player's ball pushed along the test course (+x), one push an
  // update, until the player finishes or `limit` updates have gone by.
  void PushPlayerToGoal(int limit = 2000) {
    Ball* ball = PlayerBall();
    for (int i = 0; i < limit && Player().mFinishState == 0; ++i) {
      ball->Push(0.12f, 0.0f, 0.0f, ball->mPushStrength);
      Run();
    }
  }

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

// Machines one at a time on a bare board (a Board, or a subclass that takes
// the app) of the test course's app, with an empty level collision for the
// machines to join; the machine worlds and balls a test puts there go with
// the board at the end of the test.
template <class BoardType = Board>
class BareBoardTest : public BoardTest {
 protected:
  BoardType& Bare() {
    mBoard = std::make_unique<BoardType>(&Ready());
    mBoard->mCollision = std::make_unique<MeshCollision>();
    return *mBoard;
  }
  // A machine world of the game path, loaded from the test's folder.
  MeshWorld& World(const char* gamePath) {
    mWorlds.push_back(std::make_unique<MeshWorld>(App().mGraphics, gamePath));
    return *mWorlds.back();
  }
  // The machine and its collision become the board's, as a placement makes
  // them.
  template <class Machine>
  Machine& Own(Machine* machine) {
    mBoard->mOwnedObjects.Add(machine);
    mBoard->mEntityCollisions.Add(machine->mCollision);
    mBoard->mCollision->Attach(machine->mCollision);
    return *machine;
  }
  // A ball of the player (-1: of no player) in the board's list; the board
  // owns it.
  Ball& AddBall(const Vec3& at, int32_t player = -1) {
    auto ball = std::make_unique<Ball>(mBoard.get());
    ball->mPosition = at;
    ball->mPlayer = player;
    Ball* raw = ball.get();
    mBoard->mBalls.Add(ball.release());
    return *raw;
  }
  void TearDown() override {
    mBoard.reset();
    mWorlds.clear();
    BoardTest::TearDown();
  }

  std::unique_ptr<BoardType> mBoard;
  std::vector<std::unique_ptr<MeshWorld>> mWorlds;
};

}  // namespace testing_game
