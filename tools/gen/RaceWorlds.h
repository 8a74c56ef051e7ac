#pragma once
// The twelve race worlds, one source file each under races/, built with the
// course kit. Each world is a course a player can finish: start spots for
// one and two players, safe spots along the way, limit slabs below, the goal
// at the end and the camera locus along it, with the base triggers spread
// over the twelve. Later machines are added to their race's own file.

#include "tools/gen/MeshWriter.h"
#include "tools/gen/WorldWriter.h"

#include <string>
#include <vector>

namespace gen {

struct RaceWorld {
  int race;              // 1..12, the tournament order
  const char* gamePath;  // "levels\level1" (no extension)
  const char* raceKey;   // its racedata.xml element ("BEGINNERRACE")
  WorldModel world;
};

// Every race world in race order.
std::vector<RaceWorld> RaceWorlds();

// One builder per race, in race order.
WorldModel MakeLevel1World();        // race 1, Warm-Up
WorldModel MakeLevelCascadeWorld();  // race 2, Beginner
WorldModel MakeLevel2World();        // race 3, Intermediate
WorldModel MakeLevel3World();        // race 4, Dizzy
WorldModel MakeLevel4World();        // race 5, Tower
WorldModel MakeLevelUpWorld();       // race 6, Up
WorldModel MakeLevel5World();        // race 7, Expert
WorldModel MakeLevel6World();        // race 8, Odd
WorldModel MakeLevel8World();        // race 9, Toob
WorldModel MakeLevel7World();        // race 10, Wobbly
WorldModel MakeLevel9World();        // race 11, Sky
WorldModel MakeLevel10World();       // race 12, Master

// The machine worlds and meshes the race boards load with themselves
// ("Levels\Level2-Bridge" ...), every race's, as the generator writes them.
std::vector<NamedWorld> RaceMachineWorlds();
std::vector<NamedMesh> RaceMachineMeshes();

// Each race's own, in its file.
std::vector<NamedWorld> Level2MachineWorlds();  // race 3, Intermediate
std::vector<NamedWorld> Level3MachineWorlds();  // race 4, Dizzy
std::vector<NamedWorld> Level4MachineWorlds();  // race 5, Tower
std::vector<NamedMesh> Level4MachineMeshes();
std::vector<NamedWorld> Level8MachineWorlds();  // race 9, Toob
std::vector<NamedWorld> Level7MachineWorlds();  // race 10, Wobbly
std::vector<NamedWorld> LevelUpMachineWorlds();  // race 6, Up
std::vector<NamedWorld> Level5MachineWorlds();   // race 7, Expert
std::vector<NamedMesh> Level5MachineMeshes();
std::vector<NamedWorld> Level9MachineWorlds();   // race 11, Sky
std::vector<NamedMesh> Level9MachineMeshes();
std::vector<NamedWorld> Level10MachineWorlds();  // race 12, Master

}  // namespace gen
