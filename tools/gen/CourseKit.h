#pragma once
// The course kit: builds a race world piece by piece along a cursor, the way
// a level designer lays track. Each piece (start pad, straight, slope, turn,
// step, gap, launcher, bumper field, goal) starts where the last one ended,
// adds its floor, sides and rails, the groups that matter to collision and
// triggers, a safe spot where one is due, and moves the cursor to its end.
// Build() then adds what every race world needs around the pieces: an
// "E:LIMIT" slab under every piece, the "CAMERALOCUS" path along the centre
// line, lights, fog and ambient colour.
//
// Frames. A heading is in degrees about the vertical: 0 runs toward +z, 90
// toward +x, so a heading h points along (sin h, 0, cos h) and its right-hand
// side is (cos h, 0, -sin h). Positions relative to the cursor are given as
// (along, across, up): along the heading, across to its right, up from the
// cursor's floor height.
//
// Tree. The root has two children: first every piece's trigger ("E:")
// groups, then every piece's solid and drawn groups, each in chunks of a few
// pieces. The collider walks the tree in order and an "E:" group only
// reports a contact that is nearer than any solid one found before it in
// the same pass, so triggers go first: a ball rolling on the floor still
// meets the trigger boxes it rolls into.

#include "tools/gen/MeshWriter.h"
#include "tools/gen/WorldWriter.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace gen {

// The textures and colours of one course.
struct CourseLook {
  std::string floorTexture = "greenchecker.bmp";  // tops of the track
  std::string sideTexture = "greenbrick.png";     // the slabs' sides
  std::string railTexture = "brownbrick.png";     // rails, walls and posts
  std::string flagTexture = "redchecker.bmp";     // the cloth of the flags
  float fog[3] = {0.55f, 0.7f, 0.9f};
  float ambient[3] = {0.4f, 0.4f, 0.4f};
};

// Which sides of the following pieces carry a rail.
enum class Rails { kNone, kLeft, kRight, kBoth };

// A point in the world.
struct CoursePoint {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

class Course {
 public:
  // Sizes shared by every course, in world units.
  static constexpr float kFloorThickness = 40.0f;  // slab depth below the floor top
  static constexpr float kRailHeight = 40.0f;      // above the floor: more than a ball radius
  static constexpr float kRailWidth = 20.0f;
  static constexpr float kSafeSpacing = 450.0f;    // most centre-line distance between safe spots
  static constexpr float kLimitDepth = 200.0f;     // the limit slab's top below a piece's floor
  static constexpr float kLimitMargin = 300.0f;    // how far the limit slab reaches past the edges
  static constexpr float kTileSize = 200.0f;       // world units per repeat of a floor texture
  static constexpr float kLocusSpacing = 200.0f;   // most distance between camera locus keys

  // The course starts at (x, y, z) on its floor, running along `heading`.
  Course(CourseLook look, float x, float y, float z, float heading);

  // --- Settings for the pieces that follow ---------------------------------
  void SetWidth(float width) { mWidth = width; }
  void SetRails(Rails rails) { mRails = rails; }
  // Tags the safe spots that follow ("(B)" gives "SAFESPOT(B)"); empty: none.
  void SetSafeTag(std::string tag) { mSafeTag = std::move(tag); }

  // --- Pieces ------------------------------------------------------------
  // The start pad: a back wall, START1-1 in the middle and START2-1 and
  // START2-2 to its left and right, a safe spot and a flag beside the pad.
  void Start(float length);
  void Straight(float length);
  // A straight whose floor rises by `rise` (negative: falls) over its length.
  void Slope(float length, float rise);
  // A flat arc of the centre-line radius; degrees > 0 turn right.
  void Turn(float degrees, float radius);
  // A drop of the floor by `drop` with no gap: the next piece starts lower.
  void Step(float drop);
  // Open space of `length`; the far side lies `drop` lower. With a jump pad
  // the last stretch before the gap is an "E:JUMP" pad on arrow tiles.
  void Gap(float length, float drop, bool jumpPad);
  // A run-up of `length` on arrow tiles whose "E:TRAJECTORY" strip near its
  // end throws the ball with (along, up) speed in units per update over a
  // gap of `gapLength` onto floor `drop` lower (negative: higher). An
  // "E:NODIZZY" box on the strip keeps the flight from stunning the ball.
  // Not on headings -45 and 135: a push straight along them has x = -z,
  // which the ball takes for no push, and on the floor a ball that is not
  // pushed keeps its rolling velocity over the one a trigger just gave it.
  void Launch(float length, float alongSpeed, float upSpeed, float gapLength, float drop);
  // A wide flat field of `length` with round posts in the named groups,
  // each at (along from the field's start, across).
  struct Post {
    std::string group;  // "N:BUMPER3"
    float along = 0.0f;
    float across = 0.0f;
    float radius = 32.0f;
  };
  void Field(float length, const std::vector<Post>& posts);
  // A straight with a solid patch of floor in `group` ("N:NOCONTROL",
  // "N:TARPIT") over [from, to] along and the whole width, in `texture`.
  void Patch(float length, const std::string& group, float from, float to,
             const std::string& texture);
  // A straight of `length` with an open bay beside it on one side (see
  // AddBay): the rail on that side gives way to the bay. Returns (along,
  // across) of the bay's centre from the cursor at the straight's end.
  std::pair<float, float> SideBay(float length, bool right, float depth,
                                  const std::string& group = "FLOOR",
                                  const std::string& texture = "");
  // A dead end over a drop: a run-up of `runUp`, then an opening of
  // `doorLength` across the whole width with its rails beside it, and a
  // wall at its far side. `spot` is placed in the middle of the opening on
  // the floor's height (a door in the floor that drops a ball through; its
  // fall is kept from stunning the ball). The course goes on `drop` lower,
  // from the opening's near edge, under the wall. Only on headings 0 and 180
  // for a door hinged along x.
  void DoorDrop(float runUp, float doorLength, float drop, const std::string& spot);
  // The goal pad: an "N:GOAL" floor on the goal texture under an arch, walls
  // around it, and a flag beside it. Ends the course.
  void Goal(float length);
  // Moves the cursor by (along, across, up) and turns it by `turn` degrees
  // without laying anything: the course goes on elsewhere (where a lift or
  // a tube takes the ball). The locus runs straight on to the next piece's
  // keys.
  void Jump(float along, float across, float up, float turn);

  // --- Things placed relative to the cursor --------------------------------
  CoursePoint At(float along, float across, float up = 0.0f) const;
  // A spot at (along, across) on the floor height of the cursor, or `up`
  // above it (below for a negative `up`).
  void AddSpot(const std::string& name, float along, float across, float yaw = 0.0f,
               float up = 0.0f);
  // A flag spot ("FLAG" or "SMALLFLAG") with the look's cloth.
  void AddFlag(const std::string& name, float along, float across);
  // A trigger box in an "E:" group, from the floor up to `height`, centred
  // across at `across`, reaching [along, along + length].
  void AddTrigger(const std::string& group, float along, float length, float across, float width,
                  float height);
  // A box in `group` (drawn, and solid unless the name says otherwise),
  // from `bottom` to `top` above the floor, centred across at `across`,
  // reaching [along, along + length].
  void AddBox(const std::string& group, const MaterialModel& material, float along, float length,
              float across, float width, float bottom, float top);
  // A drawn marker of a trigger: a translucent box that nothing collides with.
  void AddMarker(float along, float length, float across, float width, float height, float r,
                 float g, float b);
  // A side bay: a railed platform `depth` wide off the right or left edge
  // at [along, along + length], its floor in `group` (with `texture`; empty:
  // the floor's). It is open toward the track unless the piece beside it has
  // a rail on that side. Returns (along, across) of the bay's centre.
  std::pair<float, float> AddBay(float along, float length, bool right, float depth,
                                 const std::string& group = "FLOOR",
                                 const std::string& texture = "");
  // An "E:SAFESWITCH" gate across the track at the cursor; the safe spots
  // that follow take the tag.
  void SafeSwitch(const std::string& tag);

  // --- Open pieces for machines -------------------------------------------
  // A stretch of `length` with no floor: a slot `innerWidth` wide between
  // two solid side blocks from `depth` below the floor up to the rail
  // height, for machines that are the floor here (tiles, panels, a wavy
  // strip). A limit slab lies under it; no safe spot.
  void Pit(float length, float innerWidth, float depth);
  // A square of floor, as long as the track is wide, with a round hole of
  // `radius` in its middle for a turning disc, and rails. Returns the
  // hole's centre as (along, across) from the cursor at its end.
  std::pair<float, float> DiscPit(float radius);
  // A solid block in `group` over [along, along + length] and across
  // [across - width / 2, across + width / 2], from `bottom` to `top` above
  // the cursor's floor, in `texture` (empty: the rails').
  void AddBlock(const std::string& group, float along, float length, float across, float width,
                float bottom, float top, const std::string& texture = "");
  // A spot at (along, across, up) from the cursor, up from its floor.
  void AddSpotAbove(const std::string& name, float along, float across, float up,
                    float yaw = 0.0f);
  // A key of the camera locus at (along, across) from the cursor, for
  // courses whose way leaves the centre line (a wall ride, a teleport).
  void AddLocusPoint(float along, float across);

  // --- The result -----------------------------------------------------------
  float Width() const { return mWidth; }
  float Heading() const { return mHeading; }
  float FloorY() const { return mY; }
  WorldModel Build();

 private:
  struct Frame {  // a piece's local frame: origin on the centre line, heading
    float x, y, z, heading;
  };
  // One local point of a frame: (along, across, up).
  struct Local {
    float along, across, up;
  };
  struct Piece {  // deques: Group() hands out references that must stay valid
    std::deque<WorldGroupModel> triggers;  // "E:" groups
    std::deque<WorldGroupModel> solids;    // everything drawn or solid
  };
  // The floor under a piece, for its limit slab: a quad of the centre line
  // from a to b with the half width, and its lowest floor height.
  struct Footprint {
    Frame a, b;
    float halfWidth;
    float lowestY;
  };

  // Group `name` of the piece, made with the material on first use; "E:"
  // groups go to the piece's triggers.
  WorldGroupModel& Group(Piece& piece, const std::string& name, const MaterialModel& material);
  // A block between two frames of the centre line, across [left, right],
  // its bottom and top at the given heights above each frame: the top face
  // goes to `top`, the other five to `sides`. Texture coordinates follow the
  // track: `alongA` and `alongB` are the centre-line distances of the two
  // ends; alongIsU turns the floor texture a quarter turn (arrows point
  // along the track).
  void AddSpan(WorldGroupModel& top, WorldGroupModel& sides, const Frame& a, const Frame& b,
               float left, float right, float bottomA, float topA, float bottomB, float topB,
               float alongA, float alongB, bool alongIsU);
  // The floor slab of the track width between two frames.
  void AddTrack(Piece& piece, const Frame& a, const Frame& b, float alongA, float alongB,
                const std::string& floorGroup, const MaterialModel& floorMaterial,
                bool alongIsU);
  // The rails of the current setting between two frames.
  void AddRails(Piece& piece, const Frame& a, const Frame& b, float alongA, float alongB);
  // A support under every other piece; nothing collides with it.
  void AddPillar(Piece& piece, const Frame& at);
  void AddFootprint(const Frame& a, const Frame& b, float halfWidth);
  // Safe spots on the stretch of `length` from frame a (rising by `rise`),
  // only within [from, to] along it, wherever the spacing runs out.
  void SafeSpotsAlong(const Frame& a, float length, float rise, float from, float to);
  void AddSpotAt(const std::string& name, const CoursePoint& p, float yaw);
  CoursePoint Point(const Frame& frame, const Local& local) const;
  Frame Cursor() const { return {mX, mY, mZ, mHeading}; }
  Frame Advance(const Frame& from, float along, float rise) const;
  // Moves the cursor to `to` and adds a locus key there.
  void MoveTo(const Frame& to);
  void AddLocusKey();
  MaterialModel FloorMaterial() const;
  MaterialModel SideMaterial() const;
  MaterialModel RailMaterial() const;
  Piece& NewPiece();

  CourseLook mLook;
  WorldModel mWorld;                 // spots and the pool; groups go to mPieces
  std::deque<Piece> mPieces;         // in the order laid (references stay valid)
  std::vector<Footprint> mFootprints;
  PathModel mLocus;                  // "CAMERALOCUS" keys along the centre line
  float mX, mY, mZ;                  // cursor on the centre line, at floor height
  float mHeading;                    // cursor heading, degrees
  float mWidth = 400.0f;             // track width of the following pieces
  Rails mRails = Rails::kBoth;
  std::string mSafeTag;              // tag of the following safe spots
  float mSinceSafe = 1e9f;           // centre line since the last safe spot
  bool mHasGoal = false;
};

// A spot of that name at a course point, turned `yaw` degrees about y.
SpotModel SpotAt(const std::string& name, const CoursePoint& p, float yaw = 0.0f);
// A path key at a course point.
VertexModel PathKey(const CoursePoint& p);
// A closed loop round (along, across) from the cursor, a key every 20
// units or so (at least 8), its last key on its first.
PathModel Loop(const Course& c, const std::string& name, float along, float across, float radius);
// A straight of `length` with a blockdawg's bay beside it: the spot
// "BLOCKDAWG<n>" at the bay's centre and its trot "DAWGPATH<n>", a loop of
// `radius` round a point 20 further out from the track.
void BlockdawgBay(Course& c, std::vector<SpotModel>& spots, std::vector<PathModel>& paths,
                  int number, float length, bool right, float depth, float radius);
// A straight of 260 with a tar pit ("N:TARPIT") in a bay on the left, its
// sign "SIGN-TARPIT" beside it and, where the board bubbles the tar, three
// invisible "TarBubble<n>" boxes a little over it.
void TarPitBay(Course& c);
// Walls across the open ends of a wide piece where a narrower one goes on
// from its middle.
void Shoulders(Course& c, float wide, float narrow);

}  // namespace gen
