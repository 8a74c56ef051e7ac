#include "game/boards/DizzyRaceBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"

#include <memory>

namespace {

constexpr const char* kWorld = "levels\\level3";

}  // namespace

DizzyRaceBoard::DizzyRaceBoard(GameApp* app) : Board(app) {
  mName = "Board (Dizzy)";
  mTitle.Assign("DIZZY RACE");
  const GameSession* session = app->mSession;
  if (app->mDifficulty != 0 && (session == nullptr || !session->mPractice)) {
    app->mRaceUnlocked[kRaceNumber - 4] = true;
  }
  mColor = Color(0.0f, 1.0f, 0.0f, 1.0f);
  LoadRaceData("DIZZYRACE");
  mSongName.Assign("Dizzy!");
}

DizzyRaceBoard::~DizzyRaceBoard() = default;

void DizzyRaceBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  Board::LoadLevel();
  PlaceObjects();
}

void DizzyRaceBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  Board::OnTrigger(ball, contact);
}

void DizzyRaceBoard::CreatePlacedObject(const char* name, MeshWorld*& render,
                                        MeshCollision*& collision, Spot& spot) {
  Board::CreatePlacedObject(name, render, collision, spot);
}
