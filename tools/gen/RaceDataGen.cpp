#include "tools/gen/RaceDataGen.h"

namespace gen {
namespace {

// One race's values in seconds, as the file carries them. The time is the
// race's starting clock; par is the least time left at the goal that earns
// the par bonus; the award times are finishing times, the weasel time the
// hardest. The sample levels are short, so every race can be finished well
// inside its allowance and each award is a step harder than the one below.
struct RaceTimes {
  const char* key;
  const char* time;
  const char* par;
  const char* weasel;
  const char* gold;
  const char* silver;
  const char* bronze;
};

constexpr RaceTimes kRaces[] = {
    {"BEGINNERRACE", "60", "20", "25", "30", "35", "40"},
    {"CASCADERACE", "70", "20.5", "30", "36", "42", "48"},
    {"INTERMEDIATERACE", "80", "20", "36", "44", "52", "60"},
    {"DIZZYRACE", "90", "22.5", "42", "52", "60", "70"},
    {"TOWERRACE", "100", "25", "48", "58", "66", "76"},
    {"UPRACE", "90", "20", "42.5", "50", "58", "68"},
    {"EXPERTRACE", "110", "25", "52", "64", "74", "85"},
    {"ODDRACE", "100", "25", "46", "56", "66", "76"},
    {"TOOBRACE", "95", "20", "44", "54.5", "63", "72"},
    {"WOBBLYRACE", "105", "25", "50", "60", "70", "80"},
    {"SKYRACE", "120", "30", "55", "68", "80", "92"},
    {"MASTERRACE", "150", "30", "75", "90", "105", "120"},
};

void AppendTag(std::string& out, const char* tag, const char* value) {
  out += "\t<";
  out += tag;
  out += '>';
  out += value;
  out += "</";
  out += tag;
  out += ">\r\n";
}

}  // namespace

std::string RaceDataXml() {
  std::string out;
  for (const RaceTimes& race : kRaces) {
    out += '<';
    out += race.key;
    out += ">\r\n";
    AppendTag(out, "TIME", race.time);
    AppendTag(out, "PAR", race.par);
    AppendTag(out, "WEASEL", race.weasel);
    AppendTag(out, "GOLD", race.gold);
    AppendTag(out, "SILVER", race.silver);
    AppendTag(out, "BRONZE", race.bronze);
    out += "</";
    out += race.key;
    out += ">\r\n";
  }
  return out;
}

bool GenerateRaceData(const DataTree& tree) {
  return tree.WriteText("racedata.xml", RaceDataXml());
}

}  // namespace gen

TW_GENERATOR("racedata", 80, gen::GenerateRaceData);
