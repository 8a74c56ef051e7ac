#pragma once
// The tar pits and gluebies that boards share (the Dizzy and Master races):
// bubbles rising from the tar, gluebies slowing the player balls that come
// near them, and balls sinking in tar until they respawn. A ball is in tar
// while it is held there (the base board's "N:TARPIT" sets the hold and
// the tar level).

#include "engine/util/PointerList.h"
#include "engine/util/Vec3.h"

#include <cstdint>
#include <vector>

class Board;

namespace tar_and_glue {

constexpr float kTarSink = 0.25f;   // units per update
constexpr float kTarDepth = 2.5f;   // radii below the tar level a ball respawns

// With one chance in `chances` (Random::Next(chances) is 10), a tar bubble
// at one of the places; nothing without places.
void BubbleTar(Board& board, const std::vector<Vec3>& places, int32_t chances);
// Every gluebie's stuck mark cleared, then every player ball not in tar
// within a gluebie's reach slowed to 0.95 of its speed (the first update
// with the glue sound and three specks), the gluebie marked stuck and the
// ball marked glued. `gluebies` holds Gluebie machines.
void ApplyGlue(Board& board, const PointerList& gluebies);
// Every ball in tar sinks, sometimes with a bubble beside it, and respawns
// once 2.5 radii below the tar level.
void SinkTar(Board& board);

}  // namespace tar_and_glue
