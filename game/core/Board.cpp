/*
 * Runs one race or arena fight: it loads the level, places balls and objects at the level's named
 * spots, steps the play, answers trigger contacts and draws the views. Update sets the order of a
 * step: overlays first, then countdown and clocks, balls, camera, finish and player input, so a
 * push from input acts on the balls in the next step. Contacts arrive through OnTrigger, where a
 * goal starts a small state machine in the player's slot that CheckFinish carries on to the fade
 * and LeaveRace. Player slots, shared textures and fonts belong to the app and outlast the board,
 * so the code resets what it changes in them. Balls are freed through DeleteBall, which clears the
 * pointers others keep to them.
 */
#include "game/core/Board.h"

#include "engine/audio/MusicModule.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/WavingFlag.h"
#include "engine/gui/GadgetManager.h"
#include "engine/input/PlayerController.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/MeshWorldShared.h"
#include "engine/mesh/Spot.h"
#include "engine/physics/GroupContact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/util/Format.h"
#include "engine/util/Matrix.h"
#include "engine/util/Random.h"
#include "engine/util/SameText.h"
#include "engine/util/XmlReader.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"
#include "game/app/HighScoreEntryGadget.h"
#include "game/app/PlayerSlot.h"
#include "game/app/PracticePauseMenu.h"
#include "game/app/RumblePauseMenu.h"
#include "game/app/SingleRacePauseMenu.h"
#include "game/app/TourneyPauseMenu.h"
#include "game/app/TourneyWinScreen.h"
#include "game/core/AddTimeOverlay.h"
#include "game/core/BadBall.h"
#include "game/core/Ball.h"
#include "game/core/BallHolder.h"
#include "game/core/GhostRecord.h"
#include "game/core/Mousetrap.h"
#include "game/core/OutOfTimeOverlay.h"
#include "game/core/Overlay.h"
#include "game/core/PartyWinnerBanner.h"
#include "game/core/PopUpSign.h"
#include "game/core/RaceCompleteOverlay.h"
#include "game/core/RaceData.h"
#include "game/core/RaceScore.h"
#include "game/core/SecretMarker.h"
#include "game/core/TimeTrialResultOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kDegrees = kPi / 180.0f;
constexpr int32_t kKeyEscape = 27;
constexpr int32_t kPauseFirstSlot = 2;    // the action keys and the joysticks' buttons
constexpr float kNearAttenuation = 500.0f;
constexpr float kFarAttenuation = 1500.0f;
constexpr float kCountdownStepPerTick = 0.01f;  // three ticks per update
constexpr float kWhistleProgress = 2.0f;
constexpr int32_t kFinishWait = 150;
constexpr float kFadeStepRace = 0.025f;
constexpr float kFadeStepPractice = 0.035f;
constexpr float kControlStrength = 0.12f;
constexpr float kMouseBaseStrength = 0.1f;
constexpr float kMouseSensitivityStrength = 0.16f;
constexpr float kStickScale = 10.0f;      // every controller but the mouse
constexpr int32_t kAnyButton = -1;
constexpr float kLocusNear = 50.0f;       // the camera's offset from the locus begins to shrink here
constexpr float kLocusFar = 700.0f;
// Must stay kLocusFar minus kLocusNear, so that the sine in FollowBall reaches 90 degrees just at
// the far distance.
constexpr float kLocusSpan = 650.0f;
constexpr int32_t kShakeReach = 50;
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kBlack(0.0f, 0.0f, 0.0f, 1.0f);

// The name without its two-character "N:" or "E:" prefix, compared whole.
bool IsFromThird(const char* name, const char* word) {
  // The length test keeps name + 2 inside the string for names shorter than a prefix.
  return std::strlen(name) >= 2 && SameText(name + 2, word);
}

// The XML elements of a name's parameters, read in order: fn(tag, value).
template <class Fn>
void ForEachParameter(const char* name, Fn&& fn) {
  XmlReader reader;
  reader.OpenText(name);
  // Each element is freed before the next is read, so fn must copy a tag or value it wants to
  // keep.
  while (std::unique_ptr<XmlElement> element = reader.NextElement()) {
    fn(element->mTag.Text(), element->mContent.Text());
  }
}


void PlaySound(GameApp* app, GameSound which, float volume) {
  if (app == nullptr) return;
  if (Sound* sound = app->GetSound(which)) sound->Play(volume);
}

float VolumeAt(GameApp* app, const Vec3& p) {
  return app != nullptr && app->mSound != nullptr ? app->mSound->VolumeAt(p.x, p.y, p.z) : 0.0f;
}

void ShowImage(Texture* working, Texture* image) {
  if (working != nullptr && image != nullptr) working->UseImageOf(*image);
}

template <class T>
void DeleteAllOf(PointerList& list) {
  while (list.Count() > 0) {
    T* item = static_cast<T*>(list.At(list.Count() - 1));
    // The item leaves the list before it is deleted, so the list holds no dead pointer while the
    // destructor runs.
    list.Remove(item);
    delete item;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and destruction

Board::Board(GameApp* app) : Gadget(app), mGameApp(app) {
  mName = "Board";
  mX = 0.0f;
  mY = 0.0f;
  mW = 800.0f;
  mH = 600.0f;
  const GameSession* session = Session();
  // Practice counts as racing from the start, which skips the whole countdown in UpdateRace.
  mRacing = session != nullptr && session->mPractice;
  mPlayerColors[0] = Color(1.0f, 1.0f, 1.0f, 1.0f);
  mPlayerColors[1] = Color(0.0f, 0.5f, 1.0f, 1.0f);
  mPlayerColors[2] = Color(1.0f, 0.25f, 0.25f, 1.0f);
  mPlayerColors[3] = Color(1.0f, 1.0f, 0.0f, 1.0f);
  if (mGameApp->mSound != nullptr) {
    mGameApp->mSound->mNearDistance = kNearAttenuation;
    mGameApp->mSound->mFarDistance = kFarAttenuation;
  }
  // Broken balls add up over the races of a tournament, so they are cleared at its first race, and
  // for any single race.
  const bool clearBroken = IsSingleRace() || RaceNumber() == 1;
  for (PlayerSlot& slot : mGameApp->mPlayerSlots) {
    slot.mFinished = false;
    slot.mWon = false;
    slot.mHits = 0;
    if (clearBroken) slot.mBrokenBalls = 0;
    // A slot that is off has its results cleared above but joins neither mPlayers nor the count.
    if (slot.mOff) continue;
    mPlayers.Add(&slot);
    slot.mFinishState = 0;
    ++mPlayerCount;
  }
  // The ghost joins neither mBalls nor mExtraBalls, so StepBalls does not move it and it casts no
  // shadow. DrawBalls sets it from the recorded run instead, and DeleteBall frees it through
  // mGhostBall.
  if (IsTimeTrial() && mGameApp->mBestGhost != nullptr) {
    mGameApp->mBestGhost->mReplayCursor = 0;
    auto ghost = std::make_unique<Ball>(this);
    ghost->Setup();
    ghost->SetColor(1.0f, 1.0f, 0.0f, 0.35f);
    ghost->mPlayer = -1;
    ghost->mWorldColliderFactor = 0.5f;
    ghost->mBallColliderFactor = 0.1f;
    ghost->mRadius = 26.0f;
    ghost->mPushStrength = 0.8f;
    ghost->mSpeedLimit = 999.0f;
    mGhostBall = ghost.release();
  }
}

Board::~Board() {
  // The balls and placed objects go while the level and its collision still exist, because
  // DeleteLevelObjects detaches from both.
  DeleteLevelObjects();
  DeleteAllOf<Overlay>(mOverlays);
  mEffects.DeleteAll();
  mCollision.reset();
  mWorld.reset();
  // The graphics object keeps a bare pointer to the camera, so it is cleared before the camera is
  // freed, but left alone if another camera has been set since.
  if (mGameApp->mGraphics != nullptr && mGameApp->mGraphics->mCamera == mCamera.get()) {
    mGameApp->mGraphics->mCamera = nullptr;
  }
  mCamera.reset();
  GameSession* session = Session();
  // The session is cleared just when it still points here, so a board that has already taken over
  // keeps its place.
  if (session != nullptr && session->mBoard == this) session->mBoard = nullptr;
}

void Board::DeleteLevelObjects() {
  // Balls first, while every holder that may keep one is still there to be
  // told; then the attached collisions leave the level before anything they
  // belong to is deleted.
  DeleteBall(mGhostBall);
  while (mBalls.Count() > 0) DeleteBall(static_cast<Ball*>(mBalls.At(mBalls.Count() - 1)));
  while (mExtraBalls.Count() > 0) {
    DeleteBall(static_cast<Ball*>(mExtraBalls.At(mExtraBalls.Count() - 1)));
  }
  for (int i = 0; i < mEntityCollisions.Count(); ++i) {
    if (mCollision != nullptr) mCollision->Detach(static_cast<MeshCollision*>(mEntityCollisions.At(i)));
  }
  DeleteAllOf<MeshCollision>(mEntityCollisions);
  // The level's list holds the same pointers as mOwnedObjects, so it is emptied before those
  // objects are deleted.
  if (mWorld != nullptr) mWorld->Level()->mAttached.Clear();
  // These two lists own nothing. The machines and traps in them are freed through mOwnedObjects
  // below.
  mActiveMachines.Clear();
  mMousetraps.Clear();
  DeleteAllOf<MeshWorld>(mOwnedObjects);
}

void Board::OnAdded(GadgetManager* manager) {
  Gadget::OnAdded(manager);
  SetFocus(true);
}

// ---------------------------------------------------------------------------
// Modes

GameSession* Board::Session() const { return mGameApp != nullptr ? mGameApp->mSession : nullptr; }

bool Board::IsPractice() const {
  const GameSession* session = Session();
  return session != nullptr && session->mPractice;
}

bool Board::IsSingleRace() const {
  const GameSession* session = Session();
  return session != nullptr && session->mSingleRace;
}

bool Board::IsTimeTrial() const { return IsSingleRace() && !mGameApp->mParty; }

bool Board::IsPartyRace() const { return IsSingleRace() && mGameApp->mParty && !mGameApp->mArena; }

// Needs no session, and does not rule out IsSingleRace, so code that must tell the two apart has
// to test for the arena first.
bool Board::IsArenaFight() const { return mGameApp->mArena; }

int32_t Board::RaceNumber() const {
  const GameSession* session = Session();
  // Without a session the number is 0, which the range checks in LoadRaceData, UnlockArena and
  // ShowArenaLock turn away.
  return session != nullptr ? session->mRaceNumber : 0;
}

// ---------------------------------------------------------------------------
// Level start

void Board::LoadLevel() {
  Graphics* graphics = mGameApp->mGraphics;
  mCamera = std::make_unique<Camera>();
  mCamera->SetTarget(0.0f, -50.0f, 0.0f);
  // Gives the camera a valid place before there is a ball to follow. FollowBall replaces both the
  // target and the offset.
  mCamera->MoveAlong(Vec3(0.0f, 0.0f, -1.0f), mCameraDistance);
  if (graphics != nullptr) graphics->SetCamera(mCamera.get());

  mCameraLocus = nullptr;
  if (mWorld != nullptr) {
    mWorld->BuildAfterText();
    const MeshWorldShared* level = mWorld->Level();
    if (graphics != nullptr) {
      graphics->SetFogColor(level->mFogColor.r, level->mFogColor.g, level->mFogColor.b);
      const Color ambient(level->mAmbientColor.r, level->mAmbientColor.g, level->mAmbientColor.b, 1.0f);
      graphics->mAmbient = ambient.ToArgb();
      if (plat::RenderDevice* device = graphics->Device()) {
        device->SetRenderState(plat::kRsAmbient, graphics->mAmbient);
        graphics->CountStateChange();
      }
    }
    mWorld->ApplyLights();
    // The path that holds the camera back serves one follower, so a party game goes without it.
    // With no path, FollowBall aims straight at the ball.
    if (!mGameApp->mParty) mCameraLocus = mWorld->FindPath("CAMERALOCUS");
  }
  mLocusTrackers[0].SetPath(mCameraLocus);

  mDefaultCursor = mGameApp->mBlankCursor;

  const bool mirrored = graphics != nullptr ? graphics->mMirror : mGameApp->mMirror;
  // The goal textures are shared by all boards and ReachGoal switches them to the lit picture, so
  // each level start has to put the unlit one back.
  ShowImage(mGameApp->mGoal, mirrored ? mGameApp->mGoalMirrored : mGameApp->mGoalNormal);
  ShowImage(mGameApp->mGoalRound, mirrored ? mGameApp->mGoalRoundMirrored : mGameApp->mGoalRoundNormal);
  ShowArenaLock();

  if (graphics != nullptr) {
    // The fog ends exactly at the far plane, so distant parts have faded out before they are
    // clipped. A view distance of 0 gives fog from 1000 to 1900, and 1 gives 2000 to 4100.
    const float g = graphics->mViewDistance;
    graphics->SetFogEnabled(true);
    graphics->SetProjection(20.0f, g * 2200.0f + 1900.0f);
    graphics->SetFog(g * 1000.0f + 1000.0f, g * 2200.0f + 1900.0f);
  }
  for (PathTracker& tracker : mLocusTrackers) tracker.Restart();

  if (MusicModule* music = mGameApp->mRaceMusic) {
    if (IsPractice()) {
      // Practice has no countdown to play an introduction over, so it asks for the song's version
      // without one.
      const String song(Format("%s - No Intro", mSongName.Text()));
      music->FadeIn(song.Text(), 4.0f, true);
    } else {
      music->FadeIn(mSongName.Text(), 2.0f, true);
    }
  }
}

void Board::LoadRaceData(const char* key) {
  RaceData data;
  // The board's present medal times go in first and everything is copied back below, so the data
  // starts from them and not from its own defaults.
  data.mGoldTime = mGoldTime;
  data.mSilverTime = mSilverTime;
  data.mBronzeTime = mBronzeTime;
  data.LoadRaceData(key);
  const int32_t race = RaceNumber();
  // Stands in for the medals when the race number lies outside the table. The table counts from 0,
  // so race 5 reads row 4.
  static const uint8_t kNoMedals[kMedalKindCount] = {};
  const uint8_t* medals =
      race >= 1 && race <= GameApp::kBestTimeCount ? mGameApp->mMedals[race - 1] : kNoMedals;
  data.ChooseTargetTime(medals);
  mTimeLimit = data.mTimeLimit;
  mPar = data.mPar;
  mWeaselTime = data.mWeaselTime;
  mGoldTime = data.mGoldTime;
  mSilverTime = data.mSilverTime;
  mBronzeTime = data.mBronzeTime;
  mTargetTime = data.mTargetTime;
}

// ---------------------------------------------------------------------------
// The update order

void Board::Update() {
  ++mFrame;
  const PlayerSlot* first = mPlayers.Count() > 0 ? static_cast<PlayerSlot*>(mPlayers.At(0)) : nullptr;
  // In states 3 and 4 the result is being shown, and a button pressed then must not open the pause
  // menu as well.
  const bool choosingEnd = first != nullptr && (first->mFinishState == 3 || first->mFinishState == 4);
  if (!choosingEnd && !mNoPause && mGameApp->AnyButtonPressed(kPauseFirstSlot)) OpenPauseMenu(true);
  if (mFirstUpdate) {
    for (int i = 0; i < mBalls.Count(); ++i) {
      auto* ball = static_cast<Ball*>(mBalls.At(i));
      // Gives the camera smoothing of each ball its first point, so the path search just below has
      // a place to start from.
      ball->SmoothCameraPoint(ball->mPosition.x, ball->mPosition.y, ball->mPosition.z);
    }
    mFirstUpdate = false;
  }
  if (mPlayerCount == 1 && mCameraLocus != nullptr && first != nullptr && first->mBall != nullptr) {
    const Vec3& p = first->mBall->mSmoothedPoint;
    // Looks up the path point nearest to the smoothed camera point of the step before. FollowBall
    // then reads that point for the whole step.
    mLocusTrackers[0].FindNearest(p.x, p.y, p.z);
  }
  mFastBlinker.Update();
  mSlowBlinker.Update();
  // The title slides 10 units per update down to 0 and waits there. Once the race runs it goes on
  // to -800, which takes 80 updates and is the value at which DrawHud stops drawing it.
  mBannerOffset = mRacing ? std::max(mBannerOffset - 10, -800) : std::max(mBannerOffset - 10, 0);
  for (ListWalk<Overlay> walk(mOverlays); Overlay* overlay = walk.Item(); walk.Advance()) {
    overlay->Update();
    if (overlay->mFinished) {
      // An overlay ends its life by setting mFinished. It is taken off the list first, while the
      // walk is still on it.
      mOverlays.Remove(overlay);
      delete overlay;
    }
  }
  // A lone player whose ball froze (out of time) holds the race here. An
  // arena fight freezes every ball when it is decided and must still reach
  // its end, so it never stops here.
  if (!IsArenaFight() && mPlayerCount == 1 && first != nullptr && first->mBall != nullptr &&
      first->mBall->mFrozen) {
    return;
  }
  // UpdateRace takes its share off mFade before CheckFinish adds to it. The fade arithmetic in
  // CheckFinish relies on both running in the same step.
  UpdateRace();
  UpdateBalls();
  UpdateCamera();
  CheckFinish();
  for (ListWalk<PlayerSlot> walk(mPlayers); PlayerSlot* player = walk.Item(); walk.Advance()) {
    ControlPlayer(player);
  }
  mEffects.UpdateAll();
}

void Board::UpdateRace() {
  if (mFlag != nullptr) mFlag->mPhase += 5.0f;
  for (ListWalk<MeshWorld> walk(mActiveMachines); MeshWorld* machine = walk.Item(); walk.Advance()) {
    // A machine that returns false just stops being updated. It stays in the level, still owned by
    // mOwnedObjects.
    if (!machine->Update()) mActiveMachines.Remove(machine);
  }
  mFade = std::max(mFade - 0.02f, 0.0f);
  if (mFrame == kRaceTimeFrame) {
    for (int i = 0; i < mPlayers.Count(); ++i) {
      auto* player = static_cast<PlayerSlot*>(mPlayers.At(i));
      if (player->mTimeToAdd != 0) mOverlays.Add(new AddTimeOverlay(this, player, "RACE TIME:"));
    }
  }
  // The countdown stands still while mBlockingCount is above zero, so whatever blocks can finish
  // first.
  if (!mRacing && mBlockingCount == 0 && mFrame > kRaceTimeFrame) {
    for (int tick = 0; tick < 3 && !mRacing; ++tick) {
      mCountdownProgress += kCountdownStepPerTick;
      // The whistle comes when the last step reaches 2.0, the point from which DrawHud shakes the
      // picture. The flag keeps it from sounding again on the ticks that follow.
      if (mCountdownStep == 2 && mCountdownProgress >= kWhistleProgress && mWhistlePending) {
        PlaySound(mGameApp, GameSound::Whistle, 1.0f);
        mWhistlePending = false;
      }
      // At 0.03 per update the first two steps last about 100 updates each and the last one about
      // 167. The loop condition ends the ticks as soon as mRacing is set.
      const float threshold = mCountdownStep == 2 ? 5.0f : 3.0f;
      if (mCountdownProgress > threshold) {
        mCountdownProgress = 0.0f;
        if (++mCountdownStep > 2) mRacing = true;
      }
    }
  }
  if (!mRacing) return;
  // Practice and single races measure the time used, so their clocks rise and nobody can run out.
  // In the other races the clock falls from the time given.
  const bool countUp = IsPractice() || IsSingleRace();
  for (int i = 0; i < mPlayers.Count(); ++i) {
    auto* player = static_cast<PlayerSlot*>(mPlayers.At(i));
    if (player->mFinished) continue;
    if (countUp) {
      ++player->mTimePool;
      continue;
    }
    --player->mTimePool;
    // A clock below zero is not yet the end while time is still waiting to be added to it.
    if (player->mTimePool < 0 && player->mTimeToAdd <= 0) PlayerOutOfTime(player);
  }
}

// Ends the play for one player whose clock ran out. The slot's mFinishState stays 0, so
// CheckFinish does not count the player as done, and the race does not fade out by that way. For a
// lone player the frozen ball makes Update return early from the next step on, while overlays
// still run.
void Board::PlayerOutOfTime(PlayerSlot* player) {
  player->mTimePool = 0;
  player->mFinished = true;
  if (player->mBall != nullptr) player->mBall->mFrozen = true;
  if (mGameApp->mSound != nullptr) mGameApp->mSound->StopAll();
  mNoPause = true;
  mOverlays.Add(new OutOfTimeOverlay(player, this));
  if (MusicModule* music = mGameApp->mRaceMusic) {
    music->StopChannel();
    music->PlaySong("Game Over", false);
  }
}

void Board::UpdateBalls() {
  StepBalls(mBalls, IsArenaFight());
  StepBalls(mExtraBalls, false);
  if (!IsTimeTrial() || mGameApp->mGhostRun == nullptr) return;
  const PlayerSlot* first = mPlayers.Count() > 0 ? static_cast<PlayerSlot*>(mPlayers.At(0)) : nullptr;
  // Recorded after the balls have moved, one frame per update. The replay cursor moves on at the
  // same rate, so both runs stay in step, the countdown included.
  if (first != nullptr && first->mBall != nullptr) mGameApp->mGhostRun->RecordFrame(*first->mBall);
  if (mGameApp->mBestGhost != nullptr) mGameApp->mBestGhost->AdvanceCursor();
}

// Every player's ball comes back (none is ever given up); so does every
// ball of an arena fight. Any other broken ball goes.
void Board::StepBalls(PointerList& balls, bool arenaRespawn) {
  for (ListWalk<Ball> walk(balls); Ball* ball = walk.Item(); walk.Advance()) {
    FollowBall(ball, true);
    // FollowBall runs first and, on a camera path, also moves the ball's smoothed camera point on
    // by one step.
    ball->Update();
    if (!ball->mBroken) continue;
    if (ball->mPlayer >= 0 || arenaRespawn) {
      ball->Respawn();
    } else {
      // The ball leaves the list being walked here, so ListWalk has to bear the loss of its
      // current item.
      DeleteBall(ball);
    }
  }
}

// ---------------------------------------------------------------------------
// Input

void Board::ControlPlayer(PlayerSlot* player) {
  // A finished or blocked player gets no push at all, though the ball itself goes on moving in
  // UpdateBalls.
  if (!mRacing || player == nullptr || player->mFinished || player->mControlBlocked) return;
  Ball* ball = player->mBall;
  Graphics* graphics = mGameApp->mGraphics;
  if (ball == nullptr) return;
  if (IsArenaFight()) {
    // An arena has one fixed view for everybody, so directions are picked through the board's own
    // camera and not through one behind the ball.
    if (graphics != nullptr) graphics->SetCamera(mCamera.get());
  } else {
    // The camera path is left out here, so the direction is taken from a view aimed at the ball
    // itself and not from the held-back camera.
    FollowBall(ball, false);
  }
  if (graphics != nullptr) {
    // Picking works in the world transform's space, which is centred on
    // the ball: the plane goes through its origin, so in the world it is
    // the rolling plane through the ball (y = ball y, x = ball x or
    // z = ball z), however high or far out the ball is.
    Matrix at;
    at.Translate(ball->mPosition.x, ball->mPosition.y, ball->mPosition.z);
    graphics->SetWorldMatrix(&at);
    switch (ball->mGravityAxis) {
      // Axis 1 rolls on the plane x = 0, axis 2 on z = 0, and the default on y = 0, each given by
      // three of its points.
      case 1: graphics->SetPickPlane(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 1)); break;
      case 2: graphics->SetPickPlane(Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 1, 0)); break;
      default: graphics->SetPickPlane(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(1, 0, 1)); break;
    }
  }
  Vec3 v;
  GetControlVector(v, player->mPlayerNumber);
  if (ball->mGravityAxis == 2) {
    // The direction picked on the z plane is turned round before it is used. An axis other than 0,
    // 1 or 2 gives no push.
    v = Vec3(-v.x, -v.y, -v.z);
  } else if (ball->mGravityAxis != 0 && ball->mGravityAxis != 1) {
    return;
  }
  ball->Push(v, ball->mPushStrength);
  // The first real input after the fade-in lets a waiting ball go, and clears the speed it had so
  // that it sets off from rest.
  if ((v.x != 0.0f || v.y != 0.0f || v.z != 0.0f) && ball->mAwaitingInput && !ball->mFadingIn) {
    ball->mAwaitingInput = false;
    ball->mBody->mVelocity = Vec3();
  }
}

// The longest direction of the searched controllers wins, measured after
// every controller but the mouse is scaled by 10 (so a twitch of the mouse
// never outweighs a held key). It becomes a world direction through the
// picking plane under the screen's centre.
void Board::GetControlVector(Vec3& out, int32_t playerIndex) {
  out = Vec3();
  int32_t firstSlot = 0;
  int32_t lastSlot = kControllerSlotCount - 1;
  if (mGameApp->mParty) {
    const int32_t choice = playerIndex >= 0 && playerIndex < kPlayerCount
                               ? mGameApp->mControllerChoice[playerIndex]
                               : kChoiceOff;
    // A party player steers with the one chosen controller. A choice outside the slots leaves the
    // direction at zero.
    if (choice < 0 || choice >= kControllerSlotCount) return;
    firstSlot = lastSlot = choice;
  }
  float bestX = 0.0f;
  float bestY = 0.0f;
  float bestLength = 0.0f;
  bool mouseWon = false;
  for (int32_t slot = firstSlot; slot <= lastSlot; ++slot) {
    PlayerController* controller = mGameApp->mControllers[slot];
    if (controller == nullptr) continue;
    float x = 0.0f;
    float y = 0.0f;
    controller->GetDirection(x, y);
    const bool mouse = controller->mKind == ControllerKind::Mouse;
    if (!mouse) {
      x *= kStickScale;
      y *= kStickScale;
    }
    const float length = std::sqrt(x * x + y * y);
    // The strict comparison means that the lowest slot wins a tie and that a resting controller
    // cannot win.
    if (length > bestLength) {
      bestLength = length;
      bestX = x;
      bestY = y;
      mouseWon = mouse;
    }
  }
  Graphics* graphics = mGameApp->mGraphics;
  if (graphics == nullptr || bestLength == 0.0f) return;
  const float cx = static_cast<float>(graphics->mViewportX) + graphics->mViewportWidth / 2.0f;
  const float cy = static_cast<float>(graphics->mViewportY) + graphics->mViewportHeight / 2.0f;
  Vec3 p0;
  Vec3 p1;
  // Without a point under the screen's centre there is no base to measure from, so the direction
  // stays zero.
  if (!graphics->PickOnPlane(cx, cy, &p0)) return;
  if (!graphics->PickOnPlane(cx + bestX, cy + bestY, &p1)) p1 = p0;
  Vec3 v;
  Vec3Subtract(v, p1, p0);
  Vec3Normalize(v);
  // The direction was brought to unit length, so how far a stick is pushed decides which
  // controller wins but not how strong the push is. A mouse sensitivity of 0.5 gives 0.1 + 0.16 *
  // 0.5 = 0.18, against a fixed 0.12 for the others.
  const float strength =
      mouseWon ? kMouseBaseStrength + kMouseSensitivityStrength * mGameApp->mMouseSensitivity
               : kControlStrength;
  Vec3Scale(out, v, strength);
}

// ---------------------------------------------------------------------------
// The finish

void Board::UpdateFinish(PlayerSlot* player) {
  switch (player->mFinishState) {
    case 1:
      player->mFinishCounter = kFinishWait;
      player->mFinishState = 2;
      break;
    case 2:
      if (--player->mFinishCounter <= 0) player->mFinishState = 3;
      break;
    case 3:
      player->mFinishState = 4;
      if (IsPartyRace()) {
        // Marking both slots as finished stops the other player's clock and steering as soon as
        // the result is shown.
        mGameApp->mPlayerSlots[0].mFinished = true;
        mGameApp->mPlayerSlots[1].mFinished = true;
        if (player->mWon) {
          mOverlays.Add(new PartyWinnerBanner(this, player));
          if (player->mPlayerNumber >= 0 && player->mPlayerNumber < kPlayerCount) {
            mGameApp->mPartyScore[player->mPlayerNumber] += 4;
          }
        }
      } else if (IsSingleRace()) {
        if (IsTimeTrial()) mGameApp->KeepGhostRun(RaceNumber());
        mOverlays.Add(new TimeTrialResultOverlay(player, this));
      } else if (IsTournament()) {
        if (mPlayerCount == 1) {
          mOverlays.Add(new RaceCompleteOverlay(this, player));
        } else {
          mOverlays.Add(new PartyWinnerBanner(this, player));
        }
      }
      break;
    case 4:
      // Waits for mBlockingCount to return to zero, so the fade does not begin over a result that
      // still holds the board.
      if (mBlockingCount == 0) player->mFinishState = 5;
      break;
    default:
      break;
  }
}

void Board::CheckFinish() {
  bool done = true;
  for (ListWalk<PlayerSlot> walk(mPlayers); PlayerSlot* player = walk.Item(); walk.Advance()) {
    if (player->mFinished) UpdateFinish(player);
    // One player short of state 5 keeps the race going. With no players the loop leaves done true,
    // which the count test after it catches.
    if (!player->mFinished || player->mFinishState != 5) done = false;
  }
  if (!done || mPlayerCount == 0) return;
  if (mLastRace && IsTournament()) {
    // The tournament is won: the winner screen stands over the frozen board
    // and leads on to the high scores.
    mFrozen = true;
    DeleteAllOf<Overlay>(mOverlays);
    mGameApp->mGadgets->AddGadget(new TourneyWinScreen(mGameApp));
    return;
  }
  MusicModule* music = mGameApp->mRaceMusic;
  // Holds on the first update of the fade alone: that update leaves 0.025, UpdateRace takes it
  // down to 0.005, and the value does not come back to zero. The music is therefore told to fade
  // once.
  if (mFade == 0.0f && music != nullptr) music->FadeOut(2.0f);
  // UpdateRace takes 0.02 off every update, so the fade gains 0.005 (in
  // practice 0.015) per update.
  mFade += IsPractice() ? kFadeStepPractice : kFadeStepRace;
  // The gain per update makes the fade last about 196 updates in a race and about 66 in practice.
  if (mFade < 1.0f) return;
  LeaveRace();
}

void Board::LeaveRace() {
  DeleteAllOf<Overlay>(mOverlays);
  // What is left on each clock becomes the time to add, which the next race shows as its race time
  // and pours in.
  for (PlayerSlot& slot : mGameApp->mPlayerSlots) slot.mTimeToAdd = slot.mTimePool;
  GameApp* app = mGameApp;
  if (IsTournament()) {
    // Handing over to the session or to the app is the last act on either path, and no member of
    // the board is used after it.
    if (GameSession* session = Session()) session->Advance(true);
    return;
  }
  app->ReturnToRaceList();
}

// ---------------------------------------------------------------------------
// Pause

void Board::KeyDown(int32_t key) {
  if (key == kKeyEscape) OpenPauseMenu(true);
}

void Board::MouseDown(int32_t x, int32_t y, int32_t button) {
  Gadget::MouseDown(x, y, button);
  const GameSession* session = Session();
  // The right button pauses when the player has chosen so, but not once the session is lost.
  if (button == plat::kMouseRight && mGameApp->mRightButtonPause && (session == nullptr || !session->mLost)) {
    OpenPauseMenu(true);
  }
}

// A frozen board is paused already, or stands behind the winner screen of
// its tournament: a second pause menu there would unfreeze the board a
// second time (or end a won tournament twice), so none opens.
void Board::OpenPauseMenu(bool withMenu) {
  if (mFrozen) return;
  mFrozen = true;
  // Without a menu the board is just frozen, and the caller has to see to its release.
  if (!withMenu) return;
  Gadget* menu = nullptr;
  // The order matters: the arena test comes before the others because an arena fight may also
  // count as a single race, and the tournament menu is what remains.
  if (IsArenaFight()) {
    menu = new RumblePauseMenu(mGameApp);
  } else if (IsPractice()) {
    menu = new PracticePauseMenu(mGameApp);
  } else if (IsSingleRace()) {
    menu = new SingleRacePauseMenu(mGameApp);
  } else {
    menu = new TourneyPauseMenu(mGameApp);
  }
  mGameApp->mGadgets->AddGadget(menu);
}

void Board::OpenHighScoreScreen() {
  const GameSession* session = Session();
  ::OpenHighScoreScreen(mGameApp, &mGameApp->mPlayerSlots[0], session != nullptr && session->mDisqualified);
}

// ---------------------------------------------------------------------------
// Camera

void Board::FollowBall(Ball* ball, bool usePath) {
  // Aims the camera at a ball, or, with a path, at a point held back towards the path. The ball's
  // smoothed point is changed on that branch, so a call with usePath does more than set the view.
  if (ball == nullptr || mCamera == nullptr) return;
  Vec3 target;
  Vec3Add(target, ball->mCameraPoint, mCameraOffset);
  if (mCameraLocus != nullptr && usePath) {
    const Vec3 p = mLocusTrackers[0].GetPoint();
    Vec3 v;
    Vec3Subtract(v, target, p);
    float a = Vec3Length(v);
    if (a > kLocusNear) {
      const float c = std::min(a, kLocusFar) - kLocusNear;
      // The offset from the path is kept up to 50 units and pulled in more and more after that. At
      // 375 units c is 325 and the sine is that of 45 degrees, so 375 - 114.9 gives about 260. At
      // 700 and beyond it stays at 375.
      a = (c + kLocusNear) - std::sin(90.0f * c / kLocusSpan * kDegrees) * c / 2.0f;
      Vec3SetLength(v, a);
    }
    // The height is left out of the pull, so the camera follows the ball fully up and down.
    target.x = p.x + v.x;
    target.z = p.z + v.z;
    ball->SmoothCameraPoint(target.x, target.y, target.z);
    target = ball->mSmoothedPoint;
  }
  // The shake is added after the smoothing, so it shows at once and leaves no trace in the
  // smoothed point.
  if (ball->mShakeTimer > 0) {
    Random& random = Random::Global();
    const float a = static_cast<float>(random.Next(kShakeReach, true));
    const float b = static_cast<float>(random.Next(kShakeReach, true));
    const float c = static_cast<float>(random.Next(kShakeReach, true));
    target = Vec3(target.x + a, target.y + b, target.z + c);
  }
  mCamera->SetTarget(target.x, target.y, target.z);
  const float yaw = mCameraYaw * kDegrees;
  // The yaw turns the camera about the ball while the upward part stays at 0.9, which keeps the
  // tilt the same for every yaw.
  mCamera->MoveAlong(Vec3(std::sin(yaw), 0.9f, std::cos(yaw)), mCameraDistance);
  if (mGameApp->mGraphics != nullptr) mGameApp->mGraphics->SetCamera(mCamera.get());
}

void Board::Shockwave(float x, float y, float z) {
  for (ListWalk<Ball> walk(mBalls); Ball* ball = walk.Item(); walk.Advance()) ball->OnShockwave(x, y, z);
}

// ---------------------------------------------------------------------------
// Ball ownership

void Board::DeleteBall(Ball* ball) {
  // Takes a ball out of every place the board knows of and frees it last, so nothing here points
  // at it afterwards. Accepts null, which lets callers pass an empty mGhostBall. Code that keeps a
  // ball pointer elsewhere has to register as a BallHolder to be told.
  if (ball == nullptr) return;
  mBalls.Remove(ball);
  mExtraBalls.Remove(ball);
  mDrawList.erase(std::remove(mDrawList.begin(), mDrawList.end(), ball), mDrawList.end());
  for (PlayerSlot& slot : mGameApp->mPlayerSlots) {
    if (slot.mBall == ball) slot.mBall = nullptr;
  }
  if (mViewBall == ball) mViewBall = nullptr;
  if (mGhostBall == ball) mGhostBall = nullptr;
  // Balls in either list may be chasing this one. It has already left both lists, so just the
  // others are looked at.
  for (PointerList* list : {&mBalls, &mExtraBalls}) {
    for (int i = 0; i < list->Count(); ++i) {
      auto* other = static_cast<Ball*>(list->At(i));
      if (other->mAiTarget == ball) other->mAiTarget = nullptr;
    }
  }
  // Walks a copy, because a holder may take itself off mBallHolders while it is being told.
  const std::vector<BallHolder*> holders = mBallHolders;
  for (BallHolder* holder : holders) holder->ForgetBall(ball);
  delete ball;
}

void Board::AddBallHolder(BallHolder* holder) {
  if (holder == nullptr) return;
  // A holder is kept once however often it registers, so one RemoveBallHolder is enough and
  // ForgetBall comes once per ball.
  if (std::find(mBallHolders.begin(), mBallHolders.end(), holder) == mBallHolders.end()) {
    mBallHolders.push_back(holder);
  }
}

void Board::RemoveBallHolder(BallHolder* holder) {
  mBallHolders.erase(std::remove(mBallHolders.begin(), mBallHolders.end(), holder), mBallHolders.end());
}

void Board::ActivateMachine(MeshWorld* machine) {
  // A machine listed twice would be updated twice per step, so a second request is ignored.
  if (machine != nullptr && mActiveMachines.IndexOf(machine) < 0) mActiveMachines.Add(machine);
}

MeshWorld* Board::LoadMachineMesh(const char* name) {
  // The board owns the mesh. The pointer handed out stays good when the vector grows, because the
  // vector moves the owning pointers and not the mesh.
  mMachineMeshes.push_back(std::make_unique<MeshWorld>(mGameApp->mGraphics, name));
  return mMachineMeshes.back().get();
}

MeshCollision* Board::LoadMachineCollision(MeshWorld& machineMesh) {
  mMachineCollisions.push_back(std::make_unique<MeshCollision>(machineMesh));
  return mMachineCollisions.back().get();
}

// ---------------------------------------------------------------------------
// Placement

void Board::PlaceObjects() {
  if (mGameApp->mSound != nullptr) {
    mGameApp->mSound->mListenerCount = std::min(mPlayerCount, SoundManager::kMaxListeners);
  }
  PlacePlayerBalls();
  PlaceSafeSpots();
  // At difficulty 0 the level has no enemy balls and no mousetraps, except in an arena fight,
  // which gets them at every difficulty.
  if (mGameApp->mDifficulty != 0 || IsArenaFight()) {
    PlaceBadBalls();
    PlaceMousetraps();
  }
  PlaceSecret();
  PlaceFlags();
  PlaceSigns();
  PlaceEntities();
}

void Board::PlacePlayerBalls() {
  if (mWorld == nullptr) return;
  const int32_t count = mPlayers.Count();
  // One player starts at START1-1 and two at START2-1 and START2-2. More players still use the
  // START2 names, with the last number running on.
  const int32_t columns = std::min(count, 2);
  const int32_t race = RaceNumber();
  int32_t running = 1;
  for (ListWalk<PlayerSlot> walk(mPlayers); PlayerSlot* slot = walk.Item(); walk.Advance(), ++running) {
    String name(Format("START%d-%d", columns, running));
    // An arena place goes by the player's number and not by the order in the list, so the second
    // player starts at number 2 even when slots before it are off.
    if (IsArenaFight()) name.Assign(Format("START%d-%d", columns, slot->mPlayerNumber + 1));
    // In these three races a lone player gets one of the two-player starts by chance. This comes
    // last and so replaces the names made above.
    if (count == 1 && (race == 5 || race == 10 || race == 12)) {
      name.Assign(Random::Global().Next(2) == 0 ? "START2-1" : "START2-2");
    }
    Vec3 start = mWorld->FindSpot(name.Text());
    if (count == 1) {
      bool found = false;
      const Vec3 debug = mWorld->FindSpot("START-DEBUG", &found);
      // A debug spot replaces the start of a lone player. One at the exact origin is ignored, as
      // if it had not been set.
      if (found && (debug.x != 0.0f || debug.y != 0.0f || debug.z != 0.0f)) start = debug;
    }
    auto ball = std::make_unique<Ball>(this);
    ball->Setup();
    const Color& color = mPlayerColors[std::clamp(slot->mPlayerNumber, 0, kMaxPlayers - 1)];
    ball->SetColor(color.r, color.g, color.b, color.a);
    // The lift equals the radius of 26, so the ball rests on the spot and is not sunk into the
    // floor.
    ball->mPosition = Vec3(start.x, start.y + 26.0f, start.z);
    ball->mPlayer = slot->mPlayerNumber;
    ball->mWorldColliderFactor = 0.5f;
    ball->mBallColliderFactor = 0.1f;
    ball->mRadius = 26.0f;
    ball->mPushStrength = 1.05f;
    ball->mSpeedLimit = 5.0f;
    ball->mSnapCameraPoint = true;
    // A ball that falls before it first touches the floor comes back near its start.
    ball->mLastFloor = ball->mPosition;
    ball->mRoll.SetPosition(ball->mPosition.x, ball->mPosition.y, ball->mPosition.z, false);
    ball->mRoll.SetPosition(ball->mPosition.x, ball->mPosition.y, ball->mPosition.z, true);
    // The slot just points at the ball. mBalls takes it over on the next line, and DeleteBall
    // clears the slot.
    slot->mBall = ball.get();
    mBalls.Add(ball.release());
  }
}

void Board::PlaceSafeSpots() {
  if (mWorld == nullptr) return;
  PointerList& spots = mWorld->Level()->mSpots;
  for (int i = 0; i < spots.Count(); ++i) {
    auto* spot = static_cast<Spot*>(spots.At(i));
    const char* name = spot->mName.Text();
    // These pointers go into the level's own spots, so they are good as long as the level is.
    if (HasPrefix(name, "SAFESPOT") || HasPrefix(name, "SAFEPOS")) mSafeSpots.Add(spot);
  }
}

// An enemy ball at every "BADBALL" spot, a little off the spot and resting
// on it, at home there; the name's CHASE, HOME and SPINDISTANCE parameters
// set its reaches, SIZE makes it a small, slow ball of that radius.
void Board::PlaceBadBalls() {
  if (mWorld == nullptr) return;
  PointerList& spots = mWorld->Level()->mSpots;
  for (int i = 0; i < spots.Count(); ++i) {
    auto* spot = static_cast<Spot*>(spots.At(i));
    const char* name = spot->mName.Text();
    if (!HasPrefix(name, "BADBALL")) continue;
    auto ball = std::make_unique<BadBall>(this);
    ball->Setup();
    const Vec3& p = spot->mPosition;
    ball->mPosition = Vec3(p.x + 5.0f, p.y + ball->mRadius, p.z + 5.0f);
    ball->mHome = p;
    // Values are read as whole numbers, so 12.9 counts as 12 and text without a number as 0. A tag
    // that is absent leaves the ball's own setting.
    ForEachParameter(name, [&](const char* tag, const char* value) {
      if (SameText(tag, "CHASE")) ball->mChaseDistance = static_cast<float>(std::atoi(value));
      if (SameText(tag, "HOME")) ball->mHomeDistance = static_cast<float>(std::atoi(value));
      if (SameText(tag, "SPINDISTANCE")) {
        ball->mSpinDistance = static_cast<float>(std::atoi(value));
      }
      if (SameText(tag, "SIZE")) {
        ball->mRadius = static_cast<float>(std::atoi(value));
        ball->mSpeedLimit = 3.0f;
        ball->mBallColliderFactor = 0.0f;
        ball->mShrunk = true;
      }
    });
    ball->mLastFloor = ball->mPosition;
    ball->mRoll.SetPosition(ball->mPosition.x, ball->mPosition.y, ball->mPosition.z, false);
    ball->mRoll.SetPosition(ball->mPosition.x, ball->mPosition.y, ball->mPosition.z, true);
    mBalls.Add(ball.release());
  }
}

// Hands an object and its collision over to the board: one list of each pair owns and frees them,
// the other makes the level draw or collide with them. Either may be null. Each must be handed
// over once, since DeleteLevelObjects deletes the lists item by item.
void Board::AddPlacedObject(MeshWorld* object, MeshCollision* collision) {
  if (object != nullptr) {
    mOwnedObjects.Add(object);
    if (mWorld != nullptr) mWorld->Level()->mAttached.Add(object);
  }
  if (collision != nullptr) {
    mEntityCollisions.Add(collision);
    if (mCollision != nullptr) mCollision->Attach(collision);
  }
}

void Board::PlaceMousetraps() {
  if (mWorld == nullptr || mGameApp->mMouseTrapWorld == nullptr ||
      mGameApp->mMouseTrapCollision == nullptr) {
    return;
  }
  PointerList& spots = mWorld->Level()->mSpots;
  for (int i = 0; i < spots.Count(); ++i) {
    auto* spot = static_cast<Spot*>(spots.At(i));
    if (!SameText(spot->mName.Text(), "MOUSETRAP")) continue;
    auto* trap = new Mousetrap(this);
    AddPlacedObject(trap, trap->mCollision);
    mMousetraps.Add(trap);
    trap->mPosition = spot->mPosition;
    // Spot rotations turn the other way from the engine's, so 90 becomes 270. Flags and entities
    // are converted alike.
    trap->mYaw = 360.0f - spot->mRotation[1];
    // The trap is not put on mActiveMachines here, so it gets one update now that its place and
    // yaw are known.
    trap->Update();
  }
}

void Board::PlaceSecret() {
  // Secrets belong to the tournament: practice at difficulty 0, party games and single races go
  // without them.
  if (mWorld == nullptr || mGameApp->mDifficulty == 0 || mGameApp->mParty || IsSingleRace()) return;
  PointerList& spots = mWorld->Level()->mSpots;
  for (int i = 0; i < spots.Count(); ++i) {
    auto* spot = static_cast<Spot*>(spots.At(i));
    const char* name = spot->mName.Text();
    MeshWorld* source = nullptr;
    // The longer prefix has to be tested first, because a name that begins with SECRETUNLOCK also
    // begins with SECRET.
    if (HasPrefix(name, "SECRETUNLOCK")) {
      source = mGameApp->mSecretUnlockWorld;
    } else if (HasPrefix(name, "SECRET")) {
      source = mGameApp->mSecretWorld;
    }
    if (source == nullptr) continue;
    auto* marker = new SecretMarker(this, spot->mPosition, source);
    AddPlacedObject(marker, marker->mCollision);
    ActivateMachine(marker);
  }
}

void Board::PlaceFlags() {
  if (mWorld == nullptr) return;
  PointerList& spots = mWorld->Level()->mSpots;
  for (int i = 0; i < spots.Count(); ++i) {
    auto* spot = static_cast<Spot*>(spots.At(i));
    const char* name = spot->mName.Text();
    const bool small = HasPrefix(name, "SMALLFLAG");
    if (!small && !HasPrefix(name, "FLAG")) continue;
    // One flag object serves all the spots and is made when the first is found, so a level without
    // flags has none and all flags wave in step.
    if (mFlag == nullptr) mFlag = std::make_unique<WavingFlag>(mGameApp->mGraphics);
    mFlagSpots.Add(spot);
    if (small) {
      // Halves the scale in the level's own spot, so a second run over the same level would bring
      // it down to a quarter.
      for (float& scale : spot->mScale) scale *= 0.5f;
    }
  }
}

void Board::PlaceSigns() {
  if (mWorld == nullptr || mGameApp->mPopupSignWorld == nullptr ||
      mGameApp->mPopupSignCollision == nullptr) {
    return;
  }
  PointerList& spots = mWorld->Level()->mSpots;
  for (int i = 0; i < spots.Count(); ++i) {
    auto* spot = static_cast<Spot*>(spots.At(i));
    const char* name = spot->mName.Text();
    if (!HasPrefix(name, "SIGN")) continue;
    auto* sign = new PopUpSign(this, mGameApp->mPopupSignWorld, mGameApp->mPopupSignCollision,
                               spot->mPosition, spot->mRotation);
    if (SameText(name, "SIGN-TARPIT")) sign->mTexture = mGameApp->mTarSign;
    AddPlacedObject(sign, sign->mCollision);
    // Signs are put on the active list because their Update has to run every step.
    ActivateMachine(sign);
  }
}

void Board::PlaceEntities() {
  if (mWorld == nullptr) return;
  PointerList& spots = mWorld->Level()->mSpots;
  for (int i = 0; i < spots.Count(); ++i) {
    auto* spot = static_cast<Spot*>(spots.At(i));
    MeshWorld* render = nullptr;
    MeshCollision* collision = nullptr;
    CreatePlacedObject(spot->mName.Text(), render, collision, *spot);
    // The mesh alone is placed here. The collision is attached just as CreatePlacedObject returned
    // it.
    if (render != nullptr) {
      render->ResetTransform();
      Matrix place;
      place.RotateY(360.0f - spot->mRotation[1]);
      place.Translate(spot->mPosition.x, spot->mPosition.y, spot->mPosition.z);
      render->MultiplyTransform(place);
    }
    AddPlacedObject(render, collision);
  }
}

void Board::CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                               Spot& spot) {
  // Leaves both outputs null, which PlaceEntities and AddPlacedObject take as nothing to place for
  // this spot.
  render = nullptr;
  collision = nullptr;
}

// ---------------------------------------------------------------------------
// Triggers

void Board::OnTrigger(Ball* ball, const GroupContact& contact) {
  // Acts on the name of the group that a ball touches. The tests are separate and not a chain, so
  // one name may set off several effects. A contact can repeat in step after step while the ball
  // stays on the group, which is why sounds and jumps wait for a timer below 1 before they act
  // again.
  if (ball == nullptr || contact.mGroup == nullptr) return;
  const char* name = contact.mGroup->mName.Text();
  int32_t* timers = ball->mTriggerTimers;

  if (HasPrefix(name, "N:SECRET") && contact.mNode != nullptr) {
    if (auto* marker = dynamic_cast<SecretMarker*>(contact.mNode->mRoot)) marker->mFound = true;
  }
  if (HasPrefix(name, "N:UNLOCKSECRET")) UnlockArena();
  if (HasPrefix(name, "E:NODIZZY")) {
    int32_t time = 0;
    ForEachParameter(name, [&](const char* tag, const char* value) {
      if (SameText(tag, "TIME")) time = std::atoi(value);
    });
    // The longer grace wins: with 300 left, a TIME of 100 changes nothing. A name without TIME
    // just clears the fall count.
    ball->mFallGrace = std::max(ball->mFallGrace, time);
    ball->mFallCount = 0;
  }
  if (HasPrefix(name, "E:SAFESWITCH")) {
    const char* open = std::strchr(name, '(');
    // Keeps the bracket and all that follows it, so E:SAFESWITCH(A) stores (A). A name without a
    // bracket stores an empty group.
    ball->mSafeGroup.Assign(open != nullptr ? open : "");
  }
  // The arena fight scores a fall here too; its board does that itself
  // before it hands the contact on.
  if (SameText(name, "E:LIMIT")) {
    // Out of play from here on, so a ball that touches the goal while falling does not finish its
    // player.
    ball->mInPlay = false;
    ball->mFalling = true;
  }
  if (SameText(name, "E:BREAK")) ball->Shatter();
  if (SameText(name, "E:JUMP") && timers[Ball::kJumpCooldown] < 1) {
    PlaySound(mGameApp, GameSound::Fwing, VolumeAt(mGameApp, ball->mPosition));
    timers[Ball::kJumpCooldown] = 10;
    ball->mNoControlTimer = 10;
    ball->mGravityFactor = 0.002f;
    ball->mGravityFactorTimer = 1;
    ball->mFallGrace = std::max(ball->mFallGrace, 200);
    ball->mFallCount = 0;
  }
  if (HasPrefix(name, "E:ACTION")) ActionTrigger(ball, contact, name);
  if (HasPrefix(name, "E:TRAJECTORY")) {
    // Replaces the whole velocity. An axis the name does not give ends up at 0, whatever speed the
    // ball had along it.
    Vec3 v;
    ForEachParameter(name, [&](const char* tag, const char* value) {
      if (SameText(tag, "X")) v.x = static_cast<float>(std::atof(value));
      if (SameText(tag, "Y")) v.y = static_cast<float>(std::atof(value));
      if (SameText(tag, "Z")) v.z = static_cast<float>(std::atof(value));
    });
    ball->mBody->mVelocity = v;
  }
  if (SameText(name, "N:NOCONTROL")) ball->mNoControlTimer = 10;
  if (SameText(name, "N:TARPIT")) {
    // The tar level and the sound are set at the first touch. Later contacts find mHeld set and
    // must not move the level as the ball sinks.
    if (!ball->mHeld) {
      ball->mTarLevel = ball->mPosition.y;
      PlaySound(mGameApp, GameSound::GlueStuck, VolumeAt(mGameApp, ball->mPosition));
    }
    ball->mHeld = true;
    ball->mInPlay = false;
  }
  // A slow ball makes no drop-in sound and gets no fall grace, since both stand behind the same
  // speed test.
  if (IsFromThird(name, "DROPIN") && Vec3Length(ball->mBody->mVelocity) > 2.0f &&
      timers[Ball::kDropInCooldown] < 1) {
    PlaySound(mGameApp, GameSound::DropIn, 1.0f);
    timers[Ball::kDropInCooldown] = 50;
    ball->mFallGrace = std::max(ball->mFallGrace, 200);
    ball->mFallCount = 0;
  }
  if (IsFromThird(name, "PIPEBONK") && timers[Ball::kPipeCooldown] < 1) {
    const GameSound bumps[3] = {GameSound::PipeBump1, GameSound::PipeBump2, GameSound::PipeBump3};
    const GameSound bump = bumps[Random::Global().Next(3)];
    const float k = static_cast<float>(Random::Global().Next(5));
    // The draw of 0 to 4 varies the loudness between 0.25 and 1.05 times the volume at the ball's
    // place.
    PlaySound(mGameApp, bump, VolumeAt(mGameApp, ball->mPosition) * (k / 5.0f + 0.25f));
    timers[Ball::kPipeCooldown] = 10;
    ball->mFallGrace = std::max(ball->mFallGrace, 100);
    ball->mFallCount = 0;
  }
  if (IsFromThird(name, "POPOUT") && timers[Ball::kPopOutCooldown] < 1) {
    PlaySound(mGameApp, GameSound::PopOut, 1.0f);
    timers[Ball::kPopOutCooldown] = 50;
    ball->mFallGrace = std::max(ball->mFallGrace, 100);
    ball->mFallCount = 0;
  }
  if (IsFromThird(name, "ZIP") && timers[Ball::kZipCooldown] < 1) {
    PlaySound(mGameApp, GameSound::Zip, 1.0f);
    timers[Ball::kZipCooldown] = 50;
  }
  if (std::strcmp(name, "N:GOAL") == 0) ReachGoal(ball);
  if (std::strcmp(name, "N:MOUSETRAP") == 0) SpringMousetrap(ball, contact);
}

void Board::ActionTrigger(Ball* ball, const GroupContact& contact, const char* name) {
  bool skip = false;
  ForEachParameter(name, [&](const char* tag, const char* value) {
    // Parameters are taken in the order they are written, so ONCE has to stand before SCORE in the
    // name to hold it back.
    if (skip) return;
    if (SameText(tag, "ONCE")) {
      if (!SameText(value, "TRUE") && !SameText(value, "YES")) return;
      // The group is remembered in the ball and not in the board, so each ball can set off the
      // same action once for itself.
      if (ball->mOnceTriggers.IndexOf(contact.mGroup) >= 0) {
        skip = true;
        return;
      }
      ball->mOnceTriggers.Add(contact.mGroup);
      return;
    }
    if (SameText(tag, "SCORE")) {
      PlayerSlot* player = ball->Player();
      if (player == nullptr) return;
      const float points = ActionScore(mGameApp->mDifficulty, static_cast<float>(std::atoi(value)));
      player->mScore += points;
      // The text shows whole points, while the score itself keeps any fraction that ActionScore
      // returns.
      ball->SetText(Format("+%d", static_cast<int32_t>(points)));
    }
  });
}

// The goal finishes the player of a ball that is in play; a ball of no
// player (a shard, an enemy) passes through without any effect.
void Board::ReachGoal(Ball* ball) {
  PlayerSlot* player = ball->Player();
  // A ball that has fallen past the limit, sits in tar or is frozen does not count, even if it
  // still touches the goal.
  if (player == nullptr || !ball->mInPlay || ball->mFrozen) return;
  mGameApp->mCurrentOperation = "Reach Goal 1";
  // Just the first arrival changes the music and stamps the recorded run with its time. Other
  // players may still come in later.
  if (!mGoalReached) {
    if (mGameApp->mRaceMusic != nullptr) mGameApp->mRaceMusic->PlaySong("Goal!", false);
    mGoalReached = true;
    if (IsTimeTrial() && mGameApp->mGhostRun != nullptr && mPlayers.Count() > 0) {
      mGameApp->mGhostRun->mTime = static_cast<PlayerSlot*>(mPlayers.At(0))->mTimePool;
    }
  }
  mGameApp->mCurrentOperation = "Reach Goal 2";
  mGameApp->mCurrentOperation = "Reach Goal 3";
  // A ball resting in the goal touches it again and again. The finish sequence must not start
  // over, so state 1 is set before mFinished and just once.
  if (!player->mFinished) player->mFinishState = 1;
  player->mFinished = true;
  mGameApp->mCurrentOperation = "Reach Goal 4";
  Graphics* graphics = mGameApp->mGraphics;
  mGameApp->mCurrentOperation = "Reach Goal 5";
  const bool mirrored = graphics != nullptr ? graphics->mMirror : mGameApp->mMirror;
  ShowImage(mGameApp->mGoal, mirrored ? mGameApp->mGoalLitMirrored : mGameApp->mGoalLit);
  ShowImage(mGameApp->mGoalRound, mirrored ? mGameApp->mGoalRoundLitMirrored : mGameApp->mGoalRoundLit);
  mGameApp->mCurrentOperation = "Reach Goal 6";
  const int32_t index = player->mPlayerNumber;
  if (index == 0 || index == 1) {
    // The first of the two to arrive wins, because the second finds the other's mWon already set.
    // A lone player 0 or 1 is marked as the winner too.
    PlayerSlot& other = mGameApp->mPlayerSlots[1 - index];
    if (!other.mWon) player->mWon = true;
  }
  mGameApp->mCurrentOperation = "Update";
}

void Board::SpringMousetrap(Ball* ball, const GroupContact& contact) {
  // Throws the ball on along its own path with a fixed upward speed of 15. The height counts when
  // the length is brought to 1, so a direction of (0.6, -0.8, 0) leaves at (12, 15, 0): the
  // steeper the fall, the shorter the throw.
  Vec3 d = ball->mBody->mVelocity;
  Vec3Normalize(d);
  ball->mBody->mVelocity = Vec3(20.0f * d.x, 15.0f, 20.0f * d.z);
  const MeshWorld* root = contact.mNode != nullptr ? contact.mNode->mRoot : nullptr;
  for (int i = 0; i < mMousetraps.Count(); ++i) {
    auto* trap = static_cast<Mousetrap*>(mMousetraps.At(i));
    // The contact gives the root of the collision it hit, and comparing that with each trap's own
    // collision finds the one to spring.
    if (trap->mCollision == root) {
      trap->Spring();
      return;
    }
  }
}

void Board::UnlockArena() {
  const int32_t race = RaceNumber();
  // Arenas to unlock begin with race 4, which has index 0. Races 1 to 3 have no entry and must not
  // reach the array.
  if (race < 4 || race > GameApp::kRaceCount) return;
  bool& unlocked = mGameApp->mArenaUnlocked[race - 4];
  if (unlocked) return;
  PlaySound(mGameApp, GameSound::Unlock, 1.0f);
  unlocked = true;
  ShowImage(mGameApp->mLockTile, mGameApp->mLockTile2);
  // The message goes over the ball of the view drawn last, and is left out when there is none.
  if (mViewBall != nullptr) mViewBall->SetText("ARENA UNLOCKED!");
}

void Board::ShowArenaLock() {
  const int32_t race = RaceNumber();
  if (race < 4 || race > GameApp::kRaceCount) return;
  // The lock tile is shared between boards, so each level start sets it to the state of its own
  // race.
  const bool unlocked = mGameApp->mArenaUnlocked[race - 4];
  ShowImage(mGameApp->mLockTile, unlocked ? mGameApp->mLockTile2 : mGameApp->mLockTileNormal);
}

// ---------------------------------------------------------------------------
// Drawing

void Board::Draw(Graphics* graphics) {
  if (graphics == nullptr) return;
  const int32_t count = mPlayers.Count();
  // Lays out one full view or two halves. With more than two players nothing is drawn here,
  // overlays and fade included.
  if (count > 2) return;
  auto view = [&](PlayerSlot* player) {
    // Stays set after the view is drawn. DrawTime, DrawHud and UnlockArena all read it, and with
    // two players it ends as the second one's ball.
    mViewBall = player != nullptr ? player->mBall : nullptr;
    if (mViewBall != nullptr) {
      FollowBall(mViewBall, true);
    } else {
      graphics->SetCamera(mCamera.get());
    }
    DrawWorld(graphics);
    DrawBalls(graphics);
    DrawBallTexts(graphics);
  };
  if (count == 2) {
    for (int i = 0; i < 2; ++i) {
      graphics->SetViewport(i == 0 ? -1 : 1, 0);
      view(static_cast<PlayerSlot*>(mPlayers.At(i)));
    }
  } else {
    graphics->SetViewport(0, 0);
    PlayerSlot* player = count == 1 ? static_cast<PlayerSlot*>(mPlayers.At(0)) : nullptr;
    if (player != nullptr && player->mBall != nullptr && mGameApp->mSound != nullptr) {
      // Sounds are heard from the ball in a one-player view. The two-player branch leaves the
      // listeners as they are.
      mGameApp->mSound->mListeners[0] = player->mBall->mPosition;
    }
    view(player);
  }
  // The clock, overlays and HUD use the full screen, so the split has to be undone before they are
  // drawn.
  graphics->SetViewport(0, 0);
  DrawTime(graphics);
  DrawHud(graphics);
}

void Board::DrawWorld(Graphics* graphics) {
  if (mWorld != nullptr) mWorld->Draw(true, 1);
  if (mFlag != nullptr) {
    for (int i = 0; i < mFlagSpots.Count(); ++i) {
      const auto* spot = static_cast<const Spot*>(mFlagSpots.At(i));
      Matrix m;
      // Scale comes first and the translation last, so each flag is sized and turned about its own
      // foot before it is put in place.
      m.Scale(spot->mScale[0], spot->mScale[1], spot->mScale[2]);
      m.RotateY(360.0f - spot->mRotation[1]);
      m.RotateX(-spot->mRotation[0]);
      m.Translate(spot->mPosition.x, spot->mPosition.y, spot->mPosition.z);
      mFlag->Draw(&m, spot->mMaterial.get());
    }
  }
  mEffects.DrawAll(graphics);
}

// The draw list is rebuilt every frame, farthest (largest key) first; balls
// of equal key keep their list order, so the newest goes last.
void Board::RefillDrawList() {
  mDrawList.clear();
  for (int i = 0; i < mBalls.Count(); ++i) mDrawList.push_back(static_cast<Ball*>(mBalls.At(i)));
  for (int i = 0; i < mExtraBalls.Count(); ++i) {
    mDrawList.push_back(static_cast<Ball*>(mExtraBalls.At(i)));
  }
  std::stable_sort(mDrawList.begin(), mDrawList.end(),
                   [](const Ball* a, const Ball* b) { return a->mDrawKey > b->mDrawKey; });
}

void Board::DrawBalls(Graphics* graphics) {
  RefillDrawList();
  // Shadows leave nothing in the depth buffer, so they cannot hide the balls that are drawn after
  // them.
  graphics->SetZWrite(false);
  for (int i = 0; i < mBalls.Count(); ++i) static_cast<Ball*>(mBalls.At(i))->DrawShadow(graphics);
  for (int i = 0; i < mExtraBalls.Count(); ++i) {
    static_cast<Ball*>(mExtraBalls.At(i))->DrawShadow(graphics);
  }
  graphics->SetZWrite(true);
  if (IsTimeTrial() && mGhostBall != nullptr && mGameApp->mBestGhost != nullptr) {
    // Puts the ghost where the recording has it for this frame. It is drawn before the sorted
    // balls and is not in the draw list, so DrawBallTexts gives it no text.
    mGameApp->mBestGhost->PlayFrame(*mGhostBall);
    mGhostBall->mAlpha = 0.45f;
    mGhostBall->Draw(graphics);
  }
  for (size_t i = 0; i < mDrawList.size(); ++i) mDrawList[i]->Draw(graphics);
  // This extra depth pass is needed just when the level has overlay parts, which DrawBallTexts
  // draws after the balls.
  if (mWorld != nullptr && mWorld->mOverlayList.Count() > 0) {
    for (int i = 0; i < mBalls.Count(); ++i) static_cast<Ball*>(mBalls.At(i))->DrawDepth(graphics);
    for (int i = 0; i < mExtraBalls.Count(); ++i) {
      static_cast<Ball*>(mExtraBalls.At(i))->DrawDepth(graphics);
    }
  }
}

void Board::DrawBallTexts(Graphics* graphics) {
  graphics->SetWorldMatrix(nullptr);
  if (mWorld != nullptr) mWorld->DrawOverlays();
  // Set again because drawing the overlays may leave another world matrix behind, and the texts
  // must start from none.
  graphics->SetWorldMatrix(nullptr);
  for (size_t i = 0; i < mDrawList.size(); ++i) mDrawList[i]->DrawText(graphics);
}

// Seconds in the big font right-aligned at (right, top) and tenths in the
// smaller one below-right of them. A clock below zero (time still to be
// poured in) shows 0.
void Board::DrawClock(Graphics* graphics, int32_t time, float right, float top, float tenthsTop,
                      float scale, const Color& color, int32_t shadow) {
  // The clock counts hundredths: 1234 shows as 12 and .3, with the last digit cut off and not
  // rounded.
  const int32_t shown = std::max(time, 0);
  Font* big = mGameApp->mFont72;
  Font* small = mGameApp->mFont28;
  if (big != nullptr) big->mScale = scale;
  if (small != nullptr) small->mScale = scale;
  const Color shade(0.0f, 0.0f, 0.0f, color.a);
  DrawShadowTextRight(big, static_cast<int32_t>(right), static_cast<int32_t>(top),
                      Format("%d", shown / 100), shadow, shadow, color, shade);
  DrawShadowText(small, static_cast<int32_t>(right), static_cast<int32_t>(tenthsTop),
                 Format(".%.1d", (shown / 10) % 10), shadow, shadow, color, shade);
  // The fonts are shared with the rest of the game, so their scale has to go back to 1 after each
  // clock.
  if (big != nullptr) big->mScale = 1.0f;
  if (small != nullptr) small->mScale = 1.0f;
}

void Board::DrawTime(Graphics* graphics) {
  const PlayerSlot* player = mViewBall != nullptr ? mViewBall->Player() : nullptr;
  if (player != nullptr) {
    if (IsPartyRace()) {
      graphics->FillColorRect(399, 0, 2, 600, kBlack);
    } else {
      // Turns the width of the view from pixels into the 800-unit layout: 1024 pixels at a scale
      // of 1.28 give 800. Without a scale the full 800 is used.
      const float w = mGameApp->mScaleX != 0.0f ? graphics->mViewportWidth / mGameApp->mScaleX : 800.0f;
      if (Sprite* blot = mGameApp->mTimerBlot) {
        blot->DrawPart(w / 2.0f - 88.0f, 10, 180, 105, Color(mColor.r, mColor.g, mColor.b, mHudAlpha));
      }
      const int32_t time = player->mTimePool;
      Color color(1.0f, 1.0f, 1.0f, mHudAlpha);
      if (!IsTimeTrial()) {
        // Under 600, which is six seconds, the clock is steadily red. From there up to 1100 it
        // blinks. A time trial counts upwards and stays white.
        const bool red = time < 600 || (time < 1100 && mSlowBlinker.IsOn());
        if (red) color = Color(1.0f, 0.0f, 0.0f, mHudAlpha);
      }
      DrawClock(graphics, time, w / 2.0f + 38.0f, 0.0f, 57.0f, 1.0f, color, 5);
    }
  }
  for (ListWalk<Overlay> walk(mOverlays); Overlay* overlay = walk.Item(); walk.Advance()) {
    overlay->Draw(graphics);
  }
}

void Board::DrawHud(Graphics* graphics) {
  if (mBannerOffset > -800 && !IsPractice()) {
    // The yellow strip leaves to the right at twice the speed of the text, which leaves to the
    // left: at an offset of -100 the strip starts at 200 and the text is centred on 300.
    graphics->FillColorRect(-2.0f * static_cast<float>(mBannerOffset), 135, 800, 45,
                            Color(1.0f, 1.0f, 0.0f, 0.75f));
    DrawShadowTextCentered(mGameApp->mFont28, mBannerOffset + 400, 130, mTitle.Text(), 5, 5, kWhite,
                           kBlack);
  }
  if (!mRacing) {
    struct Picture {
      Sprite* sprite;
      float w;
      float h;
    };
    const Picture pictures[3] = {{mGameApp->mReadyText, 341, 149},
                                 {mGameApp->mSetText, 307, 166},
                                 {mGameApp->mGoText, 353, 216}};
    const Picture& picture = pictures[std::clamp(mCountdownStep, 0, 2)];
    if (picture.sprite != nullptr) {
      // The picture grows from nothing to full size while the progress goes from 0 to 1, about 33
      // updates, and then keeps its size.
      const float s = std::min(mCountdownProgress, 1.0f);
      float jx = 0.0f;
      float jy = 0.0f;
      if (mCountdownStep == 2 && mCountdownProgress > 2.0f) {
        jx = static_cast<float>(Random::Global().Next(25, true));
        jy = static_cast<float>(Random::Global().Next(25, true));
      }
      const float w = picture.w * s;
      const float h = picture.h * s;
      // Half the current size is taken off, so the picture grows and shakes about the point (400,
      // 480).
      picture.sprite->DrawPart(400 + jx - w / 2.0f, 480 + jy - h / 2.0f, w, h, kWhite);
    }
  }
  if (IsTournament() && mViewBall != nullptr) {
    const Color label(0.9f, 0.9f, 1.0f, 1.0f);
    const float score1 = mGameApp->mPlayerSlots[0].mScore;
    DrawShadowText(mGameApp->mFont14, 5, 0, "Score", 3, 3, label, kBlack);
    DrawShadowText(mGameApp->mFont14, 5, 18, Format("%.6d", static_cast<int32_t>(score1)), 3, 3, kWhite,
                   kBlack);
    if (!mGameApp->mPlayerSlots[1].mOff) {
      const float score2 = mGameApp->mPlayerSlots[1].mScore;
      DrawShadowTextRight(mGameApp->mFont14, 795, 0, "Player 2", 3, 3, label, kBlack);
      DrawShadowTextRight(mGameApp->mFont14, 795, 18, Format("%.6d", static_cast<int32_t>(score2)), 3, 3,
                          kWhite, kBlack);
    }
  }
  if (IsTimeTrial() && mViewBall != nullptr) {
    if (Sprite* blot = mGameApp->mTimerBlot) {
      blot->DrawPart(460, 17, 80, 46.67f, Color(mColor.r, mColor.g, mColor.b, mHudAlpha));
    }
    DrawClock(graphics, mTargetTime, 523, 10, 37, 0.4444f, Color(1.0f, 1.0f, 1.0f, mHudAlpha), 3);
    // The label dims to three quarters for 25 of every 50 updates. This goes by mFrame, which
    // rises even while a frozen ball holds the race.
    const float shade = (mFrame % 50) < 25 ? 1.0f : 0.75f;
    DrawShadowTextCentered(mGameApp->mFont14, 500, -1, "Target:", 2, 2, Color(shade, shade, shade, 1.0f),
                           kBlack);
  }
  // Drawn last, so the white covers the HUD as well. The fade can go a little past 1, hence the
  // limit on its alpha.
  if (mFade > 0.0f) graphics->FillColorRect(0, 0, 800, 600, Color(1.0f, 1.0f, 1.0f, std::min(mFade, 1.0f)));
}
