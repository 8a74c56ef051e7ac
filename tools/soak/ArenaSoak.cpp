// The arena soak: the real game in the harness (recording device, virtual
// clock) in a copy of the generated data tree runs fights of four computer
// players on the twelve arenas in turn, each to its round banner and back
// to the arena list, until the updates given have run. It prints the
// fights that ended and the resident memory once the game is loaded, after
// the first round and at the end; run it from a sanitized build to have
// every finding reported. Given an arena number, it fights there only, and
// its first round is its first fight.
//
//   tumblewisp-arena-soak [UPDATES [ARENA]]     (default 300000, every arena)

#include "engine/gui/GadgetManager.h"
#include "engine/report/DebugLog.h"
#include "game/app/ArenaMenu.h"
#include "game/app/GameSession.h"
#include "game/boards/RumbleBoard.h"
#include "tools/harness/Harness.h"
#include "tools/harness/HarnessGame.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

DebugLog gLog;  // the program's log object, as main builds it

constexpr int32_t kArenaCount = 12;
constexpr int32_t kFightLimit = 40000;  // updates one fight may take, a long tie breaker included

// Resident memory of this process, kB, from /proc/self/status (0 when
// it cannot be read).
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

bool ArenaListShown(harness::HarnessGame& game) {
  const PointerList& gadgets = game.mGadgets->mGadgets;
  for (int32_t i = 0; i < gadgets.Count(); ++i) {
    auto* gadget = static_cast<Gadget*>(gadgets.At(i));
    if (dynamic_cast<ArenaMenu*>(gadget) != nullptr && !gadget->mKilled) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const long total = argc > 1 ? std::atol(argv[1]) : 300000;
  const int32_t only = argc > 2 ? std::atoi(argv[2]) : 0;
  if (only < 0 || only > kArenaCount) {
    std::printf("no arena %d: arenas are 1 to %d\n", only, kArenaCount);
    return 1;
  }
  char pattern[] = "/tmp/tw-arena-soak-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const std::string root = pattern;
  if (std::system(("cp -r '" TW_DATA_DIR "' '" + root + "/data'").c_str()) != 0) return 1;

  int exitCode = 0;
  {
    std::ostringstream out, err;
    harness::Harness run(out, err);
    harness::Options options;
    options.dataDir = root + "/data";
    options.recording = true;
    if (!run.Start(options) || !run.Wait(300)) return 1;
    run.Key(28, true);  // ENTER confirms the loading screen
    (void)run.Wait(1);
    run.Key(28, false);
    (void)run.Wait(2);
    harness::HarnessGame& game = run.Game();
    const long startKb = ResidentKb();
    std::printf("resident at start: %ld kB\n", startKb);

    long updates = 0;
    int32_t ended = 0;
    int32_t unfinished = 0;
    long afterRoundKb = 0;
    // One round: a fight on every arena, or the first fight on the one.
    const int32_t round = only != 0 ? 1 : kArenaCount;
    const int32_t computers[4] = {kChoiceComputer, kChoiceComputer, kChoiceComputer, kChoiceComputer};
    for (int32_t fight = 0; updates < total; ++fight) {
      const int32_t arena = only != 0 ? only : fight % kArenaCount + 1;
      std::string error;
      if (!run.StartArena(arena, computers, error)) {
        std::printf("arena %d did not start: %s\n", arena, error.c_str());
        exitCode = 1;
        break;
      }
      // The list goes as the fight starts; it comes back when the fight ends.
      (void)run.Wait(1);
      ++updates;
      int32_t steps = 1;
      while (!ArenaListShown(game) && steps < kFightLimit && updates < total && run.Wait(1)) {
        ++steps;
        ++updates;
      }
      if (ArenaListShown(game)) {
        ++ended;
      } else if (updates < total) {
        ++unfinished;
        std::printf("arena %d: no result after %d updates\n", arena, steps);
      }
      if (fight == round - 1) {
        afterRoundKb = ResidentKb();
        std::printf("resident after the first %d fights: %ld kB\n", round, afterRoundKb);
      }
    }
    const long endKb = ResidentKb();
    std::printf("updates: %ld, fights ended: %d, fights without a result: %d\n", updates, ended,
                unfinished);
    std::printf("resident at end: %ld kB (%+ld kB since the first round)\n", endKb,
                afterRoundKb > 0 ? endKb - afterRoundKb : 0L);
    const std::string errors = err.str();
    if (!errors.empty()) std::printf("harness diagnostics:\n%s", errors.c_str());
  }
  (void)std::system(("rm -rf '" + root + "'").c_str());
  return exitCode;
}
