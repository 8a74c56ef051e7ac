#include "game/boards/ToobRaceBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"

#include <memory>

namespace {

constexpr const char* kWorld = "levels\\level8";

}  // namespace

ToobRaceBoard::ToobRaceBoard(GameApp* app) : Board(app) {
  mName = "Board (Toob)";
  mTitle.Assign("TOOB RACE");
  const GameSession* session = app->mSession;
  if (app->mDifficulty != 0 && (session == nullptr || !session->mPractice)) {
    app->mRaceUnlocked[kRaceNumber - 4] = true;
  }
  mColor = Color(0.5f, 0.5f, 1.0f, 1.0f);
  LoadRaceData("TOOBRACE");
  mSongName.Assign("Rodenthood");
}

ToobRaceBoard::~ToobRaceBoard() = default;

void ToobRaceBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  Board::LoadLevel();
  PlaceObjects();
}

void ToobRaceBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  Board::OnTrigger(ball, contact);
}

void ToobRaceBoard::CreatePlacedObject(const char* name, MeshWorld*& render,
                                       MeshCollision*& collision, Spot& spot) {
  Board::CreatePlacedObject(name, render, collision, spot);
}
