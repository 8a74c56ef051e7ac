/*
 * Puts the race's machines into the level and turns the names of touched groups into calls on
 * them. The constructor loads the bridge template and judge models first, because placement hands
 * them to the objects it builds. CreatePlacedObject then fills the hammer, saw and bell pointers
 * and the judge and bridge lists, and OnTrigger reaches the machines through those same members.
 * At difficulty 0 the hammer and saw pointers stay null, so the triggers test before they call.
 */
#include "game/boards/ExpertRaceBoard.h"

#include "engine/audio/Sound.h"
#include "engine/audio/SoundManager.h"
#include "engine/audio/SoundVoice.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/Spot.h"
#include "engine/physics/GroupContact.h"
#include "engine/util/SameText.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"
#include "game/app/PlayerSlot.h"
#include "game/core/AddTimeOverlay.h"
#include "game/core/Ball.h"
#include "game/core/Bell.h"
#include "game/core/BonkHammer.h"
#include "game/core/BridgeSection.h"
#include "game/core/Fan.h"
#include "game/core/Judge.h"
#include "game/core/SawBlade.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr const char* kWorld = "levels\\level5";
constexpr int32_t kExtraTime = 500;            // hundredths
constexpr int32_t kExtraTimeFirstFrame = 100;  // the overlay starts this far into its schedule
constexpr int32_t kBellRest = 50;              // updates out of the bell's group before it rings again

// Case counts here, and the marker may stand anywhere in the name.
bool Contains(const char* name, const char* marker) { return std::strstr(name, marker) != nullptr; }

}  // namespace

ExpertRaceBoard::ExpertRaceBoard(GameApp* app) : Board(app) {
  mName = "Board (Expert)";
  mTitle.Assign("EXPERT RACE");
  const GameSession* session = app->mSession;
  // A missing session counts as not practising, so it still unlocks the race.
  if (app->mDifficulty != 0 && (session == nullptr || !session->mPractice)) {
    // Race 7 uses slot 3 of the unlock table.
    app->mRaceUnlocked[kRaceNumber - 4] = true;
  }
  mBridgeMesh = LoadMachineMesh("Levels\\Level5-Bridge");
  mBridgeCollision = LoadMachineCollision(*mBridgeMesh);
  for (std::unique_ptr<Mesh>& model : mJudgeMeshes) {
    model = std::make_unique<Mesh>(app->mGraphics);
    model->Load("meshes\\nibbetjudge");
  }
  mColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
  LoadRaceData("EXPERTRACE");
  mSongName.Assign("Fight!");
}

ExpertRaceBoard::~ExpertRaceBoard() = default;

void ExpertRaceBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  Board::LoadLevel();
  PlaceObjects();
}

void ExpertRaceBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  // A contact without a ball or group ends here and does not reach the base table either.
  if (ball == nullptr || contact.mGroup == nullptr) return;
  const char* name = contact.mGroup->mName.Text();
  const bool hunting = mGameApp->mDifficulty != 0;
  if (hunting && mHammer != nullptr) {
    if (SameText(name, "E:CALLHAMMER")) mHammer->Call();
    if (SameText(name, "E:HAMMERCHASE")) mHammer->Chase();
  }
  if (hunting) {
    if (SameText(name, "E:ALERTSAW1") && mSaw1 != nullptr) mSaw1->Alert();
    if (SameText(name, "E:ALERTSAW2") && mSaw2 != nullptr) mSaw2->Alert();
    if (SameText(name, "E:ACTIVATESAW1") && mSaw1 != nullptr) mSaw1->Activate();
    if (SameText(name, "E:ACTIVATESAW2") && mSaw2 != nullptr) mSaw2->Activate();
  }
  if (SameText(name, "E:ALERTJUDGES")) {
    for (int i = 0; i < mJudges.Count(); ++i) static_cast<Judge*>(mJudges.At(i))->Alert();
  }
  if (HasPrefix(name, "E:SCORE")) {
    // "E:SCORE8" gives 8; a name with no digits after the prefix gives 0.
    const int32_t score = std::atoi(name + std::strlen("E:SCORE"));
    for (int i = 0; i < mJudges.Count(); ++i) static_cast<Judge*>(mJudges.At(i))->ShowScore(score);
  }
  // "E:JUMP" is the base table's jump, whose cooldown keeps it to one.
  if (HasPrefix(name, "E:BELL")) {
    // A ball reports the group on every update it touches it; one touch
    // rings the bell (and pays) once.
    int32_t& rest = ball->mTriggerTimers[kBellTimer];
    const bool fresh = rest < 1;
    // The rest is refilled on stale touches too, after fresh has been read. At 0 the bell rings
    // and the timer becomes 50; a touch with 49 left stays silent and sets 50 again.
    rest = kBellRest;
    if (fresh) {
      Sound* ring = mGameApp->GetSound(GameSound::Bell);
      SoundVoice* voice = ring != nullptr ? ring->NextVoice() : nullptr;
      // Disabled sound skips just the voice; the bell's motion and the extra time still follow.
      if (voice != nullptr && mGameApp->mSound != nullptr && mGameApp->mSound->mEnabled) {
        voice->Play(1.0f);
      }
      if (mBell != nullptr) mBell->Ring();
      GiveExtraTime(*this, ball->Player(), kExtraTime, kExtraTimeFirstFrame);
    }
  }
  Board::OnTrigger(ball, contact);
}

void ExpertRaceBoard::CreatePlacedObject(const char* name, MeshWorld*& render,
                                         MeshCollision*& collision, Spot& spot) {
  // Cleared first, so an early return or an unknown name leaves nothing to draw or collide with.
  render = nullptr;
  collision = nullptr;
  const Vec3& at = spot.mPosition;
  const bool hunting = mGameApp->mDifficulty != 0;
  if (HasPrefix(name, "BONK")) {
    if (!hunting) return;
    mHammer = new BonkHammer(this, at);
    ActivateMachine(mHammer);
    render = mHammer;
    collision = mHammer->mCollision;
  } else if (HasPrefix(name, "FAN")) {
    if (!hunting) return;
    auto* fan = new Fan(this, at.x, at.y, at.z, spot.mRotation[1]);
    ActivateMachine(fan);
    fan->mSlow = Contains(name, "SLOW");
    fan->mSuper = Contains(name, "SUPER");
    // "SUPER" contains the letters "UP", so a SUPER fan is started here as well.
    if (Contains(name, "UP")) fan->Start(true);
    render = fan;
  } else if (HasPrefix(name, "SAWBLADE")) {
    if (!hunting) return;
    auto* saw = new SawBlade(this, at.x, at.y, at.z);
    ActivateMachine(saw);
    if (Contains(name, "1")) {
      mSaw1 = saw;
      saw->SetBreakSpot(1);
      // The saw gets the address of the board's list, not its present contents, so bridge sections
      // placed after the saw are still found.
      saw->mBridges = &mBridgeList1;
    }
    if (Contains(name, "2")) {
      mSaw2 = saw;
      saw->SetBreakSpot(2);
      saw->mBridges = &mBridgeList2;
    }
    render = saw;
  } else if (HasPrefix(name, "BRIDGE")) {
    auto* section = new BridgeSection(this, at.x, at.y, at.z, spot.mRotation[1], mBridgeMesh);
    // The digit pairs a section with the saw of the same number.
    if (Contains(name, "1")) mBridgeList1.Add(section);
    if (Contains(name, "2")) mBridgeList2.Add(section);
    if (Contains(name, "NEG")) section->mDirection = -1.0f;
    render = section;
    collision = section->mCollision;
  } else if (HasPrefix(name, "JUDGE")) {
    auto* judge = new Judge(this, at.x, at.y, at.z);
    // The count is read before the judge is added: the first judge takes model 0, and the fourth
    // takes 3 % 3 = 0 again.
    judge->mModel = mJudgeMeshes[mJudges.Count() % kJudgeModels].get();
    mJudges.Add(judge);
    render = judge;
  } else if (HasPrefix(name, "BELL")) {
    mBell = new Bell(this, at.x, at.y, at.z);
    ActivateMachine(mBell);
    render = mBell;
  }
}
