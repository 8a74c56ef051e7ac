/*
 * Labels one race and reads its table data at construction, then builds its world and collision
 * when the level loads; the racing comes from Board.
 */
#include "game/boards/WarmUpRaceBoard.h"

#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "game/app/GameApp.h"

#include <memory>

namespace {

constexpr const char* kWorld = "levels\\level1";

}  // namespace

WarmUpRaceBoard::WarmUpRaceBoard(GameApp* app) : Board(app) {
  mName = "Board (Warm-Up)";
  mTitle.Assign("WARM-UP RACE");
  mColor = Color(1.0f, 0.0f, 1.0f, 1.0f);
  LoadRaceData("BEGINNERRACE");
  mSongName.Assign("Rodent Nation");
}

WarmUpRaceBoard::~WarmUpRaceBoard() = default;

void WarmUpRaceBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  // Reads the world just made, so swapping these two lines would dereference an empty pointer.
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  Board::LoadLevel();
  PlaceObjects();
}
