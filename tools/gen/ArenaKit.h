#pragma once
// The arena kit: builds an arena world from floor slabs, ring floors,
// ramps, walls, posts and the spots every arena needs, the way a level
// designer lays out a fighting ground. Build() adds what every arena world
// holds around the pieces: an "E:LIMIT" slab well below the lowest floor
// and wider than the whole arena, the "CAMERALOOKAT" spot, lights, fog and
// ambient colour.
//
// Frames. Positions are world (x, y, z); floors lie at y >= 0 and the arena
// is centred on the origin, because the computer players push toward the
// origin when they have nobody to chase. Angles of ring pieces are degrees
// from +x toward +z.
//
// Materials. The tree is walked for materials the way the arena board does
// it (triggers first, then the solid pieces in the order laid): the limit
// slab carries the arena's plain colour, so it is the first untextured
// material, and the first solid piece should be a floor, so the first
// textured material is the arena's board tile. The shared platform and
// stands meshes take both from there.
//
// Spawn platforms. Platform() writes a "PLATFORM" spot at its home height
// (above 75, so that it sinks) and a "SAFESPOT" just above its top: a ball
// that comes back into play lands on a platform, which lowers it into the
// arena.

#include "tools/gen/MeshWriter.h"
#include "tools/gen/WorldWriter.h"

#include <deque>
#include <string>
#include <vector>

namespace gen {

struct ArenaLook {
  std::string floorTexture = "greenchecker.bmp";  // a board tile: the first textured material
  std::string sideTexture = "greenbrick.png";     // the slabs' sides
  std::string rimTexture = "brownbrick.png";      // walls and rims
  float plain[3] = {0.9f, 0.9f, 0.9f};             // the arena's plain colour
  float fog[3] = {0.55f, 0.7f, 0.9f};
  float ambient[3] = {0.4f, 0.4f, 0.4f};
};

struct ArenaPoint {
  float x = 0.0f, z = 0.0f;
};

// The corners of a regular polygon round the origin, the first at
// `rotateDegrees` from +x.
std::vector<ArenaPoint> RegularOutline(int sides, float radius, float rotateDegrees = 0.0f);
// A rectangle's corners.
std::vector<ArenaPoint> RectOutline(float x0, float z0, float x1, float z1);

class Arena {
 public:
  static constexpr float kSlabDepth = 40.0f;       // floor slabs below their top
  static constexpr float kRimHeight = 36.0f;       // low walls: more than a ball radius above the floor
  static constexpr float kPlatformHome = 170.0f;   // spawn platforms' home height above the floor
  static constexpr float kPlatformTop = 15.0f;     // the platform mesh's top above its origin
  static constexpr float kLimitDepth = 220.0f;     // the limit slab's top below the lowest floor
  static constexpr float kLimitMargin = 700.0f;    // its reach past the arena's outline
  static constexpr float kTileSize = 200.0f;       // world units per repeat of a texture

  explicit Arena(ArenaLook look);

  // --- Solid pieces ------------------------------------------------------------
  // A flat slab under a convex outline (x, z, in either order), its top at
  // y, in `group` (default "FLOOR" in the floor texture).
  void Slab(const std::vector<ArenaPoint>& outline, float y, const std::string& group = "FLOOR",
            const std::string& texture = "");
  // A flat ring floor between the radii over the angles [from, to].
  void Ring(float inner, float outer, float from, float to, float y,
            const std::string& group = "FLOOR", const std::string& texture = "");
  // A low wall standing on floor height y along the circle of `radius`
  // over [from, to], `thickness` wide.
  void RingWall(float radius, float thickness, float from, float to, float y,
                float height = kRimHeight);
  // A straight wall from a to b on floor height y.
  void Wall(ArenaPoint a, ArenaPoint b, float thickness, float y, float height = kRimHeight);
  // A sloped slab: the edge a0-a1 at height ya, the edge b0-b1 at yb (the
  // four corners in order round the outline).
  void Ramp(ArenaPoint a0, ArenaPoint a1, float ya, ArenaPoint b1, ArenaPoint b0, float yb,
            const std::string& texture = "");
  // A raised plateau with a slope down on every side: the top outline
  // (convex) at `height` above floor height y, its foot the outline grown
  // by `spread` about its middle. It has no walls or corners to trap a
  // ball, so a ball pushed at it from any side rolls up or round it.
  void Mound(const std::vector<ArenaPoint>& top, float y, float height, float spread,
             const std::string& texture = "");
  // A round post of `group` ("N:BUMPER1") standing on floor height y.
  void Post(const std::string& group, float x, float z, float y, float radius, float height);
  // A support reaching down from under a floor at height top, 660 tall;
  // nothing collides with it. It goes into `group` (a "(NOCOLLIDE)" one),
  // by default the one of all supports; a board that places something at
  // a support gives each its own group.
  void Support(float x, float z, float top, float radius,
               const std::string& group = "SUPPORT (NOCOLLIDE) (NOSHADOW)");

  // --- Triggers and markers ---------------------------------------------------------
  // A trigger box in an "E:" group.
  void Trigger(const std::string& group, const float min[3], const float max[3]);
  // A translucent box drawn over a trigger; nothing collides with it.
  void Marker(const float min[3], const float max[3], float r, float g, float b);

  // --- Spots -------------------------------------------------------------------------
  void AddSpot(const std::string& name, float x, float y, float z, float yaw = 0.0f);
  // START2-1 to START2-4 on floor height y, `spread` from the middle on the
  // four axes and `across` to the side of them, each on the side of the
  // screen that shows the player's score; START1-1 (for a lone player) at
  // player 1's.
  void Starts(float y, float spread, float across = 0.0f);
  // A spawn platform at (x, z) above floor height y, with its safe spot.
  void Platform(float x, float z, float y);
  // A stands placement at (x, y, z) facing the origin.
  void Stands(float x, float y, float z);
  // A flag on a pole at (x, y, z), in the look's rim texture.
  void Flag(float x, float y, float z);
  void LookAt(float x, float y, float z);
  // What every arena has round its fighting ground: three stands on the far
  // sides (the camera's corner is +x, -z) at `reach` from the origin, and
  // two flags on the far rim at `rim`.
  void Surroundings(float reach, float rim);

  WorldModel Build();

 private:
  struct Corner {
    float x, y, z;
  };
  // Group `name`, made with the material on first use; "E:" groups go to
  // the triggers.
  WorldGroupModel& Group(const std::string& name, const MaterialModel& material);
  // One flat face, its visible side toward `outward`; 3 or 4 corners in
  // order round it.
  void Face(WorldGroupModel& group, const std::vector<Corner>& corners, const Corner& outward);
  // A block: the top corners (in order round a convex outline) and the
  // matching bottom corners; top into `top`, sides and bottom into `sides`.
  void Block(WorldGroupModel& top, WorldGroupModel& sides, const std::vector<Corner>& upper,
             const std::vector<Corner>& lower);
  void Extend(float x, float y, float z);
  MaterialModel Textured(const std::string& texture) const;

  ArenaLook mLook;
  WorldModel mWorld;                     // spots and the vertex pool
  std::deque<WorldGroupModel> mTriggers; // "E:" groups (deque: Group's references stay valid)
  std::deque<WorldGroupModel> mSolids;   // everything drawn or solid
  float mMin[3] = {1e9f, 1e9f, 1e9f};    // extent of the solid pieces
  float mMax[3] = {-1e9f, -1e9f, -1e9f};
  float mLookAt[3] = {};
  int mPlatforms = 0;
  int mStands = 0;
  int mFlags = 0;
};

// The arena worlds, one source file each under arenas/, and the two meshes
// every arena shares.
struct ArenaWorld {
  int arena;             // 1..12
  const char* gamePath;  // "levels\arena-WarmUp" (no extension)
  WorldModel world;
};
std::vector<ArenaWorld> ArenaWorlds();

// The machine worlds only the arenas load ("Levels\Level7-Wobbly8"); the
// arenas' other machines are the races' own (RaceWorlds.h).
std::vector<NamedWorld> ArenaMachineWorlds();
// The Wobbly arena's tilting tile.
NamedWorld MakeWobblyArenaTile();

// "levels\arena-spawnplatform": a round platform whose group is exactly
// "N:SINKPLATFORM", top at 15 above its origin and nothing below -15 (the
// platform's own ray starts there), with a plain trim.
WorldModel MakeSpawnPlatformWorld();
// "levels\arena-stands": tiers of seats with a crowd, facing +z from its
// origin; scenery.
WorldModel MakeStandsWorld();

WorldModel MakeWarmUpArena();        // arena 1
WorldModel MakeBeginnerArena();      // arena 2
WorldModel MakeIntermediateArena();  // arena 3
WorldModel MakeDizzyArena();         // arena 4
WorldModel MakeTowerArena();         // arena 5
WorldModel MakeUpArena();            // arena 6
WorldModel MakeExpertArena();        // arena 7
WorldModel MakeOddArena();           // arena 8
WorldModel MakeToobArena();          // arena 9
WorldModel MakeWobblyArena();        // arena 10
WorldModel MakeSkyArena();           // arena 11
WorldModel MakeMasterArena();        // arena 12

}  // namespace gen
