#include "game/boards/ExpertRaceBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"

#include <memory>

namespace {

constexpr const char* kWorld = "levels\\level5";

}  // namespace

ExpertRaceBoard::ExpertRaceBoard(GameApp* app) : Board(app) {
  mName = "Board (Expert)";
  mTitle.Assign("EXPERT RACE");
  const GameSession* session = app->mSession;
  if (app->mDifficulty != 0 && (session == nullptr || !session->mPractice)) {
    app->mRaceUnlocked[kRaceNumber - 4] = true;
  }
  mColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
  LoadRaceData("EXPERTRACE");
  mSongName.Assign("Fight!");
}

ExpertRaceBoard::~ExpertRaceBoard() = default;

void ExpertRaceBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  Board::LoadLevel();
  PlaceObjects();
}

void ExpertRaceBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  Board::OnTrigger(ball, contact);
}

void ExpertRaceBoard::CreatePlacedObject(const char* name, MeshWorld*& render,
                                         MeshCollision*& collision, Spot& spot) {
  Board::CreatePlacedObject(name, render, collision, spot);
}
