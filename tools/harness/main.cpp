// tumblewisp-harness: runs the game headless on a script (see Harness.h).
//   tumblewisp-harness [--data DIR] [--script FILE] [--seed N] [--config DIR] [--recording]
//                      [--joysticks N] [--screen WxH] [--help]
// The script is read from standard input when no file is given.

#include "engine/report/DebugLog.h"
#include "engine/util/AngleMath.h"
#include "engine/util/Random.h"
#include "tools/harness/Harness.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
  harness::Options options;
  std::string error;
  if (!harness::ParseOptions(argc, argv, options, error)) {
    std::cerr << "tumblewisp-harness: " << error << "\n"
              << "usage: tumblewisp-harness [--data DIR] [--script FILE] [--seed N] "
                 "[--config DIR] [--recording] [--joysticks N] [--screen WxH] [--help]\n";
    return harness::Harness::kExitBadScript;
  }
  if (options.help) {
    std::cout << harness::HelpText();
    return 0;
  }
  // The script is opened before the data folder becomes the working folder,
  // so a relative script path means what the caller meant.
  std::ifstream file;
  if (!options.scriptFile.empty()) {
    file.open(options.scriptFile);
    if (!file) {
      std::cerr << "tumblewisp-harness: cannot read the script " << options.scriptFile << ": "
                << std::strerror(errno) << "\n";
      return harness::Harness::kExitBadScript;
    }
  }

  // The program's global objects, in their order; the game comes last.
  static DebugLog log;
  Random::Global();
  AngleMath::Global();
  static harness::Harness run(std::cout, std::cerr);
  if (!run.Start(options)) return harness::Harness::kExitBadScript;
  std::istream& script = options.scriptFile.empty() ? std::cin : file;
  return run.RunScript(script);
}
