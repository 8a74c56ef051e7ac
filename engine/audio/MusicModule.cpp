/*
 * Joins one module handle of the music library to a list of named start positions inside that
 * module. Load must succeed before playback, because the channel calls all go through mHandle;
 * LoadJukebox or Clone then fills the list that PlaySong and FadeIn search by name. A fade is only
 * a flag and a step: FadeIn and FadeOut set them, and the periodic Update moves mVolume and passes
 * it to the channel as a whole percentage.
 */
#include "engine/audio/MusicModule.h"

#include "engine/audio/MusicManager.h"
#include "engine/report/DebugLog.h"
#include "engine/util/SameText.h"
#include "engine/util/XmlReader.h"
#include "platform/files/Files.h"
#include "platform/music/MusicPlayer.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Case-insensitive tag test of an element ("SONG", "song", ...).
// The song list's HEX text: hexadecimal as "%x" reads it; text that does not
// parse gives 0.
int32_t ParseHex(const char* text) {
  // The result packs order and row as SongRecord describes: "00050002" gives 0x00050002, which is
  // order 2, row 5.
  unsigned int value = 0;
  if (std::sscanf(text, "%x", &value) != 1) return 0;
  return static_cast<int32_t>(value);
}

}  // namespace

MusicModule::MusicModule(MusicManager* manager) : mManager(manager) {}

MusicModule::~MusicModule() {
  for (int i = 0; i < mSongs.Count(); ++i) delete static_cast<SongRecord*>(mSongs.At(i));
  mSongs.Clear();
  // A handle of 0 means that Load failed or was not called, so there is no module to free.
  if (mHandle != 0) (void)plat::MusicFreeModule(mHandle);
}

// ---------------------------------------------------------------------------

bool MusicModule::Load(const char* path) {
  // The name is stored before loading because Clone loads the same file again from mFileName;
  // snprintf cuts it to 259 characters and a terminator.
  std::snprintf(mFileName, sizeof mFileName, "%s", path);
  mHandle = plat::MusicLoad(mFileName, plat::kMusicLoopFlag);
  if (mHandle == 0) {
    const int32_t code = plat::MusicErrorCode();
    DebugPrint("Music Initialization Error: %s", MusicManager::LoadErrorText(code));
    // Which file, and the system's reason where the file itself failed.
    DebugPrint("Music %s not loaded: %s", mFileName,
               code == plat::kMusicErrorFileOpen ? plat::LastFileError().c_str()
                                                 : MusicManager::LoadErrorText(code));
    return false;
  }
  return true;
}

void MusicModule::LoadJukebox(const char* path) {
  XmlReader reader(path);
  while (std::unique_ptr<XmlElement> element = reader.NextElement()) {
    if (!element->TagIs("SONG")) continue;
    auto* song = new SongRecord;
    song->mName.Assign("");
    // The SONG element's content is parsed as a small document of its own, so NAME and HEX may
    // come in either order.
    XmlReader fields;
    fields.OpenText(element->mContent.Text());
    while (std::unique_ptr<XmlElement> field = fields.NextElement()) {
      if (field->TagIs("NAME")) {
        song->mName.Assign(field->mContent.Text());
      } else if (field->TagIs("HEX")) {
        song->mPosition = ParseHex(field->mContent.Text());
      }
    }
    // The record is added even when a field was absent; without HEX its position stays 0.
    // Duplicate names are kept too, and FindSong returns the earliest.
    mSongs.Add(song);
  }
}

const SongRecord* MusicModule::FindSong(const char* name) const {
  for (int i = 0; i < mSongs.Count(); ++i) {
    const auto* song = static_cast<const SongRecord*>(mSongs.At(i));
    if (SameText(song->mName.Text(), name != nullptr ? name : "")) return song;
  }
  return nullptr;
}

const SongRecord* MusicModule::Song(int32_t index) const {
  return static_cast<const SongRecord*>(mSongs.At(index));
}

// ---------------------------------------------------------------------------

void MusicModule::PlaySong(const char* name, bool looped) {
  const SongRecord* song = FindSong(name);
  if (song == nullptr) return;
  mVolume = 1.0f;
  (void)plat::MusicSetVolume(mHandle, 100);
  (void)plat::MusicPlay(mHandle, static_cast<uint32_t>(song->mPosition),
                        looped ? plat::MusicRepeat::ModuleDefault : plat::MusicRepeat::Once,
                        true);
}

float MusicModule::FadeStepFor(float seconds) const {
  // Example at 100 updates a second: 2 seconds give 100 / 200 x 0.01 = 0.005 per update, so 200
  // updates cover the range 0..1. With 0 seconds the step is infinite, and the clamps in Update
  // finish the fade at the next update.
  return static_cast<float>(mManager->UpdateRate()) / (seconds * 100.0f) * 0.01f;
}

void MusicModule::FadeIn(const char* name, float seconds, bool looped) {
  mFadingIn = true;
  mFadingOut = false;
  mFadeStep = FadeStepFor(seconds);
  PlaySong(name, looped);
  // PlaySong has just set full volume, so the volume must be zeroed after that call, not before
  // it.
  mVolume = 0.0f;
  (void)plat::MusicSetVolume(mHandle, 0);
}

void MusicModule::FadeOut(float seconds) {
  // The fade starts from the present mVolume, so from 0.5 it reaches silence in half of `seconds`.
  // Clearing the other flag keeps Update from raising and lowering at once.
  mFadingOut = true;
  mFadingIn = false;
  mFadeStep = FadeStepFor(seconds);
}

void MusicModule::Update() {
  if (mFadingIn) {
    mVolume += mFadeStep;
    if (mVolume >= 1.0f) {
      mVolume = 1.0f;
      mFadingIn = false;
    }
    ApplyVolume();
  }
  if (mFadingOut) {
    mVolume -= mFadeStep;
    if (mVolume <= 0.0f) {
      mVolume = 0.0f;
      mFadingOut = false;
      StopChannel();
    }
    ApplyVolume();
  }
}

MusicModule* MusicModule::Clone() {
  // The manager loads and owns the copy, which gets its own handle. The records are duplicated
  // because each module deletes its own; volume and fade state are not carried over.
  MusicModule* copy = mManager->LoadModule(mFileName);
  if (copy == nullptr) return nullptr;
  for (int i = 0; i < mSongs.Count(); ++i) {
    const auto* song = static_cast<const SongRecord*>(mSongs.At(i));
    auto* record = new SongRecord;
    record->mName.AssignString(song->mName);
    record->mPosition = song->mPosition;
    copy->mSongs.Add(record);
  }
  return copy;
}

void MusicModule::StopChannel() { (void)plat::MusicStopChannel(mHandle); }

void MusicModule::ApplyVolume() {
  (void)plat::MusicSetVolume(mHandle, static_cast<int32_t>(std::trunc(mVolume * 100.0f)));
}
