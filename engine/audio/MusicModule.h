#pragma once
// MusicModule: one loaded copy of the music module with its song list. The
// module holds every tune of the game at its own song position; the list
// ("jukebox.xml") names them, so callers ask for songs by name. Each copy is
// its own channel: the game loads the module once and clones it twice, so
// three songs can be played, faded and stopped independently. Created and
// owned by the MusicManager (MusicManager::LoadModule, MusicModule::Clone).
//
// Volumes: mVolume is 0..1 and follows the fades; the channel gets
// trunc(mVolume x 100) of 0..100, under the global music volume.

#include "engine/util/PointerList.h"
#include "engine/util/String.h"

#include <cstdint>

class MusicManager;

// One named song: its module position, order in the low 16 bits and row in
// the high 16 bits.
struct SongRecord {
  String mName;           // as the song list writes it
  int32_t mPosition = 0;  // order | row << 16
};

class MusicModule {
 public:
  static constexpr int32_t kFileNameSize = 260;

  explicit MusicModule(MusicManager* manager);
  MusicModule(const MusicModule&) = delete;
  MusicModule& operator=(const MusicModule&) = delete;
  // Frees the song records and the module.
  virtual ~MusicModule();

  // Loads a module file, looping by default. False (with one debug line
  // naming the error) when it cannot be loaded.
  bool Load(const char* path);
  // Appends one song per SONG element of the file; a missing file adds
  // nothing and reports nothing.
  void LoadJukebox(const char* path);
  // Plays the first song of that name (any case) from its position at full
  // volume, looped or once. An unknown name changes nothing.
  void PlaySong(const char* name, bool looped);
  // Plays the song from silence and raises it to full volume over `seconds`
  // (at 100 updates a second; the step is per update).
  void FadeIn(const char* name, float seconds, bool looped);
  // Lowers the volume to silence over `seconds`, then stops the channel.
  void FadeOut(float seconds);
  // One fade step; the MusicManager calls it once per update.
  void Update();
  // Another copy of the same file with a copy of the song list; none when
  // the file cannot be loaded again.
  MusicModule* Clone();

  // Stops the channel at once (the fades are left as they are).
  void StopChannel();
  // Sets the channel volume from mVolume: trunc(mVolume x 100).
  void ApplyVolume();

  // The first song of that name, without regard to case; none when absent.
  const SongRecord* FindSong(const char* name) const;
  int32_t SongCount() const { return mSongs.Count(); }
  const SongRecord* Song(int32_t index) const;

 private:
  float FadeStepFor(float seconds) const;

 public:
  MusicManager* mManager;               // not owned
  uint32_t mHandle = 0;                 // the library's module handle; 0 = not loaded
  PointerList mSongs;                   // SongRecord, owned, in file order
  char mFileName[kFileNameSize] = {};   // the file loaded, for Clone
  float mVolume = 1.0f;                 // 0..1
  float mFadeStep = 0.0f;               // volume change per update
  bool mFadingOut = false;
  bool mFadingIn = false;
};
