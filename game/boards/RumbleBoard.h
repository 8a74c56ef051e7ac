#pragma once
// RumbleBoard: the board of the arena fight. Two to four balls, each steered
// by a player or by the computer, roll on a small arena and knock each other
// off it. It is never built by itself: each of the twelve arenas is a
// subclass that sets its names, song and colour and loads its own world in
// its LoadLevel, then calls RumbleBoard::LoadLevel and PlaceObjects.
//
// What every arena shares lives here: the fight timer (6000 hundredths,
// one off every second update once the countdown is over), the four
// scores, the time-out with its tie breaker and the game over, the camera
// that frames every ball, the HUD of timer and score badges, the spawn
// platforms and stands, the computer players' steering, and the recolouring
// of the shared meshes to match the arena.
//
// Scores: a player gets a point whenever another player's ball falls out
// ("E:LIMIT") or any other ball shatters, as long as the player's own ball
// is in play and not waiting after a respawn. Points are never taken away;
// none count once the fight is decided.

#include "engine/util/Blinker.h"
#include "engine/util/Color.h"
#include "engine/util/Vec3.h"
#include "game/core/Board.h"

#include <cstdint>
#include <functional>
#include <memory>

class MeshWorld;

class RumbleBoard : public Board {
 public:
  static constexpr int32_t kFightTime = 6000;      // hundredths shown; one off every second update
  static constexpr int32_t kBannerDuration = 500;  // updates of the round banner
  static constexpr float kLeastDistance = 800.0f;  // the framing camera comes no nearer

  // Object name "RumbleBoard", no song and no title, the timer at 6000,
  // every score 0, no shared meshes yet.
  explicit RumbleBoard(GameApp* app);
  ~RumbleBoard() override;

  // Board::Update, the tie blinker, then the fight timer and the time-out.
  void Update() override;
  // One whole-screen view: world, balls, their texts, then DrawTime, DrawHud.
  void Draw(Graphics* graphics) override;
  // Called by the arena's LoadLevel once mWorld and mCollision exist and
  // before PlaceObjects: the shared meshes (recoloured for the arena), the
  // base level start, then the camera framed on "CAMERALOOKAT".
  void LoadLevel() override;
  // The camera that frames every ball; still once the fight is decided.
  void UpdateCamera() override;
  // Timer panel, time, score badges, overlays and "TIE BREAKER!".
  void DrawTime(Graphics* graphics) override;
  // "N:SINKPLATFORM" hands the ball to its platform, "E:LIMIT" scores a
  // fall-out; then the base triggers.
  void OnTrigger(Ball* ball, const GroupContact& contact) override;
  // Scores a shattered ball for the others.
  void OnBallShattered(Ball* ball) override;
  // "PLATFORM" builds a spawn platform, "STANDS" the scenery; nothing else.
  void CreatePlacedObject(const char* name, MeshWorld*& render, MeshCollision*& collision,
                          Spot& spot) override;
  // Computer players push their ball toward a target ball; human players
  // steer as on every board.
  void GetControlVector(Vec3& out, int32_t playerIndex) override;

  // Gives a shared mesh the arena's board tile texture and its plain
  // (untextured) material.
  virtual void MatchArenaMaterials(MeshWorld* mesh);

  // --- the rules, for the arenas and the tests ---
  // Whether the player (0..3) takes part in the fight.
  bool TakesPart(int32_t playerIndex) const;
  // Whether the player is steered by the computer.
  bool IsComputerPlayer(int32_t playerIndex) const;
  // One point to every taking-part player other than `owner` (-1: none)
  // whose ball is in play and not waiting after a respawn.
  void AwardPoint(int32_t owner);
  // A random whole number in [0, n): the draws of the steering and of the
  // arenas' own machine logic.
  int32_t Draw(int32_t n);
  // Whether the ball is a human player's (a ball of no player is not).
  bool IsHumanBall(const Ball& ball) const;
  // The computer steering's shared steps. SteeredBall: for a human player
  // `out` gets the player's own control and the result is null; for a
  // computer player `out` is cleared and the result is its ball, or null
  // while it has none or no control. Retarget: one draw in 20 (or no target
  // yet) looks anew, trying up to 20 draws among `count` candidates
  // (candidate(i)) for the first that is not this ball, above the floor
  // and `takes` allows. AimAt: the unit direction to the target (to the
  // origin without one), zero when it is the ball's own place.
  Ball* SteeredBall(Vec3& out, int32_t playerIndex);
  void Retarget(Ball& ball, int32_t count, const std::function<Ball*(int32_t)>& candidate,
                const std::function<bool(const Ball&)>& takes);
  static Vec3 AimAt(const Ball& ball);
  // The steering of the arenas whose floors lie at several heights, for a
  // computer player (a human player steers as on every board): the target
  // is picked among the balls higher than the lowest by more than 15 and
  // the human players' balls within 15 of this ball's height, or among
  // every ball when there is none such; the push toward it is 1/divisor
  // long and level.
  void SteerByHeight(Vec3& out, int32_t playerIndex, float divisor);
  // Gives the arena world's plain material (its first untextured one,
  // before any textured one) a flat colour with no shine or glow, before
  // the shared meshes copy it.
  void PaintPlainMaterial(const Color& color);

 private:
  // The timer has run out: a tie breaker, or the winner's banner.
  void TimeUp();

 public:
  MeshWorld* mSpawnPlatformMesh = nullptr;  // "levels\arena-spawnplatform", shared by the platforms; in mMachineMeshes
  MeshWorld* mStandsMesh = nullptr;         // "levels\arena-stands", shared by the stands
  int32_t mFightTimer = kFightTime;  // hundredths left
  bool mHalfStep = false;            // flips every racing update; the timer steps when it turns true
  int32_t mScores[kMaxPlayers] = {}; // points of players 1 to 4
  bool mGameOver = false;            // the fight is decided
  bool mTieBreaker = false;          // time is up and the best score is shared
  Blinker mTieBlinker{25};           // blinks "TIE BREAKER!", 25 updates on, 25 off
  Vec3 mCameraFocus;                 // the point the camera looks at, world units
  Vec3 mLookAt;                      // the arena's "CAMERALOOKAT" spot
  float mWantedDistance = kLeastDistance;  // camera distance eased toward, world units
  int32_t mDistanceSteps = 1;        // 1-unit distance steps per update, at least 1
  // Where Draw's numbers come from: Random::Global() unless a test gives a
  // script.
  std::function<int32_t(int32_t)> mSteeringDraw;
};
