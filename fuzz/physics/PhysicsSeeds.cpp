// Writes the seed corpus of the collision-tree target: the sample data's
// ".meshcollision" files, one cut short, and an empty file.
//   fuzz_physics_seeds <corpus folder> [<sample-data folder>]
#include "fuzz/util/Seeds.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (!fuzz::HasCorpusArgument(argc, argv)) return 2;
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "meshcollision";
  bool ok = fuzz::WriteSeed(folder, "empty.meshcollision", std::string());
  if (argc > 2) {
    ok &= fuzz::CopySeeds(argv[2], ".meshcollision", 16384, folder) > 0;
    // The first one cut in half.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name == "empty.meshcollision" || name == "cut.meshcollision" || entry.file_size() < 8) continue;
      std::vector<uint8_t> bytes(entry.file_size());
      if (FILE* file = std::fopen(entry.path().c_str(), "rb")) {
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
      }
      ok &= fuzz::WriteSeed(folder, "cut.meshcollision", bytes.data(), bytes.size() / 2);
      break;
    }
  }
  return ok ? 0 : 1;
}
