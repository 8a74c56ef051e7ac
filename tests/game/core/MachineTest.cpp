// The machine frame on a board: a machine that keeps ball records is told
// before the board deletes a ball it holds, the pop-up sign's reach and
// rise, and the secret marker's fade.

#include "tests/game/core/BoardFixture.h"

#include "engine/mesh/MeshCollision.h"
#include "game/core/BallContactRecord.h"
#include "game/core/BallHolder.h"
#include "game/core/PopUpSign.h"
#include "game/core/SecretMarker.h"

#include <gtest/gtest.h>

namespace {

using testing_game::BoardTest;

// A carrying machine as the later ones are built: contact records of the
// balls on it, aged every update, forgotten when the board deletes a ball.
class CarryingMachine : public MeshWorld, public BallHolder {
 public:
  explicit CarryingMachine(Board* board) : MeshWorld(board->mGameApp->mGraphics), mBoard(board) {
    mBoard->AddBallHolder(this);
  }
  ~CarryingMachine() override {
    mBoard->RemoveBallHolder(this);
    DeleteContactRecords(mRecords);
  }
  bool Update() override {
    for (int i = 0; i < mRecords.Count(); ++i) {
      // Reads the ball of every record: a deleted ball here is a use after free.
      auto* record = static_cast<BallContactRecord*>(mRecords.At(i));
      mTouched += record->mBall->mPosition.x != 12345.0f ? 1 : 0;
    }
    AgeContactRecords(mRecords);
    return true;
  }
  void ForgetBall(Ball* ball) override { ForgetContactRecords(mRecords, ball); }

  Board* mBoard;
  PointerList mRecords;
  int mTouched = 0;
};

TEST_F(BoardTest, AMachineForgetsTheBallsTheBoardDeletes) {
  Ready();
  Board* board = StartRace(1);
  auto* machine = new CarryingMachine(board);
  board->mOwnedObjects.Add(machine);
  board->ActivateMachine(machine);
  // The ball breaks and leaves three shards; the machine carries all three
  // and keeps touching them until they fade out and the board deletes them.
  PlayerBall()->Shatter();
  ASSERT_EQ(board->mExtraBalls.Count(), 3);
  int updates = 0;
  while (board->mExtraBalls.Count() > 0 && updates < 300) {
    for (int i = 0; i < board->mExtraBalls.Count(); ++i) {
      TouchContactRecord(machine->mRecords, static_cast<Ball*>(board->mExtraBalls.At(i)));
    }
    Run();
    ++updates;
  }
  EXPECT_EQ(board->mExtraBalls.Count(), 0);
  EXPECT_EQ(machine->mRecords.Count(), 0);
  Run(5);
  EXPECT_GT(machine->mTouched, 0);
  // A record ages out 10 updates after its last contact.
  Ball* ball = PlayerBall();
  TouchContactRecord(machine->mRecords, ball);
  for (int i = 0; i < 9; ++i) machine->Update();
  EXPECT_EQ(machine->mRecords.Count(), 1);
  machine->Update();
  EXPECT_EQ(machine->mRecords.Count(), 0);
}

TEST_F(BoardTest, PopUpSignRisesForAPlayerBallInReach) {
  GameApp& app = Ready();
  app.mPopupSignWorld = LoadDeclaredWorld("Levels\\PopupSign");
  app.mPopupSignCollision = new MeshCollision(*app.mPopupSignWorld);
  Board* board = StartRace(1);
  struct Case {
    const char* name;
    Vec3 ball;     // relative to the sign
    int32_t player;
    bool raises;
  } cases[] = {
      {"599 units away, 200 higher", {564.6f, 200, 0}, 0, true},
      {"600 units away", {600, 0, 0}, 0, false},
      {"201 higher", {0, 201, 0}, 0, false},
      {"201 lower", {0, -201, 0}, 0, false},
      {"a ball of no player", {10, 0, 0}, -1, false},
  };
  const float angles[3] = {0, 45, 0};
  const Vec3 place(1000, 0, 1000);
  Ball* ball = PlayerBall();
  for (const Case& c : cases) {
    PopUpSign sign(board, app.mPopupSignWorld, app.mPopupSignCollision, place, angles);
    ball->mPosition = Vec3(place.x + c.ball.x, place.y + c.ball.y, place.z + c.ball.z);
    ball->mPlayer = c.player;
    EXPECT_TRUE(sign.Update()) << c.name;
    EXPECT_EQ(sign.mRaised, c.raises) << c.name;
    delete sign.mCollision;
  }
  ball->mPlayer = 0;
  PopUpSign sign(board, app.mPopupSignWorld, app.mPopupSignCollision, place, angles);
  sign.mRaised = true;
  int rising = 0;
  while (sign.Update()) ++rising;
  EXPECT_EQ(rising + 1, 36);
  EXPECT_EQ(sign.mSink, 0.0f);
  EXPECT_FLOAT_EQ(sign.mMatrix->At(3, 1), 0.0f);
  delete sign.mCollision;
}

TEST_F(BoardTest, SecretMarkerFadesInOnceFound) {
  GameApp& app = Ready();
  app.mSecretWorld = LoadDeclaredWorld("Levels\\Secret");
  Board* board = StartRace(1);
  SecretMarker marker(board, Vec3(5, 6, 7), app.mSecretWorld);
  EXPECT_EQ(marker.mCollision->mRoot, &marker);
  EXPECT_FLOAT_EQ(marker.mMatrix->At(3, 2), 7.0f);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(marker.Update());
  EXPECT_EQ(marker.mFade, 0.0f);
  marker.mFound = true;
  for (int i = 0; i < 19; ++i) marker.Update();
  EXPECT_LT(marker.mFade, 1.0f);
  marker.Update();
  EXPECT_FLOAT_EQ(marker.mFade, 1.0f);
  delete marker.mCollision;
}

}  // namespace
