// Feeds arbitrary text to the song list reader ("jukebox.xml": SONG elements
// with NAME and HEX fields) and looks songs up in what it read.
#include "engine/audio/MusicModule.h"
#include "fuzz/util/ScratchFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteScratchFile("jukebox.xml", data, size);
  MusicModule module(nullptr);  // the song list needs no manager
  module.LoadJukebox(path.c_str());
  // Every name read must be found again by itself.
  for (int32_t i = 0; i < module.SongCount(); ++i) {
    if (module.FindSong(module.Song(i)->mName.Text()) == nullptr) __builtin_trap();
  }
  module.FindSong("Main Theme");
  return 0;
}
