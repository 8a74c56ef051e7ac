#pragma once
// BumperLights: the lit bumpers of some race boards and arenas. Bumper k
// (from 1) is every world group named "N:BUMPER<k>". A ball that touches a
// group whose name begins "N:BUMPER" (any case) bounces off with its
// horizontal speed times the board's multiplier, held between a lower and
// an upper length, and the bumper numbered after the prefix lights up; the
// light fades by 0.05 per update. The owning board collects the groups once
// its world is loaded, forwards the contacts from OnTrigger, steps the
// lights after its race step and draws them after the world.

#include "engine/util/PointerList.h"

#include <cstdint>
#include <memory>
#include <vector>

class Ball;
class GameApp;
class Graphics;
class MeshWorld;

class BumperLights {
 public:
  // `count` bumpers; a bounce takes the horizontal velocity times
  // `multiplier`, no shorter than `lowest` and no longer than `highest`.
  BumperLights(int32_t count, float multiplier, float lowest, float highest);
  BumperLights(const BumperLights&) = delete;
  BumperLights& operator=(const BumperLights&) = delete;
  ~BumperLights();

  // Gathers the groups of bumpers 1..count from the world (whole tree,
  // names matched exactly); every light off.
  void Collect(MeshWorld& world);
  // A bumper contact (a group name beginning "N:BUMPER"): the sound at the
  // ball's place, the bounce and the light. False for any other name.
  bool Contact(GameApp* app, Ball& ball, const char* groupName);
  // Every light fades by 0.05, held at 0.
  void Update();
  // The lit bumpers drawn again in a glowing white over the world.
  void Draw(Graphics* graphics, MeshWorld& world);

  int32_t Count() const { return static_cast<int32_t>(mGlow.size()); }
  float Glow(int32_t bumper) const;  // bumper 1..count; 0 outside

  float mMultiplier;   // horizontal velocity factor of a bounce
  float mLowest;       // least bounce speed, units per update
  float mHighest;      // greatest bounce speed
  std::vector<std::unique_ptr<PointerList>> mGroups;  // MeshGroup lists of the world, per bumper
  std::vector<float> mGlow;                           // 0..1 per bumper
};
