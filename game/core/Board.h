#pragma once
// Board: the gadget that runs one race (and, through its subclass for the
// arena fight, one arena round). GameSession builds a concrete board by its
// number, calls its LoadLevel and adds it to the gadget manager; when the
// race is over the board itself opens the next screen.
//
// The board owns the level's world and collision meshes, its camera, its
// balls, its placed objects and machines, its overlays and effects, and
// deletes them in its destructor. Once per update it steps them in a fixed
// order (see Update), turns controller input into pushes on the player
// balls, counts the race clock, detects the finish and fades to the next
// screen. Race boards derive from it and override the slots they need.
//
// Modes as the board sees them: a tournament race (the session is neither
// practice nor single race), practice, and single race: a time trial
// (GameApp::mParty clear), a party race (mParty set, mArena clear) or an
// arena fight (mArena set).
//
// Ownership of balls: the ball lists own their balls, and Board::DeleteBall
// is the one way a ball goes: it leaves every list and the player's slot,
// every registered BallHolder forgets it, then it is deleted.
//
// Game times are counts of updates; 100 show as one second.

#include "engine/gui/Gadget.h"
#include "engine/util/Blinker.h"
#include "engine/util/Color.h"
#include "engine/util/ObjectList.h"
#include "engine/util/PointerList.h"
#include "engine/util/String.h"
#include "engine/util/Vec3.h"
#include "game/core/Effect.h"
#include "game/core/PathTracker.h"

#include <cstdint>
#include <memory>
#include <vector>

class Ball;
class BallHolder;
class Camera;
class GameApp;
class GameSession;
class GroupContact;
class MeshCollision;
class MeshWorld;
class Mousetrap;
class Overlay;
class Path;
class PlayerSlot;
class Spot;
class WavingFlag;

class Board : public Gadget {
 public:
  static constexpr int32_t kMaxPlayers = 4;
  static constexpr int32_t kRaceTimeFrame = 25;   // update at which the race time is poured in

  // The fields as listed below; the sound attenuation set to 500 and 1500;
  // each player slot's race marks cleared (its broken balls too in a single
  // race or on race 1); the taking-part slots listed in mPlayers at
  // FinishState 0; in a time trial with a best run, the ghost ball.
  explicit Board(GameApp* app);
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;
  // Deletes everything the board owns (the attached collisions leave the
  // level's collision first). The player slots are GameApp's and survive.
  ~Board() override;

  // --- Gadget operations ---
  // The update order, once per update:
  //   frame count; pause button; first-update camera snap; camera locus
  //   tracking; blinkers; title band; overlays; (stops here while the only
  //   player's ball is frozen) UpdateRace, UpdateBalls, UpdateCamera,
  //   CheckFinish; ControlPlayer for each player; effects.
  void Update() override;
  // One view (one player, or none), or the two halves of a party race;
  // then the clock, the overlays and the HUD over the whole screen.
  void Draw(Graphics* graphics) override;
  // The right button pauses (when the setting is on and the tournament is
  // not lost).
  void MouseDown(int32_t x, int32_t y, int32_t button) override;
  void MouseWheel(int32_t x, int32_t y, int32_t delta) override {}
  // Esc (27) pauses.
  void KeyDown(int32_t key) override;
  void KeyUp(int32_t key) override {}
  void Char(int32_t character) override {}
  void Notify(bool flag) override {}
  // Takes the keyboard focus once listed.
  void OnAdded(GadgetManager* manager) override;

  // --- the board's own operations ---
  // The common level start: camera, the world's fog, ambient light, lights
  // and camera locus, the blank cursor, the goal pictures and arena lock,
  // fog and clip ranges, trackers, the song. A race board's override first
  // builds mWorld and mCollision, runs this, then PlaceObjects.
  virtual void LoadLevel();
  // Machines, the white fade, the race-time overlays, the countdown and the
  // race clock.
  virtual void UpdateRace();
  // Every ball's step (camera first), respawn or deletion of broken balls,
  // the ghost recording of a time trial.
  virtual void UpdateBalls();
  virtual void UpdateCamera() {}
  // The end of the race once every player is done: the winner screen after
  // the last tournament race, else the fade and the next screen by mode.
  virtual void CheckFinish();
  // One player's finish state machine (FinishState 1 to 5).
  virtual void UpdateFinish(PlayerSlot* player);
  virtual void DrawWorld(Graphics* graphics);
  virtual void DrawBalls(Graphics* graphics);
  virtual void DrawBallTexts(Graphics* graphics);
  virtual void DrawHud(Graphics* graphics);
  virtual void DrawTime(Graphics* graphics);
  // The base trigger table (subclasses test their own names first).
  virtual void OnTrigger(Ball* ball, const GroupContact& contact);
  virtual void OnBallShattered(Ball* ball) {}
  // Controller input as a push on the player's ball, while racing.
  virtual void ControlPlayer(PlayerSlot* player);
  // Balls, safe spots and every placed object from the world's spots.
  virtual void PlaceObjects();
  // The level's factory for named placements: a subclass builds what it
  // knows by the spot's name and returns the object to draw and its
  // collision (either may stay null). The base builds nothing. Everything
  // returned becomes the board's: it deletes both objects.
  virtual void CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                                  Spot& spot);
  // Named events raised by machines; nothing in the base.
  virtual void OnEvent(const char* name) {}
  // The player's controller input as a push vector in the world.
  virtual void GetControlVector(Vec3& out, int32_t playerIndex);

  // Places mCamera for the ball (toward the camera locus when usePath) and
  // hands it to Graphics.
  void FollowBall(Ball* ball, bool usePath);
  // Every ball of mBalls may start shaking.
  void Shockwave(float x, float y, float z);
  void Shockwave(const Vec3& p) { Shockwave(p.x, p.y, p.z); }
  // The pause entry point of the three triggers.
  void OpenPauseMenu(bool withMenu);
  // After a won tournament: the high-score entry or the table.
  void OpenHighScoreScreen();
  // Reads the race's times from "racedata.xml" and picks the time trial's
  // target from the awards held.
  void LoadRaceData(const char* key);
  // The arena of races 4 to 12 opens (the secret's trigger).
  void UnlockArena();
  void ShowArenaLock();

  // --- ball ownership ---
  // The one way a ball goes away (see the class comment). Null is ignored.
  void DeleteBall(Ball* ball);
  void AddBallHolder(BallHolder* holder);
  void RemoveBallHolder(BallHolder* holder);
  // Puts a machine on the active list unless it is there already.
  void ActivateMachine(MeshWorld* machine);
  // A machine template: the world `name` loaded into mMachineMeshes (a
  // world that cannot be loaded ends the program, as every world does).
  MeshWorld* LoadMachineMesh(const char* name);
  // A collision template built from a machine template, kept in
  // mMachineCollisions.
  MeshCollision* LoadMachineCollision(MeshWorld& machineMesh);

  // --- mode, from the session and the application ---
  bool IsPractice() const;
  bool IsSingleRace() const;
  bool IsTournament() const { return !IsPractice() && !IsSingleRace(); }
  bool IsTimeTrial() const;
  bool IsPartyRace() const;
  bool IsArenaFight() const;
  int32_t RaceNumber() const;
  GameSession* Session() const;

 protected:
  // The placement operations, in PlaceObjects' order.
  void PlacePlayerBalls();
  void PlaceSafeSpots();
  // The enemy balls of the "BADBALL" spots.
  void PlaceBadBalls();
  void PlaceMousetraps();
  void PlaceSecret();
  void PlaceFlags();
  void PlaceSigns();
  void PlaceEntities();
  // A placed object drawn with the world and, with a collision, solid.
  void AddPlacedObject(MeshWorld* object, MeshCollision* collision);
  // Parts of the trigger table.
  void ReachGoal(Ball* ball);
  void SpringMousetrap(Ball* ball, const GroupContact& contact);
  void ActionTrigger(Ball* ball, const GroupContact& contact, const char* name);
  // Clock digits as the HUD shows them ("%d" seconds and ".%.1d" tenths).
  void DrawClock(Graphics* graphics, int32_t time, float right, float top, float tenthsTop,
                 float scale, const Color& color, int32_t shadow);
  // The ball lists walked for a step: FollowBall and Update, then respawn
  // or deletion of the broken balls.
  void StepBalls(PointerList& balls, bool arenaRespawn);
  void RefillDrawList();
  // Out of time for one player.
  void PlayerOutOfTime(PlayerSlot* player);
  void LeaveRace();
  // Deletes the balls, then the placed objects and machines with their
  // collisions (detached from the level first). The destructor starts with
  // it, before the machine templates go.
  void DeleteLevelObjects();

 public:
  // --- fields; race boards, balls, machines and overlays use them directly ---
  GameApp* mGameApp;                       // the application; not owned
  std::unique_ptr<Camera> mCamera;         // made by LoadLevel; none before
  bool mNoPause = false;                   // set at a time-out: the pause button stays shut
  Blinker mFastBlinker{25};
  Blinker mSlowBlinker{50};                // the clock's low-time warning
  std::unique_ptr<MeshWorld> mWorld;       // the level's world, set by the race board's LoadLevel
  std::unique_ptr<MeshCollision> mCollision;  // its collision twin; machines attach to it
  int32_t mBlockingCount = 0;              // overlays still holding the race
  PointerList mOverlays;                   // Overlay, owned, drawn in order
  bool mGoalReached = false;               // the first N:GOAL contact of the race happened
  PointerList mOwnedObjects;               // MeshWorld placed objects and machines, owned
  PointerList mEntityCollisions;           // MeshCollision of placed objects, owned, attached to mCollision
  Color mColor;                            // board colour, set by the race board; tints the clock
  PointerList mSafeSpots;                  // Spot of the world (not owned): the respawn points
  PointerList mMousetraps;                 // Mousetrap placed (in mOwnedObjects)
  PointerList mFlagSpots;                  // Spot of the world: FLAG and SMALLFLAG placements
  PointerList mActiveMachines;             // MeshWorld stepped by UpdateRace (in mOwnedObjects)
  int32_t mPar = 100;                      // least time left at the goal for the par bonus, units
  int32_t mWeaselTime = 0;                 // the weasel award's time, units
  int32_t mTimeLimit = 0;                  // the race's TIME, units
  int32_t mGoldTime = 0;                   // award times, units
  int32_t mSilverTime = 0;
  int32_t mBronzeTime = 0;
  int32_t mTargetTime = 0;                 // the time trial's shown target, units
  bool mFirstUpdate = true;                // until the first Update
  String mTitle;                           // the race title ("WARM-UP RACE")
  int32_t mBannerOffset = 800;             // title band slide, logical pixels
  float mCameraYaw = 135.0f;               // degrees
  float mCameraDistance = 1100.0f;         // world units
  Ball* mViewBall = nullptr;               // the ball of the view being drawn; not owned
  PointerList mBalls;                      // Ball, owned: player and enemy balls
  PointerList mExtraBalls;                 // Ball, owned: shards and balls subclasses add
  Ball* mGhostBall = nullptr;              // the time-trial ghost, owned, or none
  int32_t mFrame = 0;                      // updates since the board was created
  float mFade = 1.0f;                      // the white fade, 1 = white
  int32_t mPlayerCount = 0;                // taking-part players
  PointerList mPlayers;                    // PlayerSlot of GameApp, in slot order; not owned
  std::vector<Ball*> mDrawList;            // this frame's balls, farthest first; not owned
  bool mRacing;                            // the countdown is over and the clock runs
  int32_t mCountdownStep = 0;              // 0 READY, 1 SET, 2 GO
  float mCountdownProgress = 0.0f;
  bool mWhistlePending = true;             // the start whistle has not sounded yet
  float mCorners[4][2] = {{50, 50}, {750, 50}, {50, 550}, {750, 550}};  // per-player HUD corners
  Color mPlayerColors[kMaxPlayers];        // player 1 white, 2 blue, 3 red, 4 yellow
  ObjectList<Effect> mEffects;             // board effects, owned
  std::unique_ptr<WavingFlag> mFlag;       // made by the first FLAG spot, or none
  Path* mCameraLocus = nullptr;            // the world's CAMERALOCUS path, or none; the world's
  PathTracker mLocusTrackers[2];           // the first follows mCameraLocus
  float mHudAlpha = 1.0f;                  // alpha of the clock and target (overlays fade it)
  String mSongName;                        // the level song, set by the race board
  bool mLastRace = false;                  // the last race of a tournament (set by that board)
  Vec3 mCameraOffset{0.0f, -150.0f, 0.0f}; // added to the followed point
  std::vector<BallHolder*> mBallHolders;   // told before a ball is deleted; not owned
  // Templates a board loads for its machines to instance (a disc, a saw, a
  // tile, a tipper's collision): members of the board itself, so that they
  // are freed after the destructor's body has deleted every machine that
  // shares their geometry. Collisions are freed before the worlds they were
  // built from. A subclass needs no destructor of its own for them.
  std::vector<std::unique_ptr<MeshWorld>> mMachineMeshes;
  std::vector<std::unique_ptr<MeshCollision>> mMachineCollisions;
};
