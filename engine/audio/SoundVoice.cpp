#include "engine/audio/SoundVoice.h"

#include "engine/audio/SoundManager.h"
#include "platform/sound/SoundDevice.h"

SoundVoice::SoundVoice(SoundManager* manager, std::unique_ptr<plat::SoundBuffer> buffer)
    : mBuffer(std::move(buffer)), mManager(manager) {}

SoundVoice::~SoundVoice() {
  if (mBuffer) mBuffer->Stop();
}

// A re-triggered voice restarts its sound: without the rewind a busy voice
// would carry on from wherever it had got to, and a rapid series of hits
// would sound as fragments of the sound's tail.
void SoundVoice::Play(float volume) {
  if (!mManager->mEnabled) return;
  mBuffer->Stop();
  mBuffer->SetCurrentPosition(0);
  SetVolume(volume);
  mBuffer->Play(false);
}

void SoundVoice::PlayLooped(float volume) {
  if (!mManager->mEnabled) return;
  SetVolume(volume);
  mBuffer->Play(true);
}

void SoundVoice::SetVolume(float volume) {
  if (!mManager->mEnabled) return;
  mBuffer->SetVolume(SoundManager::HundredthsDbOf(volume * mManager->mMasterVolume));
}

void SoundVoice::Stop() { mBuffer->Stop(); }
