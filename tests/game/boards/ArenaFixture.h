#pragma once
// Arena fights on the real GameApp (see BoardFixture.h): the shared
// platform and stands meshes and the arenas' own machine worlds as the
// generator writes them, and either a
// small round test arena written under every arena's name or the twelve
// generated arenas. A fight starts as the arena list starts one.

#include "tests/game/core/BoardFixture.h"

#include "engine/mesh/Material.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/physics/GroupContact.h"
#include "engine/util/OwningList.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"
#include "game/boards/RumbleBoard.h"
#include "game/core/SpawnPlatform.h"
#include "tools/gen/ArenaKit.h"

#include <array>
#include <deque>
#include <functional>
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

// Draws come from the script; a draw beyond it fails the test.
struct ScriptedDraws {
  std::deque<int32_t> script;
  int32_t taken = 0;
  std::function<int32_t(int32_t)> Source() {
    return [this](int32_t n) {
      ++taken;
      if (script.empty()) {
        ADD_FAILURE() << "an unscripted draw of Next(" << n << ")";
        return 0;
      }
      const int32_t value = script.front();
      script.pop_front();
      EXPECT_LT(value, n) << "a scripted value out of the draw's range";
      return value;
    };
  }
};

// Colours equal in every channel, to the bit.
inline bool SameColor(const Color& a, const Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The first material of the board's world, the plain one an arena gives
// its colour, gathered into `world` (which does not own it); nullptr when
// the world has none.
inline const Material* PlainWorldMaterial(RumbleBoard& board, MaterialList& world) {
  world.SetNonOwning(true);
  board.mWorld->CollectMaterials(&world);
  return world.Count() > 0 ? world.Get(0) : nullptr;
}

// The arena's plain colour on the shared spawn platform mesh: every
// untextured material of it has `color` for its diffuse, and there is one.
inline void ExpectPlainPlatform(RumbleBoard& board, const Color& color) {
  MaterialList platform;
  platform.SetNonOwning(true);
  board.mSpawnPlatformMesh->CollectMaterials(&platform);
  int untextured = 0;
  for (int i = 0; i < platform.Count(); ++i) {
    if (platform.Get(i)->mTexture != nullptr) continue;
    ++untextured;
    EXPECT_TRUE(SameColor(platform.Get(i)->mDiffuse, color));
  }
  EXPECT_GT(untextured, 0);
}

// A ball of no player on the board (the board owns it).
inline Ball* ExtraBall(Board& board) {
  auto* ball = new Ball(&board);
  ball->Setup();
  ball->mPlayer = -1;
  board.mBalls.Add(ball);
  return ball;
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
    for (const gen::NamedWorld& machine : gen::ArenaMachineWorlds()) {
      EXPECT_TRUE(gen::WriteWorldFile(tree, machine.gamePath, machine.world));
    }
    const gen::WorldModel test = MakeTestArena();
    for (const gen::ArenaWorld& arena : gen::ArenaWorlds()) {
      EXPECT_TRUE(gen::WriteWorldFile(tree, arena.gamePath, generatedWorlds ? arena.world : test));
    }
    return app;
  }

  // A fight on arena 1..12 with the four players' controller choices, at
  // the difficulty (NORMAL, as the arena list starts one, unless given).
  RumbleBoard* StartFight(int32_t arena, std::array<int32_t, 4> choices, int32_t difficulty = 1) {
    GameApp& app = App();
    for (int32_t i = 0; i < kPlayerCount; ++i) app.mControllerChoice[i] = choices[static_cast<size_t>(i)];
    for (int32_t i = 0; i < 2; ++i) {
      app.mPlayerSlots[i].mActive = true;
      app.mPlayerSlots[i].mOff = false;
    }
    app.mParty = true;
    app.mDifficulty = difficulty;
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
