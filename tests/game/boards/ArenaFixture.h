#pragma once
// Arena fights on the real GameApp (see BoardFixture.h): the shared
// platform and stands meshes as the generator writes them, and either a
// small round test arena written under every arena's name or the twelve
// generated arenas. A fight starts as the arena list starts one.

#include "tests/game/core/BoardFixture.h"

#include "game/app/GameApp.h"
#include "game/app/GameSession.h"
#include "game/boards/RumbleBoard.h"
#include "game/core/SpawnPlatform.h"
#include "tools/gen/ArenaKit.h"

#include <array>
#include <vector>

namespace testing_game {

// A flat round floor of radius 400 at y 0 (an "E:LIMIT" slab below), the
// four start spots 150 from the middle and two spawn platforms at
// (±250, 330, 0), each with its safe spot.
inline gen::WorldModel MakeTestArena() {
  gen::Arena arena{gen::ArenaLook{}};
  arena.Slab(gen::RegularOutline(16, 400.0f), 0.0f);
  arena.Starts(0.0f, 150.0f);
  arena.Platform(250.0f, 0.0f, 0.0f);
  arena.Platform(-250.0f, 0.0f, 0.0f);
  return arena.Build();
}

class ArenaTest : public BoardTest {
 public:
  static constexpr int32_t kComputer = kChoiceComputer;
  static constexpr int32_t kOff = kChoiceOff;

  // The app as BoardTest readies it, the shared meshes, and the arenas.
  GameApp& ReadyArenas(bool generatedWorlds = false) {
    GameApp& app = Ready();
    gen::DataTree tree(mRoot);
    EXPECT_TRUE(gen::WriteWorldFile(tree, "levels\\arena-spawnplatform", gen::MakeSpawnPlatformWorld()));
    EXPECT_TRUE(gen::WriteWorldFile(tree, "levels\\arena-stands", gen::MakeStandsWorld()));
    const gen::WorldModel test = MakeTestArena();
    for (const gen::ArenaWorld& arena : gen::ArenaWorlds()) {
      EXPECT_TRUE(gen::WriteWorldFile(tree, arena.gamePath, generatedWorlds ? arena.world : test));
    }
    return app;
  }

  // A fight on arena 1..12 with the four players' controller choices.
  RumbleBoard* StartFight(int32_t arena, std::array<int32_t, 4> choices) {
    GameApp& app = App();
    for (int32_t i = 0; i < kPlayerCount; ++i) app.mControllerChoice[i] = choices[static_cast<size_t>(i)];
    for (int32_t i = 0; i < 2; ++i) {
      app.mPlayerSlots[i].mActive = true;
      app.mPlayerSlots[i].mOff = false;
    }
    app.mParty = true;
    app.mDifficulty = 1;
    app.mArena = true;
    app.StartRumble(arena);
    return app.mSession != nullptr ? dynamic_cast<RumbleBoard*>(app.mSession->mBoard) : nullptr;
  }

  Ball* BallOf(int32_t player) { return App().mPlayerSlots[player].mBall; }

  std::vector<SpawnPlatform*> Platforms(RumbleBoard& board) {
    std::vector<SpawnPlatform*> platforms;
    for (int i = 0; i < board.mActiveMachines.Count(); ++i) {
      if (auto* p = dynamic_cast<SpawnPlatform*>(static_cast<MeshWorld*>(board.mActiveMachines.At(i)))) {
        platforms.push_back(p);
      }
    }
    return platforms;
  }
};

}  // namespace testing_game
