#include "game/boards/IntermediateRaceBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "game/app/GameApp.h"

#include <memory>

namespace {

constexpr const char* kWorld = "levels\\level2";

}  // namespace

IntermediateRaceBoard::IntermediateRaceBoard(GameApp* app) : Board(app) {
  mName = "Board (Intermediate)";
  mTitle.Assign("INTERMEDIATE RACE");
  mColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
  LoadRaceData("INTERMEDIATERACE");
  mSongName.Assign("Gerbil Groove");
}

IntermediateRaceBoard::~IntermediateRaceBoard() = default;

void IntermediateRaceBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  Board::LoadLevel();
  PlaceObjects();
}

void IntermediateRaceBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  Board::OnTrigger(ball, contact);
}

void IntermediateRaceBoard::CreatePlacedObject(const char* name, MeshWorld*& render,
                                               MeshCollision*& collision, Spot& spot) {
  Board::CreatePlacedObject(name, render, collision, spot);
}
