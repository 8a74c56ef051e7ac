/*
 * Sets up an arena whose launch pads move a ball to one spot and throw it upwards. LoadLevel
 * builds the world, and OnTrigger later searches that world for the launch spot on each pad
 * contact. The throw works by writing the ball's position, velocity and timers directly, after
 * which the contact goes on to RumbleBoard.
 */
#include "game/boards/MasterArenaBoard.h"

#include "engine/audio/Sound.h"
#include "engine/audio/SoundManager.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/physics/GroupContact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/util/SameText.h"
#include "game/app/GameApp.h"
#include "game/core/Ball.h"

#include <memory>

namespace {

constexpr const char* kWorld = "levels\\arena-Master";
constexpr float kLaunchSpeed = 25.0f;    // straight up, units per update
constexpr int32_t kLaunchTrail = 25;     // updates of trail
constexpr int32_t kLaunchNoControl = 20; // updates without control

}  // namespace

MasterArenaBoard::MasterArenaBoard(GameApp* app) : RumbleBoard(app) {
  mName = "RumbleBoard (Warmup Arena)";
  mSongName.Assign("Master Theme");
  mTitle.Assign("MASTER ARENA");
  mLastRace = false;
  mColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
}

MasterArenaBoard::~MasterArenaBoard() = default;

void MasterArenaBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  RumbleBoard::LoadLevel();
  PlaceObjects();
}

// Every pad throws from the one launch point (the origin when the world
// has none), whichever pad was touched.
void MasterArenaBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  if (ball != nullptr && contact.mGroup != nullptr && mWorld != nullptr &&
      HasPrefix(contact.mGroup->mName.Text(), "E:LAUNCH")) {
    const Vec3 point = mWorld->FindSpot("LAUNCHPOINT");
    ball->mPosition = point;
    // The old velocity is replaced, not added to, so a fast ball and a resting one leave alike.
    ball->mBody->mVelocity = Vec3(0.0f, kLaunchSpeed, 0.0f);
    ball->mTrailTimer = kLaunchTrail;
    ball->mNoControlTimer = kLaunchNoControl;
    if (Sound* boom = mGameApp->GetSound(GameSound::Explode)) {
      // Loudness is measured at the launch point, not at the pad; without a sound manager it is 0.
      const float volume =
          mGameApp->mSound != nullptr ? mGameApp->mSound->VolumeAt(point.x, point.y, point.z) : 0.0f;
      boom->Play(volume);
    }
  }
  // Contacts with no ball or group skip the launch but are still passed on.
  RumbleBoard::OnTrigger(ball, contact);
}
