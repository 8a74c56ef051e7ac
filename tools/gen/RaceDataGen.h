#pragma once
// "racedata.xml": every race's time allowance, par and award times in
// seconds, one element per race key, with no declaration or comment (the
// game's XML reader reads plain elements only).

#include "tools/gen/Generator.h"

#include <string>

namespace gen {

// The whole text of "racedata.xml", the same on every run.
std::string RaceDataXml();

// Writes "racedata.xml" at the root of the tree.
bool GenerateRaceData(const DataTree& tree);

}  // namespace gen
