// Feeds arbitrary bytes to the high-score file reader ("DATA\HS.CFG"). A
// table it read is ranked into, saved and read back: the saved file must
// give the same entries again.
#include "engine/util/HighScoreTable.h"
#include "fuzz/util/ScratchFile.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteScratchFile("HS.CFG", data, size);
  HighScoreTable table(5);
  table.InsertDefaults();
  if (!table.Load(path.c_str())) __builtin_trap();  // the file is there

  const std::string savedPath = fuzz::ScratchFolder() + "/HS-saved.CFG";
  if (!table.Save(savedPath.c_str())) __builtin_trap();
  HighScoreTable again(5);
  if (!again.Load(savedPath.c_str()) || again.Count() != table.Count()) __builtin_trap();
  for (int i = 0; i < table.Count(); ++i) {
    if (again.GetScore(i) != table.GetScore(i) ||
        std::strcmp(again.GetName(i), table.GetName(i)) != 0) {
      __builtin_trap();
    }
  }

  table.Insert("FUZZ", table.GetScore(0));
  table.Insert(table.GetName(table.Count() - 1), INT32_MIN);
  (void)table.Rank(0);
  return 0;
}
