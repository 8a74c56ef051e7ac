/*
 * Sets up the bumper board for one arena: the world, bumper count, names, song and colour are
 * given here, and play is inherited.
 */
#include "game/boards/ToobArenaBoard.h"

namespace {

constexpr const char* kWorld = "levels\\arena-Toob";

}  // namespace

ToobArenaBoard::ToobArenaBoard(GameApp* app)
    : BumperArenaBoard(app, kWorld, kBumperCount, 3.0f, 3.0f, 10.0f) {
  mName = "RumbleBoard (Toob Arena)";
  mSongName.Assign("Rodenthood");
  mTitle.Assign("TOOB ARENA");
  mLastRace = false;
  mColor = Color(0.5f, 0.5f, 1.0f, 1.0f);
}

ToobArenaBoard::~ToobArenaBoard() = default;
