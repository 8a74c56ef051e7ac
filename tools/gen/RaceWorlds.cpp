#include "tools/gen/RaceWorlds.h"

#include "tools/gen/Generator.h"

#include <string>
#include <utility>

namespace gen {

std::vector<RaceWorld> RaceWorlds() {
  std::vector<RaceWorld> worlds;
  worlds.push_back({1, "levels\\level1", "BEGINNERRACE", MakeLevel1World()});
  worlds.push_back({2, "levels\\levelcascade", "CASCADERACE", MakeLevelCascadeWorld()});
  worlds.push_back({3, "levels\\level2", "INTERMEDIATERACE", MakeLevel2World()});
  worlds.push_back({4, "levels\\level3", "DIZZYRACE", MakeLevel3World()});
  worlds.push_back({5, "levels\\level4", "TOWERRACE", MakeLevel4World()});
  worlds.push_back({6, "levels\\levelup", "UPRACE", MakeLevelUpWorld()});
  worlds.push_back({7, "levels\\level5", "EXPERTRACE", MakeLevel5World()});
  worlds.push_back({8, "levels\\level6", "ODDRACE", MakeLevel6World()});
  worlds.push_back({9, "levels\\level8", "TOOBRACE", MakeLevel8World()});
  worlds.push_back({10, "levels\\level7", "WOBBLYRACE", MakeLevel7World()});
  worlds.push_back({11, "levels\\level9", "SKYRACE", MakeLevel9World()});
  worlds.push_back({12, "levels\\level10", "MASTERRACE", MakeLevel10World()});
  return worlds;
}

std::vector<NamedWorld> RaceMachineWorlds() {
  std::vector<NamedWorld> worlds;
  for (auto race : {Level2MachineWorlds, Level3MachineWorlds, Level4MachineWorlds,
                    LevelUpMachineWorlds, Level5MachineWorlds, Level8MachineWorlds,
                    Level7MachineWorlds, Level9MachineWorlds, Level10MachineWorlds}) {
    for (NamedWorld& world : race()) worlds.push_back(std::move(world));
  }
  return worlds;
}

std::vector<NamedMesh> RaceMachineMeshes() {
  std::vector<NamedMesh> meshes;
  for (auto race : {Level4MachineMeshes, Level5MachineMeshes, Level9MachineMeshes}) {
    for (NamedMesh& mesh : race()) meshes.push_back(std::move(mesh));
  }
  return meshes;
}

namespace {

// The boards name their worlds "levels\...", the App its own "Levels\...";
// the game matches folders without regard to case, so every world goes into
// the one "Levels" folder rather than two folders that differ in case.
bool GenerateRaceWorlds(const DataTree& tree) {
  bool ok = true;
  for (const RaceWorld& race : RaceWorlds()) {
    const std::string name(race.gamePath);
    const std::string path = "Levels" + name.substr(name.find('\\'));
    ok = WriteWorldFile(tree, path, race.world) && ok;
  }
  // Machine models go into "Levels" and "Meshes" too, whatever case their
  // board names them in.
  auto inFolder = [](const char* folder, const std::string& gamePath) {
    return folder + gamePath.substr(gamePath.find('\\'));
  };
  for (const NamedWorld& world : RaceMachineWorlds()) {
    ok = WriteWorldFile(tree, inFolder("Levels", world.gamePath), world.world) && ok;
  }
  for (const NamedMesh& mesh : RaceMachineMeshes()) {
    ok = WriteMeshFile(tree, inFolder("Meshes", mesh.gamePath), mesh.model) && ok;
  }
  return ok;
}

}  // namespace

}  // namespace gen

TW_GENERATOR("raceworlds", 42, gen::GenerateRaceWorlds);
