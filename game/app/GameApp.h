#pragma once
// GameApp: the game's App and its only instance, a global object that main
// builds last. It fixes the product settings (title, version, settings key,
// rates, screen), starts the game's services after the framework's (blank
// cursor, logical 800 by 600 screen, fog and clip ranges, the shadow
// texture, the music module with its song list, the four controller slots),
// declares every shared asset to the loading screen, keeps the player's
// progress (unlocks, best times, medals, controller choices, options) in the
// settings store, and offers the confirm test and the game-flow operations
// that menus and boards call. GameSession runs the game in progress.
//
// Other screens, boards and machines read and write the fields below
// directly: the session, the mode flags, the options, the unlocks, best
// times and medals, the controller slots and their latches, the player
// slots, the controller choices, the party tally, the asset pointers and the
// three music players.

#include "engine/app/App.h"
#include "engine/util/String.h"
#include "game/app/GameSounds.h"
#include "game/app/GameTypes.h"
#include "game/app/PlayerSlot.h"

#include <cstdint>
#include <memory>

class Font;
class GhostRecord;
class GameSession;
class HighScoreTable;
class Mesh;
class MeshCollision;
class MeshWorld;
class MusicModule;
class PlayerController;
class Sound;
class Sprite;
class Texture;

class GameApp : public App {
 public:
  static constexpr int32_t kRaceCount = 12;           // races and arenas 1..12
  static constexpr int32_t kLockedCount = 9;          // races (arenas) 4..12 can be locked
  static constexpr int32_t kBestTimeCount = 20;       // best-time and medal entries, by race number - 1
  static constexpr int32_t kMedalKinds = 4;           // bronze, silver, gold, weasel
  static constexpr int32_t kNoBestTime = 99999900;    // a best time that was never set
  static constexpr int32_t kLatchHold = 50;           // a taken confirm's latch value
  static constexpr int32_t kTileTextureCount = 19;    // board tiles drawn without smoothing
  static constexpr int32_t kTitlePictureCount = 4;    // "title1.png" .. "title4.png"
  static constexpr int32_t kTrotMeshCount = 3;        // "Meshes\Rodent-trot1" .. 3
  static constexpr const char* kHighScoreFile = "DATA\\HS.CFG";
  // Every race's best run file, "DATA\GHOST01.RUN" to "DATA\GHOST12.RUN".
  static constexpr const char* kGhostFilePattern = "DATA\\GHOST??.RUN";

  // Creates the "Data" folder when "DATA" is missing, fixes the product
  // settings and fills the high-score table (five defaults that the file
  // replaces when it can be read).
  GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;
  // Saves the high-score file and deletes every screen, the session, the
  // declared assets, the controller slots and the table. The gadgets go
  // first, so no screen outlives the assets it draws.
  ~GameApp() override;

  // --- App operations the game replaces ---
  void Initialize(void* instance, const char* commandLine) override;
  void LoadSettings() override;
  void SaveSettings() override;
  // App::Update, then each controller slot's latch is cleared once none of
  // its buttons is down, and screens the gadget manager has deleted are
  // forgotten.
  void Update() override;
  // Called by the loader once the player confirms the loaded assets.
  void FinishLoad() override;
  // The brand splash is over: the loading screen runs on.
  void SplashDone() override;
  // A device reset clears the mirror mode; this puts it back.
  void DeviceRestored() override;

  // --- the game's own operations ---
  // Builds the four controller slots from the InputManager: 0 the keyboard,
  // 1 the mouse (present whenever the keyboard is), 2 and 3 the first and
  // second joystick; a missing device gives kind 0 "Not Connected".
  void CreateControllers();

  // Creates the loading screen, queues every shared asset on it and adds it
  // to the gadget manager.
  virtual void DeclareAssets();

  // The confirm test of menus, dialogs and boards: true once per press of a
  // button of a controller slot from `firstSlot` to 3 (with firstSlot 2 the
  // keyboard's action keys count first, on slot 0's latch). A taken press
  // latches its slot until all of the slot's buttons are up.
  bool AnyButtonPressed(int32_t firstSlot);
  // The same over slots 0, 2 and 3 (not the mouse).
  bool AnyButtonPressedNoMouse();
  // value / 2 at PIPSQUEAK, value at NORMAL, value x 2 at FRENZIED, else 0.
  float ScaleByDifficulty(float value) const;

  // Ends what is running: every sound stopped, mirror mode off (the tar
  // signs and arrows back to their normal images) with counter-clockwise
  // culling, the title and menu killed, the session deleted (its board with
  // it), the music faded out.
  void EndGame(bool fadeMusic);

  // Stops every sound and shows the title backdrop (kept as mTitleScreen)
  // with the title song, from its intro or faded in without it.
  void ShowTitle(bool withIntro);

  // Creates the main menu, keeps it as mMenu and adds it.
  void ShowMainMenu();

  // Leaves a practice run, time trial, party race or arena fight for the
  // list it was chosen from: EndGame(true), every sound stopped, the title
  // backdrop without its intro, then the list menu of that mode over it (the
  // practice, time-trial, party-race or arena list).
  void ReturnToRaceList();

  // --- starting a game; each first ends what was running (EndGame) ---
  // A new tournament at mDifficulty (mirrored when mMirror): player 1, and
  // player 2 in a party game; the standings before race 1 open.
  void StartTournament();
  // The saved tournament "DATA\TOURNAMENT.SAV" with player 1 alone: its
  // mirror flag, difficulty and progress come back and its standings open.
  void ContinueTournament();
  // A practice race of race index 0..11 at NORMAL, unmirrored.
  void StartPractice(int32_t raceIndex);
  // A time trial (or, with mParty, a party race) of race index 0..11 at
  // NORMAL. The faster of the last run and the best run is kept as the
  // best run (a run that never reached the goal is no best run), and it is
  // dropped unless it was run on the same race.
  void StartSingleRace(int32_t raceIndex);
  // An arena fight on arena 1..12: player 1 and every other player whose
  // controller choice is not off, unmirrored, at the difficulty and with
  // the best runs the game already had.
  void StartRumble(int32_t arena);

  // The file that keeps the best time-trial run of race `raceNumber`
  // (1..12): "DATA\GHOST01.RUN" to "DATA\GHOST12.RUN".
  static String GhostFileName(int32_t raceNumber);
  // Called when a time trial's result is shown: the run just recorded is
  // written as the race's run file when it reached the goal faster than
  // the run the file holds (or the file holds none).
  void KeepGhostRun(int32_t raceNumber);

  // The controller slot, or null before Initialize made it.
  PlayerController* Controller(int32_t slot) const;
  // A declared sound, or null before it was loaded.
  Sound* GetSound(GameSound sound) const { return mSounds[static_cast<int32_t>(sound)]; }

 private:
  // Players 1 (and 2 when `second`) take part, 3 and 4 do not.
  void SetPlayers(bool second);
  // Mirror mode on or off for a game: Graphics' mirror mode, the cull mode
  // applied again, and the working tar-sign and arrow textures given the
  // images of their mirrored or normal copies.
  void ApplyMirror(bool on);
  // Clears the screen pointers whose gadgets the manager no longer lists.
  void ForgetRemovedScreens();
  void DeleteAssets();
  void LoadProgress();
  void SaveProgress();

 public:
  // --- fields; cooperating classes use them directly ---
  GameSession* mSession = nullptr;        // the game in progress, none between games; owned
  Gadget* mMenu = nullptr;                // the main menu while shown; owned by the gadget manager
  Gadget* mTitleScreen = nullptr;         // the title backdrop while shown; owned by the gadget manager
  Gadget* mLoadingScreen = nullptr;       // the loading screen while listed; owned by the gadget manager
  Sprite* mLoaderPicture = nullptr;       // "Loader.png", handed over by the loading screen; owned
  Sprite* mLoaderBackdrop = nullptr;      // "loaderbkg.png", handed over the same way; owned
  HighScoreTable* mHighScores = nullptr;  // room for five entries; owned
  bool mParty = false;                    // a game with more than one player
  bool mMirror = false;                   // the current game is mirrored
  bool mArena = false;                    // the current game is an arena fight
  bool mRightButtonPause = true;          // the right mouse button opens the pause menu
  int32_t mDifficulty = 0;                // Difficulty: 0 PIPSQUEAK, 1 NORMAL, 2 FRENZIED
  plat::CursorHandle mBlankCursor = plat::CursorKind::Blank;  // the game screens' invisible cursor
  Texture* mShadowTexture = nullptr;      // "shadow.png", the ball's blob shadow; one reference held

  // Declared assets (GameApp::DeclareAssets), each owned; null until loaded.
  // Sprites:
  Sprite* mTitleTextLeft = nullptr;       // "titletext-left.png"
  Sprite* mTitleTextRight = nullptr;      // "titletext-right.png"
  Sprite* mNibbet1 = nullptr;             // "textures\nibbet1.png"
  Sprite* mNibbet2 = nullptr;             // "textures\nibbet2.png"
  Sprite* mNibbet3 = nullptr;             // "textures\nibbet3.png"
  Sprite* mBlueBlot = nullptr;            // "blueblot.png"
  Sprite* mBlueBlot2 = nullptr;           // "blueblot2.png"
  Sprite* mBlueCircle = nullptr;          // "bluecircle.png"
  Sprite* mWeaselBox = nullptr;           // "weaselbox.png"
  Sprite* mBallBorder = nullptr;          // "ballborder.png"
  Sprite* mBallBurner = nullptr;          // "ballburner.png"
  Sprite* mSweat = nullptr;               // "sweat.png"
  Sprite* mZaravuverizod = nullptr;       // "zaravuverizod.png"
  Sprite* mStar = nullptr;                // "star.png"
  Sprite* mDust = nullptr;                // "dust.png"
  Sprite* mTimerBlot = nullptr;           // "timerblot.png"
  Sprite* mChrome = nullptr;              // "chrome.png"
  Sprite* mChromeShadow = nullptr;        // "chromeshadow.png"
  Sprite* mSafeCircle = nullptr;          // "safecircle.png"
  Sprite* mLock = nullptr;                // "lock.png"
  Sprite* mLock2 = nullptr;               // "lock.png" again, a separate object
  Sprite* mBronzeSmall = nullptr;         // "bronze-small.png"
  Sprite* mSilverSmall = nullptr;         // "silver-small.png"
  Sprite* mGoldSmall = nullptr;           // "gold-small.png"
  Sprite* mGoldenWeasel = nullptr;        // "goldenweasel.png"
  Sprite* mBronzeIcon = nullptr;          // "bronze-icon.png"
  Sprite* mSilverIcon = nullptr;          // "silver-icon.png"
  Sprite* mGoldIcon = nullptr;            // "gold-icon.png"
  Sprite* mGoldenWeaselIcon = nullptr;    // "goldenweasel-icon.png"
  Sprite* mRacePictures[kRaceCount] = {}; // "tourney-beginner.png" .. "tourney-Master.png", by race number - 1
  Sprite* mTournamentPicture = nullptr;   // "tournament.png"
  Sprite* mTimeTrialsPicture = nullptr;   // "timetrials.png"
  Sprite* mPartyRacePicture = nullptr;    // "partyrace.png"
  Sprite* mRodentRumblePicture = nullptr; // "rodentrumble.png"
  Sprite* mMirrorPicture = nullptr;       // "mirror.png"
  Sprite* mBurst = nullptr;               // "Burst.png"
  Sprite* mLost = nullptr;                // "Lost.png"
  Sprite* mWinner = nullptr;              // "Winner.png"
  Sprite* mWinner2p = nullptr;            // "Winner2p.png"
  Sprite* mTitlePictures[kTitlePictureCount] = {};  // "title1.png" .. "title4.png"
  Sprite* mUnlockPicture = nullptr;       // "unlock.png"
  Sprite* mScoreBall = nullptr;           // "scoreball.png"
  Sprite* mReadyText = nullptr;           // "readytext.png"
  Sprite* mSetText = nullptr;             // "settext.png"
  Sprite* mGoText = nullptr;              // "gotext.png"
  // Fonts (folders with "font.description"):
  Font* mFont28 = nullptr;                // "fonts\showcardgothic28", the menus' font
  Font* mFont12 = nullptr;                // "fonts\arialnarrow12bold"
  Font* mFont14 = nullptr;                // "fonts\showcardgothic14"
  Font* mFont72 = nullptr;                // "fonts\showcardgothic72"
  Font* mFont16 = nullptr;                // "fonts\showcardgothic16"
  // Textures; "working" copies are the shared objects meshes use, whose
  // image the game swaps; the other copies only lend their images. One
  // reference each:
  Texture* mTarSign = nullptr;            // "sign-bewarethetar.png", working (shared)
  Texture* mTarSignNormal = nullptr;      // its normal image (own copy)
  Texture* mTarSignMirrored = nullptr;    // "sign-bewarethetar-mirrored.png" (shared)
  Texture* mGoal = nullptr;               // "goal.png", working (shared)
  Texture* mGoalNormal = nullptr;         // own copy
  Texture* mGoalLit = nullptr;            // "goal-lit.png" (own)
  Texture* mGoalMirrored = nullptr;       // "goal-mirrored.png" (own)
  Texture* mGoalLitMirrored = nullptr;    // "goal-lit-mirrored.png" (own)
  Texture* mLockTile = nullptr;           // "locktile.png", working (shared)
  Texture* mLockTileNormal = nullptr;     // own copy
  Texture* mLockTile2 = nullptr;          // "locktile2.png" (own)
  Texture* mGoalRound = nullptr;          // "goal-round.png", working (shared)
  Texture* mGoalRoundNormal = nullptr;    // own copy
  Texture* mGoalRoundLit = nullptr;       // "goal-round-lit.png" (own)
  Texture* mGoalRoundMirrored = nullptr;  // "goal-round-mirrored.png" (own)
  Texture* mGoalRoundLitMirrored = nullptr;  // "goal-round-lit-mirrored.png" (own)
  Texture* mArrow = nullptr;              // "arrow1.png", working (shared)
  Texture* mArrowNormal = nullptr;        // own copy
  Texture* mArrowMirrored = nullptr;      // "arrow1-mirrored.png" (shared)
  Texture* mTileTextures[kTileTextureCount] = {};  // board tiles, shared, in declaration order
  // Meshes:
  Mesh* mSphere = nullptr;                // "Meshes\Sphere", the ball
  Mesh* mSphereBreak1 = nullptr;          // "Meshes\SphereBreak1"
  Mesh* mSphereBreak2 = nullptr;          // "Meshes\SphereBreak2"
  Mesh* mRBGlare = nullptr;               // "Meshes\RBGlare"
  Mesh* mSphereTar = nullptr;             // "Meshes\Sphere+Tar"
  Mesh* mRodentWaiting = nullptr;         // "Meshes\Rodent-Waiting"
  Mesh* mRodentTrot[kTrotMeshCount] = {}; // "Meshes\Rodent-trot1" .. 3
  Mesh* mEightBall = nullptr;             // "Meshes\8Ball"
  Mesh* mFunBall = nullptr;               // "Meshes\FunBall"
  Mesh* mBell = nullptr;                  // "Meshes\Bell"
  Mesh* mDizzy = nullptr;                 // "Meshes\Dizzy"
  Mesh* mTarBubble = nullptr;             // "Meshes\tarbubble"
  Mesh* mFanBlades = nullptr;             // "Meshes\fanblades"
  Mesh* mFanBody = nullptr;               // "Meshes\fanbody"
  Mesh* mSawBlade = nullptr;              // "Meshes\sawblade"
  Mesh* mDawgShoe = nullptr;              // "Meshes\dawgshoe"
  Mesh* mDawgShoe2 = nullptr;             // "Meshes\dawgshoe2"
  Mesh* mDawgShadow = nullptr;            // "Meshes\dawgshadow"
  Mesh* mSawFace = nullptr;               // "Meshes\sawface"
  Mesh* mSawFace2 = nullptr;              // "Meshes\sawface2"
  Mesh* mMouseTrapShadow = nullptr;       // "Meshes\mousetrapshadow"
  // World meshes (machine templates) and the collision meshes built from them:
  MeshWorld* mMouseTrapWorld = nullptr;      // "Levels\MouseTrap"
  MeshWorld* mSecretWorld = nullptr;         // "Levels\Secret"
  MeshWorld* mSecretUnlockWorld = nullptr;   // "Levels\Secret-Unlock"
  MeshWorld* mTrapdoor1World = nullptr;      // "Levels\Level4-Trapdoor1"
  MeshWorld* mTrapdoor2World = nullptr;      // "Levels\Level4-Trapdoor2"
  MeshWorld* mPopupSignWorld = nullptr;      // "Levels\PopupSign"
  MeshWorld* mLifterWorld = nullptr;         // "Levels\Level6-Lifter"
  MeshCollision* mMouseTrapCollision = nullptr;  // from mMouseTrapWorld
  MeshCollision* mTrapdoor1Collision = nullptr;  // from mTrapdoor1World
  MeshCollision* mTrapdoor2Collision = nullptr;  // from mTrapdoor2World
  MeshCollision* mPopupSignCollision = nullptr;  // from mPopupSignWorld
  // Sounds, by GameSound; owned by the SoundManager, which deletes them:
  Sound* mSounds[kGameSoundCount] = {};

  MusicModule* mMusicModule = nullptr;    // "music\music.mo3"; none when it could not be loaded; the MusicManager owns it
  MusicModule* mTitleMusic = nullptr;     // a copy played by the title and menus; none without the module
  MusicModule* mRaceMusic = nullptr;      // a copy played by boards, name entry, some dialogs; none without the module
  PlayerController* mControllers[kControllerSlotCount] = {};  // the controller slots; owned
  int32_t mButtonLatch[kControllerSlotCount] = {};  // per slot: 50 after a taken confirm, until released
  PlayerSlot mPlayerSlots[kPlayerCount];  // the four players, numbers 0..3
  float mMouseSensitivity = 0.5f;         // 0..1
  bool mMirrorUnlocked = false;           // the mirror tournament is open
  bool mRaceUnlocked[kLockedCount] = {};  // races 4..12 open (1..3 always are)
  bool mArenaUnlocked[kLockedCount] = {}; // arenas 4..12 open (1..3 always are)
  int32_t mBestTime[kBestTimeCount] = {}; // per race number - 1, game time units; kNoBestTime = none
  uint8_t mMedals[kBestTimeCount][kMedalKinds] = {};  // per race: bronze, silver, gold, weasel won (0 or 1)
  int32_t mControllerChoice[kPlayerCount] = {1, 0, kChoiceOff, kChoiceOff};  // per player
  int32_t mPartyScore[kPlayerCount] = {}; // party tally: +4 per party-race or arena-round win
  std::unique_ptr<GhostRecord> mGhostRun;   // the time-trial run being recorded, or none
  std::unique_ptr<GhostRecord> mBestGhost;  // the best run kept, or none
};
