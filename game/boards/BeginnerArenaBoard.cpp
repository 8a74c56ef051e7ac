/*
 * Supplies the arena's name, song, colour and bumper settings (speed times 5, held between 5 and
 * 10); BumperArenaBoard does the loading, lighting and bouncing.
 */
#include "game/boards/BeginnerArenaBoard.h"

namespace {

constexpr const char* kWorld = "levels\\arena-beginner";

}  // namespace

BeginnerArenaBoard::BeginnerArenaBoard(GameApp* app)
    : BumperArenaBoard(app, kWorld, kBumperCount, 5.0f, 5.0f, 10.0f) {
  mName = "RumbleBoard (Beginner Arena)";
  mSongName.Assign("Cascade Race");
  mTitle.Assign("BEGINNER ARENA");
  mLastRace = false;
  mColor = Color(1.0f, 0.75f, 0.25f, 1.0f);
}

BeginnerArenaBoard::~BeginnerArenaBoard() = default;
