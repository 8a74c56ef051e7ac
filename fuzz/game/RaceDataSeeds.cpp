// Writes the seed corpus of the race-data target: the sample data's
// "racedata.xml", and small files with the shapes the reader must take in
// stride (tags in any case, a key twice, signs, exponents, huge and
// fractional times, an element left open, text that is no number).
//   fuzz_game_seeds <corpus folder> [<sample-data folder>]
#include "fuzz/util/Seeds.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  if (!fuzz::HasCorpusArgument(argc, argv)) return 2;
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "racedata";
  bool ok = true;
  ok &= fuzz::WriteSeed(folder, "one.xml",
                        std::string("<BEGINNERRACE><TIME>60</TIME><PAR>30.5</PAR><WEASEL>25</WEASEL>"
                                    "<GOLD>30</GOLD><SILVER>35</SILVER><BRONZE>40</BRONZE></BEGINNERRACE>"));
  ok &= fuzz::WriteSeed(folder, "cases-and-twice.xml",
                        std::string("<beginnerRace><time>1e9</time></beginnerRace>\r\n"
                                    "<BEGINNERRACE><Par>-12.75</Par><gold>0.001</gold></BEGINNERRACE>\r\n"
                                    "<MASTERRACE><TIME>99999999999999999999</TIME><BRONZE>x</BRONZE>"));
  ok &= fuzz::WriteSeed(folder, "nested.xml",
                        std::string("<DIZZYRACE><TIME><TIME>5</TIME></TIME><SILVER>+7.5e1</SILVER>"
                                    "<WEASEL>  3 </WEASEL><OTHER>1</OTHER></DIZZYRACE><DIZZYRACE>"));
  if (argc > 2) ok &= fuzz::CopySeeds(argv[2], "racedata.xml", 16384, folder) > 0;
  return ok ? 0 : 1;
}
