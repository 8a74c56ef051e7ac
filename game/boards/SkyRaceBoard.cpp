#include "game/boards/SkyRaceBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"

#include <memory>

namespace {

constexpr const char* kWorld = "levels\\level9";

}  // namespace

SkyRaceBoard::SkyRaceBoard(GameApp* app) : Board(app) {
  mName = "Board (Sky)";
  mTitle.Assign("SKY RACE");
  const GameSession* session = app->mSession;
  if (app->mDifficulty != 0 && (session == nullptr || !session->mPractice)) {
    app->mRaceUnlocked[kRaceNumber - 4] = true;
  }
  mColor = Color(0.0f, 0.5f, 1.0f, 1.0f);
  LoadRaceData("SKYRACE");
  mSongName.Assign("Bucky Break");
}

SkyRaceBoard::~SkyRaceBoard() = default;

void SkyRaceBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  Board::LoadLevel();
  PlaceObjects();
}

void SkyRaceBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  Board::OnTrigger(ball, contact);
}

void SkyRaceBoard::CreatePlacedObject(const char* name, MeshWorld*& render,
                                      MeshCollision*& collision, Spot& spot) {
  Board::CreatePlacedObject(name, render, collision, spot);
}
