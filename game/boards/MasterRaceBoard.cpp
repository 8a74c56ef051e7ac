#include "game/boards/MasterRaceBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"

#include <memory>

namespace {

constexpr const char* kWorld = "levels\\level10";

}  // namespace

MasterRaceBoard::MasterRaceBoard(GameApp* app) : Board(app) {
  mName = "Board (Master)";
  mTitle.Assign("MASTER RACE");
  const GameSession* session = app->mSession;
  if (app->mDifficulty != 0 && (session == nullptr || !session->mPractice)) {
    app->mRaceUnlocked[kRaceNumber - 4] = true;
  }
  mColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
  LoadRaceData("MASTERRACE");
  mSongName.Assign("Master Theme");
  mLastRace = true;
}

MasterRaceBoard::~MasterRaceBoard() = default;

void MasterRaceBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  Board::LoadLevel();
  PlaceObjects();
}

void MasterRaceBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  Board::OnTrigger(ball, contact);
}

void MasterRaceBoard::CreatePlacedObject(const char* name, MeshWorld*& render,
                                         MeshCollision*& collision, Spot& spot) {
  Board::CreatePlacedObject(name, render, collision, spot);
}
