/*
 * Fixes the product settings, brings up the game's services and assets, stores progress and moves
 * between title, menus and games. The constructor prepares settings and high scores, Initialize
 * starts services after the base class and queues the assets, and FinishLoad then puts the title
 * and main menu on screen. Each game start runs EndGame first, sets the mode flags and player
 * slots, then builds a GameSession, which takes over. EndGame leaves mParty, mMirror, mArena and
 * mDifficulty as they are, so the next step can still read them. Screen pointers are borrowed from
 * the gadget manager and must be cleared once it deletes the screen.
 */
#include "game/app/GameApp.h"

#include "engine/audio/MusicManager.h"
#include "engine/audio/MusicModule.h"
#include "engine/audio/SoundManager.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/gui/Gadget.h"
#include "engine/gui/GadgetManager.h"
#include "engine/input/InputManager.h"
#include "engine/input/Joystick.h"
#include "engine/input/Keyboard.h"
#include "engine/input/PlayerController.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/report/DebugLog.h"
#include "engine/util/Format.h"
#include "engine/util/HighScoreTable.h"
#include "engine/util/RegistrySettings.h"
#include "game/app/ArenaMenu.h"
#include "game/app/AssetDeclaration.h"
#include "game/app/GameSession.h"
#include "game/app/LoadingScreenGadget.h"
#include "game/app/MainMenu.h"
#include "game/app/PartyRaceMenu.h"
#include "game/app/PracticeMenu.h"
#include "game/app/TimeTrialMenu.h"
#include "game/app/TitleGadget.h"
#include "game/core/Board.h"
#include "game/core/GhostRecord.h"
#include "platform/files/Files.h"
#include "platform/files/UserFolders.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr const char* kTitle = "Tumblewisp";
constexpr const char* kVersion = "V2.0";
constexpr const char* kVersionSuffix = ".R";
constexpr float kMeshCacheVersion = 2.0f;
// The program's identity; nothing reads it back.
constexpr const char* kGuidText = "{6D1B2F0E-3C5A-4E71-9B84-2A7F0C9D5E13}";
constexpr int32_t kDrawRate = 75;
constexpr int32_t kUpdateRate = 88;
constexpr int32_t kHighScoreCount = 5;
constexpr int32_t kLogicalWidth = 800;
constexpr int32_t kLogicalHeight = 600;
constexpr float kFogStart = 2500.0f;  // world units
constexpr float kFogEnd = 3000.0f;
constexpr float kNearClip = 20.0f;
constexpr float kFarClip = 3000.0f;
constexpr float kMenuMusicFadeSeconds = 1.0f;
constexpr float kRaceMusicFadeSeconds = 0.5f;
constexpr int32_t kAnyButton = -1;
constexpr float kDefaultMouseSensitivity = 0.5f;
// Both tables come to exactly this size: 20 times of 4 bytes each, and 20 races with 4 one-byte
// flags each. ReadWholeTable's buffer has this length, so a larger table needs this number raised
// with it.
constexpr uint32_t kTableBytes = 80;  // "BestTime" and "Medals"

// Registry names of the unlocks of races and arenas 4..12.
const char* const kRaceUnlockNames[GameApp::kLockedCount] = {
    "DizzyRace", "TowerRace", "UpRace",     "ExpertRace", "OddRace",
    "ToobRace",  "WobblyRace", "SkyRace",   "MasterRace"};
// The position carries the meaning: entry i belongs to arena i + 4, so entry 0 is arena 4. A
// renamed entry would no longer find its stored value and would read as locked.
const char* const kArenaUnlockNames[GameApp::kLockedCount] = {
    "DizzyArena", "TowerArena", "UpArena",    "ExpertArena", "OddArena",
    "ToobArena",  "WobblyArena", "SkyArena",  "MasterArena"};
const char* const kControllerChoiceNames[kPlayerCount] = {
    "2PController1", "2PController2", "2PController3", "2PController4"};
// Player 1 starts on slot 1, the mouse, and player 2 on slot 0, the keyboard; players 3 and 4
// start switched off.
const int32_t kDefaultControllerChoice[kPlayerCount] = {1, 0, kChoiceOff, kChoiceOff};

// The step markers of Initialize, kept as static text for the crash report.
const char* const kInitializeSteps[] = {
    "Initialize(0)",  "Initialize(1)",  "Initialize(2)",  "Initialize(3)",
    "Initialize(4)",  "Initialize(5)",  "Initialize(6)",  "Initialize(7)",
    "Initialize(8)",  "Initialize(9)",  "Initialize(10)", "Initialize(11)",
    "Initialize(12)", "Initialize(13)", "Initialize(14)", "Initialize(15)",
    "Initialize(16)", "Initialize(17)", "Initialize(18)", "Initialize(19)",
    "Initialize(20)", "Initialize(21)", "Initialize(22)", "Initialize(23)",
    "Initialize(24)", "Initialize(25)", "Initialize(26)",
};

// A stored controller choice a player can have: a slot 0..3, and for
// players 2 to 4 also a computer player or off. The choices index the
// controller slots, so anything else from the settings file is refused.
bool IsValidControllerChoice(int32_t player, uint32_t choice) {
  // The comparison is unsigned, so a negative number in the store becomes a huge one and fails
  // here instead of passing as less than four and indexing before the slot array.
  if (choice < static_cast<uint32_t>(kControllerSlotCount)) return true;
  // Player 1 takes part in every game mode, so this player must hold a real slot and can be
  // neither a computer player nor off.
  if (player == 0) return false;
  return choice == static_cast<uint32_t>(kChoiceComputer) ||
         choice == static_cast<uint32_t>(kChoiceOff);
}

// Reads a fixed-size table. A missing value keeps `out`. A value of another
// size or type is no table this game wrote (a damaged or foreign store): it
// is ignored with a log line and `out` keeps what it holds, so that a
// damaged store never grants progress.
void ReadWholeTable(const RegistrySettings& registry, const char* name, void* out, uint32_t size) {
  // The value is read into a local buffer first, so a read that fails part-way cannot leave half a
  // table in `out`. `size` must not exceed the buffer's 80 bytes.
  uint8_t buffer[kTableBytes] = {};
  const RegistrySettings::ReadResult result = registry.ReadTable(name, buffer, size);
  if (result == RegistrySettings::ReadResult::kOk) {
    std::memcpy(out, buffer, size);
  } else if (result == RegistrySettings::ReadResult::kFailed) {
    // Only a failed read is logged. A missing value is normal on a first start and passes
    // silently.
    DebugPrint("Setting %s is not a table of %u bytes; ignored", name, size);
  }
}

// Award flags are 0 or 1; a table with any other byte is damaged, and none
// of its awards is believed.
void CheckMedals(uint8_t (&medals)[GameApp::kBestTimeCount][GameApp::kMedalKinds]) {
  for (const auto& race : medals) {
    for (uint8_t flag : race) {
      if (flag <= 1) continue;
      DebugPrint("Setting Medals holds a value other than 0 or 1; no award is kept");
      // `medals` is a reference to the array, so sizeof gives the whole table's 80 bytes and not
      // the size of a pointer. One bad byte, such as a 2, thus clears every race's awards.
      std::memset(medals, 0, sizeof(medals));
      return;
    }
  }
}

// A best time is a positive count of updates, at most the "none" mark; any
// other entry is damaged and reads as no best time.
void CheckBestTimes(int32_t (&times)[GameApp::kBestTimeCount]) {
  bool damaged = false;
  for (int32_t& time : times) {
    // Entries are judged one by one, unlike medals: a stored 0 or 100000000 becomes the none mark
    // 99999900, while a valid 4200 beside it is kept.
    if (time >= 1 && time <= GameApp::kNoBestTime) continue;
    time = GameApp::kNoBestTime;
    damaged = true;
  }
  if (damaged) DebugPrint("Setting BestTime holds times out of range; those races have no best time");
}

// Takes the pointer by reference so that the caller's own field becomes null. Deleting null does
// nothing, so calling it for an object that was never made, or twice, is harmless.
template <class T>
void DeleteAndClear(T*& pointer) {
  delete pointer;
  pointer = nullptr;
}

// Textures are counted by reference, so this gives up the one reference held here instead of
// deleting the object; another holder can keep the texture alive.
void ReleaseAndClear(Texture*& texture) {
  if (texture != nullptr) texture->Release();
  texture = nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and destruction

GameApp::GameApp() {
  for (int32_t i = 0; i < kPlayerCount; ++i) mPlayerSlots[i].mPlayerNumber = i;

  mInitStep = "Startup(2)";
  // The file layer matches without regard to case, so "Data" serves every
  // spelling of the folder the game uses.
  if (!plat::FolderExists("DATA") && !plat::MakeFolder("Data")) {
    DebugPrint("Data folder not made: %s", plat::LastFileError().c_str());
  }
  mTitle = kTitle;
  mVersion.Format("%s%s", kVersion, kVersionSuffix);
  MeshCacheVersion = kMeshCacheVersion;
  // Built from mTitle, so the title has to be set first. The same key names the user folders in
  // the next call, which must run before the high-score file is loaded below so that the load
  // finds the redirected file.
  std::snprintf(mKeyName, sizeof(mKeyName), "Oakhollow\\%s", mTitle);
  // The files the game writes itself live in the user's folders under their
  // own names, so a rebuilt or read-only data tree and each user keep their
  // own; the game goes on naming them by their game paths.
  if (!plat::KeepInUserFolders(mKeyName, {{kHighScoreFile, plat::UserFolder::kData},
                                          {GameSession::kSaveFile, plat::UserFolder::kData},
                                          {kGhostFilePattern, plat::UserFolder::kData},
                                          {"*.cached", plat::UserFolder::kCache}})) {
    DebugPrint("Saves not moved to the user's folder: %s", plat::LastFileError().c_str());
  }

  mInitStep = "Startup(3)";
  SetGuid(kGuidText);

  mFullscreen = true;
  mScreenWidth = 640;
  mScreenHeight = 480;
  mShowFps = true;
  mDrawRate = kDrawRate;
  mUpdateRate = kUpdateRate;

  mInitStep = "Startup(8)";
  mHighScores = new HighScoreTable(kHighScoreCount);
  mHighScores->InsertDefaults();

  mInitStep = "Startup(9)";
  (void)mHighScores->Load(kHighScoreFile);  // a missing file keeps the defaults

  // LoadProgress falls back on the values already in mControllerChoice when a stored choice is
  // missing, so they must be valid before settings are read.
  for (int32_t i = 0; i < kPlayerCount; ++i) mControllerChoice[i] = kDefaultControllerChoice[i];
  // The array starts out as zeros, and zero lies outside the range of a best time, so each entry
  // gets the none mark even if no settings are ever loaded.
  for (int32_t& time : mBestTime) time = kNoBestTime;
  mInitStep = "Startup(Constructor OK)";
}

GameApp::~GameApp() {
  mGhostRun.reset();
  mBestGhost.reset();
  // The table is written while it still exists; it is deleted at the end of this destructor. A
  // failed save is ignored, as nothing could be done about it at this stage.
  if (mHighScores != nullptr) (void)mHighScores->Save(kHighScoreFile);
  DeleteAndClear(mSession);
  // Every screen still listed is deleted before the assets it may draw or
  // the music it may fade; the App's own destructor then finds none.
  DeleteAndClear(mGadgets);
  // These four pointed at gadgets that went with the manager, so they are cleared to keep later
  // teardown from following them.
  mCapturedGadget = nullptr;
  mMenu = nullptr;
  mTitleScreen = nullptr;
  mLoadingScreen = nullptr;
  DeleteAssets();
  for (PlayerController*& controller : mControllers) DeleteAndClear(controller);
  DeleteAndClear(mHighScores);
}

// Walks the same list that DeclareAssets queues, so an asset added to that list is both loaded and
// freed without a change here. Assets that were never loaded are null and pass through harmlessly.
void GameApp::DeleteAssets() {
  for (AssetDeclaration& asset : DeclaredAssets(*this)) {
    switch (asset.mKind) {
      case AssetKind::Texture: ReleaseAndClear(*asset.mTexture); break;
      case AssetKind::Mesh: DeleteAndClear(*asset.mMesh); break;
      case AssetKind::WorldMesh: break;  // after the collision meshes built from them
      case AssetKind::CollisionMesh: DeleteAndClear(*asset.mCollision); break;
      case AssetKind::Sprite: DeleteAndClear(*asset.mSprite); break;
      case AssetKind::Font: DeleteAndClear(*asset.mFont); break;
      case AssetKind::Sound: *asset.mSound = nullptr; break;  // the SoundManager's
    }
  }
  // A second pass frees the world meshes once every collision mesh built from one is gone,
  // whatever their order in the list.
  for (AssetDeclaration& asset : DeclaredAssets(*this)) {
    if (asset.mKind == AssetKind::WorldMesh) DeleteAndClear(*asset.mWorld);
  }
  // These three are not freed by the passes above: the loading screen hands over the two sprites,
  // and Initialize loads the shadow texture directly.
  DeleteAndClear(mLoaderPicture);
  DeleteAndClear(mLoaderBackdrop);
  ReleaseAndClear(mShadowTexture);
}

// ---------------------------------------------------------------------------
// Start-up

void GameApp::Initialize(void* instance, const char* commandLine) {
  // The marker is set before the step it names, so after a crash it tells which step was running.
  // It points at static text, which stays readable at any time.
  mInitStep = kInitializeSteps[1];
  // The base class comes first because the steps below use the graphics, music, input and gadget
  // objects. Those that may be absent are tested for null, so start-up goes on without them.
  App::Initialize(instance, commandLine);
  if (mGraphics != nullptr) mGraphics->mMeshCache = true;

  mInitStep = kInitializeSteps[3];
  mBlankCursor = plat::LoadSystemCursor(plat::CursorKind::Blank);

  mInitStep = kInitializeSteps[4];
  SetVirtualResolution(kLogicalWidth, kLogicalHeight);

  mInitStep = kInitializeSteps[5];
  if (mGraphics != nullptr) {
    mGraphics->SetFogEnabled(true);
    mGraphics->SetFogColor(0.0f, 0.0f, 0.0f);  // also the colour frames are cleared to
    // Fog reaches full strength at 3000 units, the same distance as the far clip plane. Geometry
    // has therefore faded into the black clear colour before clipping cuts it off, and does not
    // visibly pop in.
    mGraphics->SetFog(kFogStart, kFogEnd);
    mGraphics->SetProjection(kNearClip, kFarClip);
    mGraphics->SetCullMode(kCullSettingCcw);
  }

  mInitStep = kInitializeSteps[6];
  if (mGraphics != nullptr) mShadowTexture = mGraphics->LoadTexture("shadow.png", true);

  mInitStep = kInitializeSteps[7];
  mMusicModule = mMusic != nullptr ? mMusic->LoadModule("music\\music.mo3") : nullptr;
  mTitleMusic = nullptr;
  mRaceMusic = nullptr;
  if (mMusicModule != nullptr) {
    mInitStep = kInitializeSteps[8];
    mMusicModule->LoadJukebox("jukebox.xml");
    mInitStep = kInitializeSteps[9];
    // The copies are made after the song list is loaded. Being separate players, they can be
    // played and faded independently: EndGame fades the race copy over half a second and the
    // module itself over a full second.
    mRaceMusic = mMusicModule->Clone();
    mInitStep = kInitializeSteps[10];
    mTitleMusic = mMusicModule->Clone();
    mInitStep = kInitializeSteps[11];
  }

  mInitStep = kInitializeSteps[15];
  CreateControllers();

  mInitStep = kInitializeSteps[25];
  // This only queues the assets; the loading screen loads them later. Asset fields therefore stay
  // null when Initialize returns.
  DeclareAssets();
  mInitStep = kInitializeSteps[26];
}

void GameApp::CreateControllers() {
  Keyboard* keyboard = mInput != nullptr ? mInput->mKeyboard : nullptr;
  Joystick* joystick1 = mInput != nullptr ? mInput->mJoystick1 : nullptr;
  Joystick* joystick2 = mInput != nullptr ? mInput->mJoystick2 : nullptr;
  struct SlotPlan {
    bool present;
    const char* name;
    ControllerKind kind;
    Joystick* device;
  };
  // The names test the joystick pointers themselves because the whole table is built before
  // `present` is looked at; without that, a missing joystick would be dereferenced here.
  const SlotPlan plans[kControllerSlotCount] = {
      {keyboard != nullptr, "Keyboard", ControllerKind::Keyboard, nullptr},
      // The mouse needs no device of its own; it counts whenever input works.
      {keyboard != nullptr, "Mouse/Trackball", ControllerKind::Mouse, nullptr},
      {joystick1 != nullptr, joystick1 ? joystick1->mName : "", ControllerKind::Joystick1, joystick1},
      {joystick2 != nullptr, joystick2 ? joystick2->mName : "", ControllerKind::Joystick2, joystick2},
  };
  for (int32_t slot = 0; slot < kControllerSlotCount; ++slot) {
    // Slots 0 to 3 use markers 15, 17, 19 and 21.
    mInitStep = kInitializeSteps[15 + 2 * slot];
    const SlotPlan& plan = plans[slot];
    // Deleting the old controller lets this method run again without a leak, but a pointer to it
    // kept elsewhere is then invalid. Every slot gets an object, a \"Not Connected\" one if need
    // be, so a stored choice of an unplugged device still leads to a controller.
    delete mControllers[slot];
    mControllers[slot] =
        plan.present ? new PlayerController(plan.name, mInput, plan.kind, 1.0f, plan.device)
                     : new PlayerController("Not Connected", mInput, ControllerKind::None, 1.0f);
  }
  mInitStep = kInitializeSteps[22];
}

void GameApp::DeclareAssets() {
  auto screen = std::make_unique<LoadingScreenGadget>(this);
  // The queue receives the addresses of this object's fields, and the loader fills them in later,
  // so the GameApp must outlive the loading screen.
  for (const AssetDeclaration& asset : DeclaredAssets(*this)) {
    switch (asset.mKind) {
      case AssetKind::Texture: screen->AddTexture(asset.mTexture, asset.mFile, asset.mOwnCopy); break;
      case AssetKind::Mesh: screen->AddMesh(asset.mMesh, asset.mFile); break;
      case AssetKind::WorldMesh: screen->AddWorldMesh(asset.mWorld, asset.mFile); break;
      // This kind has no file: it is built from a world mesh, which must be loaded by the time
      // this item is processed.
      case AssetKind::CollisionMesh: screen->AddCollisionMesh(asset.mCollision, asset.mSource); break;
      case AssetKind::Sprite: screen->AddSprite(asset.mSprite, asset.mFile); break;
      case AssetKind::Font: screen->AddFont(asset.mFont, asset.mFile); break;
      case AssetKind::Sound: screen->AddSound(asset.mSound, asset.mFile, asset.mExtraVoices); break;
    }
  }
  // The pointer is taken before release hands ownership to the gadget manager. It is only borrowed
  // from then on, and ForgetRemovedScreens clears it when the screen is gone.
  mLoadingScreen = screen.get();
  mGadgets->AddGadget(screen.release());
}

// ---------------------------------------------------------------------------
// Settings

void GameApp::LoadSettings() {
  App::LoadSettings();
  // LoadProgress and SaveProgress neither open nor close the store themselves, so each call to
  // them has to sit between Open and Close.
  mRegistry->Open();
  LoadProgress();
  mRegistry->Close();
}

void GameApp::SaveSettings() {
  App::SaveSettings();
  mRegistry->Open();
  SaveProgress();
  mRegistry->Close();
}

void GameApp::LoadProgress() {
  const RegistrySettings& r = *mRegistry;
  mMouseSensitivity = r.GetFraction("MouseSensitivity", kDefaultMouseSensitivity, 0.0f);
  mMirrorUnlocked = r.GetFlag("MirrorTournament", false, false);
  for (int32_t i = 0; i < kLockedCount; ++i) {
    mRaceUnlocked[i] = r.GetFlag(kRaceUnlockNames[i], false, false);
  }
  for (int32_t i = 0; i < kLockedCount; ++i) {
    mArenaUnlocked[i] = r.GetFlag(kArenaUnlockNames[i], false, false);
  }
  mRightButtonPause = r.GetFlag("RightButtonPause", true, false);

  // The table is reset before reading because ReadWholeTable leaves it untouched when the value is
  // missing or damaged; otherwise times from before would survive a reload. Medals follow the same
  // order of reset, read, check.
  for (int32_t& time : mBestTime) time = kNoBestTime;
  ReadWholeTable(r, "BestTime", mBestTime, sizeof(mBestTime));
  CheckBestTimes(mBestTime);
  std::memset(mMedals, 0, sizeof(mMedals));
  ReadWholeTable(r, "Medals", mMedals, sizeof(mMedals));
  CheckMedals(mMedals);

  for (int32_t i = 0; i < kPlayerCount; ++i) {
    // A missing value keeps the current choice, while an invalid one returns to the default. If
    // player 1's entry says computer player, for example, that player gets slot 1 again.
    const uint32_t choice =
        r.GetDword(kControllerChoiceNames[i], static_cast<uint32_t>(mControllerChoice[i]), 0);
    mControllerChoice[i] = IsValidControllerChoice(i, choice) ? static_cast<int32_t>(choice)
                                                              : kDefaultControllerChoice[i];
  }
}

// The names must match those in LoadProgress, or a setting is lost at the next start. Write
// results are ignored so that one failed value does not stop the rest from being stored.
void GameApp::SaveProgress() {
  RegistrySettings& r = *mRegistry;
  (void)r.WriteFraction("MouseSensitivity", mMouseSensitivity);
  (void)r.WriteFlag("MirrorTournament", mMirrorUnlocked);
  for (int32_t i = 0; i < kLockedCount; ++i) (void)r.WriteFlag(kRaceUnlockNames[i], mRaceUnlocked[i]);
  (void)r.WriteFlag("RightButtonPause", mRightButtonPause);
  for (int32_t i = 0; i < kLockedCount; ++i) {
    (void)r.WriteFlag(kArenaUnlockNames[i], mArenaUnlocked[i]);
  }
  (void)r.WriteFlag("RightButtonPause", mRightButtonPause);
  (void)r.WriteTable("BestTime", mBestTime, sizeof(mBestTime));
  (void)r.WriteTable("Medals", mMedals, sizeof(mMedals));
  for (int32_t i = 0; i < kPlayerCount; ++i) {
    (void)r.WriteDword(kControllerChoiceNames[i], static_cast<uint32_t>(mControllerChoice[i]));
  }
}

// ---------------------------------------------------------------------------
// The loop's hooks

void GameApp::Update() {
  App::Update();
  for (int32_t slot = 0; slot < kControllerSlotCount; ++slot) {
    // The latch works as a flag and not as a countdown: it stays set for as long as a button of
    // the slot is held. An empty slot has nothing to release and is cleared at once.
    if (mControllers[slot] == nullptr || !mControllers[slot]->IsButtonDown(kAnyButton)) {
      mButtonLatch[slot] = 0;
    }
  }
  // Runs after the base update so that screens deleted during it are forgotten in the same pass.
  ForgetRemovedScreens();
}

void GameApp::ForgetRemovedScreens() {
  // Screens end themselves with Kill and the manager deletes them in its
  // removal pass; a pointer kept past that would dangle.
  Gadget** screens[] = {&mMenu, &mTitleScreen, &mLoadingScreen};
  for (Gadget** screen : screens) {
    if (*screen != nullptr && !mGadgets->IsListed(*screen)) *screen = nullptr;
  }
}

void GameApp::FinishLoad() {
  App::FinishLoad();
  mInitStep = "FinishLoad(1)";
  // The tile pointers are filled by the loader, so the filter can be set only now. A tile that did
  // not load is still null and is skipped.
  for (Texture* tile : mTileTextures) {
    if (tile != nullptr) tile->mPointFilter = true;
  }
  mInitStep = "FinishLoad(2)";
  // The title is added before the menu so that the menu lies over the backdrop.
  ShowTitle(true);
  mInitStep = "FinishLoad(3)";
  ShowMainMenu();
  mInitStep = "FinishLoad(OK)";
}

void GameApp::SplashDone() {
  if (mLoadingScreen != nullptr) mLoadingScreen->mFrozen = false;
}

void GameApp::DeviceRestored() {
  if (mGraphics == nullptr) return;
  // Only the graphics state is put back; the sign and arrow images are not touched here. The flag
  // has to be set before the cull mode is applied, because mirroring reverses the winding of
  // triangles.
  mGraphics->mMirror = mMirror;
  mGraphics->ApplyCullMode();
}

// ---------------------------------------------------------------------------
// Confirm test

bool GameApp::AnyButtonPressed(int32_t firstSlot) {
  // This applies only when firstSlot is exactly 2. It lets the keyboard's action keys confirm
  // although slot 0 lies outside the range, and uses slot 0's latch so that holding the key counts
  // once.
  if (firstSlot == static_cast<int32_t>(ControllerSlot::Joystick1) && mButtonLatch[0] == 0 &&
      mInput != nullptr && mInput->mKeyboard != nullptr && mInput->mKeyboard->IsActionDown()) {
    mButtonLatch[0] = kLatchHold;
    return true;
  }
  if (firstSlot < 0) firstSlot = 0;
  // One call takes one press. If slots 2 and 3 go down together, the first call returns true for
  // slot 2 and latches it, the next returns true for slot 3, and further calls return false until
  // Update sees a slot released.
  for (int32_t slot = firstSlot; slot < kControllerSlotCount; ++slot) {
    if (mButtonLatch[slot] == 0 && mControllers[slot] != nullptr &&
        mControllers[slot]->IsButtonDown(kAnyButton)) {
      mButtonLatch[slot] = kLatchHold;
      return true;
    }
  }
  return false;
}

// Shares its latches with AnyButtonPressed, so a press taken by one of them is not reported again
// by the other. The mouse slot is neither read nor latched.
bool GameApp::AnyButtonPressedNoMouse() {
  const int32_t slots[] = {static_cast<int32_t>(ControllerSlot::Keyboard),
                           static_cast<int32_t>(ControllerSlot::Joystick1),
                           static_cast<int32_t>(ControllerSlot::Joystick2)};
  for (int32_t slot : slots) {
    if (mButtonLatch[slot] == 0 && mControllers[slot] != nullptr &&
        mControllers[slot]->IsButtonDown(kAnyButton)) {
      mButtonLatch[slot] = kLatchHold;
      return true;
    }
  }
  return false;
}

float GameApp::ScaleByDifficulty(float value) const {
  // A value of 100 gives 50, 100 or 200. The cast does not check its input, so a difficulty
  // outside the three cases falls through to the 0 below.
  switch (static_cast<Difficulty>(mDifficulty)) {
    case Difficulty::Pipsqueak: return value / 2.0f;
    case Difficulty::Normal: return value;
    case Difficulty::Frenzied: return value * 2.0f;
  }
  return 0.0f;
}

PlayerController* GameApp::Controller(int32_t slot) const {
  if (slot < 0 || slot >= kControllerSlotCount) return nullptr;
  return mControllers[slot];
}

// ---------------------------------------------------------------------------
// Game flow

void GameApp::EndGame(bool fadeMusic) {
  if (mSound != nullptr) mSound->StopAll();
  // The tar signs and arrows get their normal images back with the mirror
  // mode, so a game that does not set the mirror itself (a time trial)
  // never shows mirrored lettering on an unmirrored course.
  ApplyMirror(false);
  if (mGraphics != nullptr) mGraphics->SetCullMode(kCullSettingCcw);
  // A screen may have been deleted since the last Update, and calling Kill through its old pointer
  // would touch freed memory. The pointers are therefore checked against the manager first.
  ForgetRemovedScreens();
  // Kill only marks the screen; the manager deletes it in its removal pass. The pointer is dropped
  // right away so that a new screen can take its place.
  if (mTitleScreen != nullptr) mTitleScreen->Kill();
  mTitleScreen = nullptr;
  if (mMenu != nullptr) mMenu->Kill();
  mMenu = nullptr;
  DeleteAndClear(mSession);
  // fadeMusic governs only the module's own player. The race music is faded in either case.
  if (fadeMusic && mMusicModule != nullptr) mMusicModule->FadeOut(kMenuMusicFadeSeconds);
  if (mRaceMusic != nullptr) mRaceMusic->FadeOut(kRaceMusicFadeSeconds);
}

void GameApp::ShowTitle(bool withIntro) {
  if (mSound != nullptr) mSound->StopAll();
  auto title = std::make_unique<TitleGadget>(this, withIntro);
  mTitleScreen = title.get();
  mGadgets->AddGadget(title.release());
}

void GameApp::ShowMainMenu() {
  auto menu = std::make_unique<MainMenu>(this);
  mMenu = menu.get();
  mGadgets->AddGadget(menu.release());
}

void GameApp::ReturnToRaceList() {
  // The mode is read before EndGame deletes the session.
  const bool practice = mSession != nullptr && mSession->mPractice;
  EndGame(true);
  ShowTitle(false);
  // The order of the tests matters because the flags overlap. A practice run can have mParty set,
  // and StartRumble sets both mArena and mParty, so testing mParty earlier would open the party
  // list after an arena fight.
  if (practice) {
    mGadgets->AddGadget(new PracticeMenu(this));
  } else if (mArena) {
    mGadgets->AddGadget(new ArenaMenu(this));
  } else if (mParty) {
    mGadgets->AddGadget(new PartyRaceMenu(this));
  } else {
    mGadgets->AddGadget(new TimeTrialMenu(this));
  }
}

void GameApp::ApplyMirror(bool on) {
  // mMirror is not changed here. EndGame can thus switch the display back to normal while the
  // choice survives for StartTournament to apply again.
  if (mGraphics != nullptr) mGraphics->SetMirror(on);
  // The working textures keep their identity (meshes point at them) and
  // take over the image of the chosen copy.
  Texture* tarImage = on ? mTarSignMirrored : mTarSignNormal;
  Texture* arrowImage = on ? mArrowMirrored : mArrowNormal;
  if (mTarSign != nullptr && tarImage != nullptr) mTarSign->UseImageOf(*tarImage);
  if (mArrow != nullptr && arrowImage != nullptr) mArrow->UseImageOf(*arrowImage);
}

// ---------------------------------------------------------------------------
// Starting a game

void GameApp::SetPlayers(bool second) {
  // Player 0 always plays, player 1 plays only when `second` is true, and players 2 and 3 are off.
  for (int32_t i = 0; i < kPlayerCount; ++i) mPlayerSlots[i].mOff = !(i == 0 || (i == 1 && second));
}

void GameApp::StartTournament() {
  EndGame(true);
  mArena = false;
  SetPlayers(mParty);
  // EndGame has just switched mirroring off, so the chosen mode must be applied after it and
  // before the session is built.
  ApplyMirror(mMirror);
  if (mGraphics != nullptr) mGraphics->ApplyCullMode();
  mSession = new GameSession(this, mParty);
  mSession->Advance(true);
  // Ghost runs belong to time trials. Dropping both here also keeps a later time trial from taking
  // up a run made before this tournament.
  mGhostRun.reset();
  mBestGhost.reset();
}

void GameApp::ContinueTournament() {
  EndGame(true);
  mArena = false;
  SetPlayers(false);
  mSession = new GameSession(this, mParty);
  mSession->Continue(GameSession::kSaveFile);
  // Continue restores mMirror from the save, so the mirror is applied after it, whereas
  // StartTournament can do so before the session exists.
  ApplyMirror(mMirror);
  if (mGraphics != nullptr) mGraphics->ApplyCullMode();
  mGhostRun.reset();
  mBestGhost.reset();
}

void GameApp::StartPractice(int32_t raceIndex) {
  mArena = false;
  // Cleared for good and not just for display, so a device reset during practice cannot bring
  // mirroring back.
  mMirror = false;
  EndGame(true);
  SetPlayers(mParty);
  ApplyMirror(false);
  mDifficulty = static_cast<int32_t>(Difficulty::Normal);
  mSession = new GameSession(this, mParty);
  // This is an index from 0, so race 5 is passed as 4. The session's fields must be set before
  // Advance, which starts the game from them.
  mSession->mRaceNumber = raceIndex;
  mSession->mPractice = true;
  mSession->Advance(false);
  mGhostRun.reset();
  mBestGhost.reset();
}

void GameApp::StartSingleRace(int32_t raceIndex) {
  mArena = false;
  EndGame(true);
  // EndGame leaves the ghost runs alone, so the last run is still here to be judged. With a last
  // run of 3000 against a best of 3200, the last run becomes the best; on a tie the older best
  // stays.
  if (mGhostRun != nullptr && mBestGhost != nullptr) {
    if (mGhostRun->mTime < mBestGhost->mTime) mBestGhost = std::move(mGhostRun);
    mGhostRun.reset();
  } else if (mGhostRun != nullptr) {
    if (mGhostRun->mTime != GhostRecord::kNoTime) mBestGhost = std::move(mGhostRun);
    mGhostRun.reset();
  } else {
    // With no last run to compare, the best run in memory is dropped too, and only the race's file
    // can supply one below.
    mBestGhost.reset();
  }
  // EndGame left mirroring off, so a time trial runs unmirrored whatever mMirror says; only a
  // party race takes the setting.
  if (mParty) ApplyMirror(mMirror);
  // The new record must exist before the session starts the race, and it must be made after the
  // previous run has been judged above.
  mGhostRun = std::make_unique<GhostRecord>();
  // The run kept in the race's file races too: it replaces a best run of
  // another race and a slower one of this race. The board, built next,
  // makes its ghost ball for whichever best run there is.
  if (!mParty) {
    const int32_t race = raceIndex + 1;
    std::unique_ptr<GhostRecord> stored = GhostRecord::LoadFile(GhostFileName(race).Text(), race);
    const bool otherRace = mBestGhost != nullptr && stored != nullptr &&
                           std::strcmp(mBestGhost->mRaceTitle.Text(), stored->mRaceTitle.Text()) != 0;
    // For the same race, a stored 2900 replaces a best of 3000, while an equal time keeps the one
    // in memory. Times of different races are not comparable, so a best run of another race gives
    // way whatever its time.
    if (stored != nullptr && (mBestGhost == nullptr || otherRace || stored->mTime < mBestGhost->mTime)) {
      mBestGhost = std::move(stored);
    }
  }
  SetPlayers(mParty);
  mDifficulty = static_cast<int32_t>(Difficulty::Normal);
  mSession = new GameSession(this, mParty);
  mSession->mRaceNumber = raceIndex;
  mSession->mSingleRace = true;
  mSession->Advance(false);
  if (mSession->mBoard != nullptr) mGhostRun->mRaceTitle.Assign(mSession->mBoard->mTitle.Text());
  // The race's title is known only once the board exists. A best run of another race can get this
  // far when the new race has no stored run, and it is dropped here.
  if (mBestGhost != nullptr && std::strcmp(mBestGhost->mRaceTitle.Text(), mGhostRun->mRaceTitle.Text()) != 0) {
    mBestGhost.reset();
  }
}

String GameApp::GhostFileName(int32_t raceNumber) {
  // Race 5 gives DATA\\GHOST05.RUN. The two digits must fit the two wildcards of
  // kGhostFilePattern, which is what sends these files to the user's folder.
  return String(Format("DATA\\GHOST%02d.RUN", raceNumber));
}

void GameApp::KeepGhostRun(int32_t raceNumber) {
  if (mGhostRun == nullptr || mGhostRun->mTime == GhostRecord::kNoTime) return;
  const String file = GhostFileName(raceNumber);
  const std::unique_ptr<GhostRecord> kept = GhostRecord::LoadFile(file.Text(), raceNumber);
  // The file is replaced only by a strictly faster run: against a kept 3000, a 2990 is written and
  // another 3000 is not. A null result means there is no usable run to beat, so the new one is
  // saved.
  if (kept != nullptr && kept->mTime <= mGhostRun->mTime) return;
  (void)mGhostRun->SaveFile(file.Text(), raceNumber);
}

void GameApp::StartRumble(int32_t arena) {
  EndGame(true);
  mArena = true;
  // The flag stays set after the fight, which is why ReturnToRaceList looks at mArena before
  // mParty.
  mParty = true;
  for (int32_t i = 0; i < kPlayerCount; ++i) {
    // Only the off choice keeps a player out, so computer players take part. With the default
    // choices, players 1 and 2 fight; player 1 is in whatever the choice says.
    mPlayerSlots[i].mOff = i != 0 && mControllerChoice[i] == kChoiceOff;
  }
  ApplyMirror(false);
  mSession = new GameSession(this, true);
  // Arenas are passed by their number from 1 to 12, not by an index from 0 as in StartPractice and
  // StartSingleRace.
  mSession->mRaceNumber = arena;
  mSession->mSingleRace = true;
  mSession->Advance(false);
}
