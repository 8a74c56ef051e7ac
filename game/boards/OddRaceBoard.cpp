#include "game/boards/OddRaceBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"

#include <memory>

namespace {

constexpr const char* kWorld = "levels\\level6";

}  // namespace

OddRaceBoard::OddRaceBoard(GameApp* app) : Board(app) {
  mName = "Board (Odd)";
  mTitle.Assign("ODD RACE");
  const GameSession* session = app->mSession;
  if (app->mDifficulty != 0 && (session == nullptr || !session->mPractice)) {
    app->mRaceUnlocked[kRaceNumber - 4] = true;
  }
  mColor = Color(1.0f, 0.5f, 0.0f, 1.0f);
  LoadRaceData("ODDRACE");
  mSongName.Assign("Ninja Rodent");
}

OddRaceBoard::~OddRaceBoard() = default;

void OddRaceBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  Board::LoadLevel();
  PlaceObjects();
}

void OddRaceBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  Board::OnTrigger(ball, contact);
}

void OddRaceBoard::CreatePlacedObject(const char* name, MeshWorld*& render,
                                      MeshCollision*& collision, Spot& spot) {
  Board::CreatePlacedObject(name, render, collision, spot);
}
