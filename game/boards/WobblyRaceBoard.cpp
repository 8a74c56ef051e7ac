#include "game/boards/WobblyRaceBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"

#include <memory>

namespace {

constexpr const char* kWorld = "levels\\level7";

}  // namespace

WobblyRaceBoard::WobblyRaceBoard(GameApp* app) : Board(app) {
  mName = "Board (Wobbly)";
  mTitle.Assign("WOBBLY RACE");
  const GameSession* session = app->mSession;
  if (app->mDifficulty != 0 && (session == nullptr || !session->mPractice)) {
    app->mRaceUnlocked[kRaceNumber - 4] = true;
  }
  mColor = Color(0.62f, 0.84f, 0.3f, 1.0f);
  LoadRaceData("WOBBLYRACE");
  mSongName.Assign("Rodent Chase");
}

WobblyRaceBoard::~WobblyRaceBoard() = default;

void WobblyRaceBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  Board::LoadLevel();
  PlaceObjects();
}

void WobblyRaceBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  Board::OnTrigger(ball, contact);
}

void WobblyRaceBoard::CreatePlacedObject(const char* name, MeshWorld*& render,
                                         MeshCollision*& collision, Spot& spot) {
  Board::CreatePlacedObject(name, render, collision, spot);
}
