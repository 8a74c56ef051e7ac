/*
 * Starts the music output, owns the loaded modules and keeps the music volume in the settings
 * store between runs. The constructor opens the output, then reads the volume and applies it.
 * After that, LoadModule adds modules to the shared list and Update passes each update on to them.
 * The destructor saves the volume and deletes the modules before it shuts the output down. A
 * failed start is reported in a message box, but the object stays usable.
 */
#include "engine/audio/MusicManager.h"

#include "engine/audio/MusicModule.h"
#include "engine/report/DebugLog.h"
#include "engine/util/RegistrySettings.h"
#include "engine/util/String.h"
#include "platform/music/MusicPlayer.h"
#include "platform/window/MessageBox.h"

#include <cmath>

namespace {

constexpr const char* kVolumeValue = "Music Volume";
constexpr uint32_t kMixRate = 44100;
constexpr int32_t kDefaultOutput = 1;  // the first real output device
constexpr int32_t kNoOutput = 0;       // plays, silently
constexpr const char* kMysteryText = "Some other mystery problem!";

// Null when there is no host or the host has no store; both volume methods then return early.
RegistrySettings* Registry(const AudioHost* host) { return host != nullptr ? host->SettingsStore() : nullptr; }

}  // namespace

MusicManager::MusicManager(AudioHost* host) : mHost(host) {
  const plat::AudioOutputMode mode =
      host != nullptr ? host->AudioMode() : plat::AudioOutputMode::Unavailable;
  // The silent device is tried only if the real one fails. Either success sets mStarted, so the
  // destructor frees the silent output too.
  if (plat::MusicInit(kDefaultOutput, kMixRate, mode) || plat::MusicInit(kNoOutput, kMixRate, mode)) {
    mStarted = true;
  } else {
    // Read straight after the failed calls, so the code belongs to the second, silent attempt.
    const char* reason = InitErrorText(plat::MusicErrorCode());
    DebugPrint("Music Initialization Error: %s", reason);
    String text;
    text.Format("The BASS music interface could not initialize because:\n\n[%s]\n\n"
                "Music will not play during the game.",
                reason);
    plat::ShowMessageBox("Music Interface Error", text.Text());
  }
  (void)plat::MusicStart();
  // Must precede ApplyGlobalVolume, which computes from mVolume.
  LoadVolume();
  ApplyGlobalVolume(true);
}

MusicManager::~MusicManager() {
  SaveVolume();
  // The list holds plain pointers, so each module is deleted here and Clear then drops the
  // dangling entries.
  for (int i = 0; i < mModules.Count(); ++i) delete static_cast<MusicModule*>(mModules.At(i));
  mModules.Clear();
  (void)plat::MusicStop();
  if (mStarted) (void)plat::MusicFree();
}

MusicModule* MusicManager::LoadModule(const char* path) {
  auto* module = new MusicModule(this);
  if (!module->Load(path)) {
    delete module;
    return nullptr;
  }
  // Only a loaded module joins the list. The manager keeps ownership, so callers must not delete
  // the returned pointer.
  mModules.Add(module);
  return module;
}

void MusicManager::Update() {
  ListWalk<MusicModule> walk(mModules);
  for (; walk.Item() != nullptr; walk.Advance()) walk.Item()->Update();
}

// ---------------------------------------------------------------------------

void MusicManager::LoadVolume() {
  RegistrySettings* registry = Registry(mHost);
  if (registry == nullptr) return;
  registry->Open();
  mVolume = registry->GetFraction(kVolumeValue, 0.8f, 0.0f);
  registry->Close();
}

void MusicManager::SaveVolume() {
  RegistrySettings* registry = Registry(mHost);
  if (registry == nullptr) return;
  registry->Open();
  registry->WriteFraction(kVolumeValue, mVolume);
  registry->Close();
}

void MusicManager::ApplyGlobalVolume(bool audible) {
  // Fraction to whole percent, rounded down: 0.555 gives 55. Passing false mutes the output and
  // leaves mVolume unchanged.
  const int32_t volume = audible ? static_cast<int32_t>(std::trunc(mVolume * 100.0f)) : 0;
  (void)plat::MusicSetGlobalVolume(volume);
}

// Without a host, 100 matches the App's initial update rate.
int32_t MusicManager::UpdateRate() const { return mHost != nullptr ? mHost->UpdateRate() : 100; }

// ---------------------------------------------------------------------------

const char* MusicManager::InitErrorText(int32_t code) {
  switch (code) {
    case 1: return "There is insufficent memory.";
    case 3: return "There is no available device driver... the device may already be in use.";
    case 6: return "The specified format is not supported by the device.";
    case 14: return "BASS has already been initialized.";
    case 21: return "The device has no 3D support.";
    case 23: return "The device number specified is invalid.";
    default: return kMysteryText;
  }
}

const char* MusicManager::LoadErrorText(int32_t code) {
  // Separate from the start-up table because the same code can need other words, as 21 does.
  switch (code) {
    case 1: return "There is insufficent memory.";
    case 2: return "The file could not be opened.";
    case 6: return "The file's format is not recognised/supported.";
    case 8: return "BASS_Init has not been successfully called.";
    case 21: return "Couldn't initialize 3D support.";
    default: return kMysteryText;
  }
}
