#include "game/boards/UpRaceBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"

#include <memory>

namespace {

constexpr const char* kWorld = "levels\\levelup";

}  // namespace

UpRaceBoard::UpRaceBoard(GameApp* app) : Board(app) {
  mName = "Board (Up)";
  mTitle.Assign("UP RACE");
  const GameSession* session = app->mSession;
  if (app->mDifficulty != 0 && (session == nullptr || !session->mPractice)) {
    app->mRaceUnlocked[kRaceNumber - 4] = true;
  }
  mColor = Color(1.0f, 0.0f, 1.0f, 1.0f);
  LoadRaceData("UPRACE");
  mSongName.Assign("Up Race");
}

UpRaceBoard::~UpRaceBoard() = default;

void UpRaceBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  Board::LoadLevel();
  PlaceObjects();
}

void UpRaceBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  Board::OnTrigger(ball, contact);
}

void UpRaceBoard::CreatePlacedObject(const char* name, MeshWorld*& render,
                                     MeshCollision*& collision, Spot& spot) {
  Board::CreatePlacedObject(name, render, collision, spot);
}
