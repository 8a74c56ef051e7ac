// Race 8, the Odd race, the course of odd physics: a wall ride under
// sideways gravity along x (the floor gives way and the ball rolls on the
// wall beside it) and another along z, two jump pipes that shoot the ball
// up onto the next terrace under a hood, a zone that shrinks the ball for a
// low tunnel and two that grow it back, the ratchet lifter that lowers the
// ball through a shaft under a lintel, and the random pipe that sends the
// ball to one of two lanes (the left one raised) where bouncing balls are
// launched once it has been taken. Safe spots tagged "[X]" and "[Z]" lie
// on the walls, for a ball that breaks under sideways gravity; the limits
// behind the walls count only under their gravity.

#include "tools/gen/CourseKit.h"
#include "tools/gen/RaceWorlds.h"

namespace gen {
namespace {

constexpr float kRideWidth = 140.0f;   // the narrow track into and out of a wall ride
constexpr float kRideGap = 320.0f;     // the stretch with no floor beside the wall
constexpr float kWallFace = -kRideWidth * 0.5f;  // across of the wall's face
constexpr float kTerraceRise = 90.0f;   // a jump pipe's lift (under 96: the lower floor stays clear of the upper one's limit)
constexpr float kLiftDrop = 95.0f;      // the ratchet lifter's drop
constexpr float kLaneRise = 100.0f;     // the left lane after the random pipe
constexpr float kLanesWidth = 560.0f;

// A wall ride along the cursor's heading: the gravity zone on the narrow
// runway, the wall on the left (where the sideways gravity pulls), the
// floorless stretch with lips along the wall, and the landing where the
// gravity turns back to normal. `type` is "X" or "Z", `tag` the safe
// spots' "[X]" or "[Z]".
void WallRide(Course& c, const char* type, const char* tag) {
  const Rails rails = Rails::kBoth;
  const float width = c.Width();
  c.SetWidth(kRideWidth);
  c.SetRails(Rails::kRight);
  c.Straight(240.0f);
  c.AddTrigger(std::string("E:GRAVITY<TYPE>") + type + "</TYPE>", -110.0f, 40.0f, 0.0f,
               kRideWidth, 90.0f);
  c.AddBlock("WALL", -240.0f, 240.0f, kWallFace - 20.0f, 40.0f, -80.0f, 160.0f, "orangebrick.png");
  c.Gap(kRideGap, 0.0f, false);
  c.AddBlock("WALL", -kRideGap, kRideGap, kWallFace - 20.0f, 40.0f, -80.0f, 160.0f,
             "orangebrick.png");
  // The lips keep a ball on the wall; their faces toward the ball are its
  // floor's edges under the sideways gravity.
  c.AddBlock("WALL", -kRideGap, kRideGap, kWallFace + 20.0f, 40.0f, -46.0f, -6.0f, "orangechecker.bmp");
  c.AddBlock("WALL", -kRideGap, kRideGap, kWallFace + 20.0f, 40.0f, 120.0f, 140.0f,
             "orangechecker.bmp");
  c.AddSpotAbove(std::string("SAFESPOT") + tag, -kRideGap + 60.0f, kWallFace, 26.0f);
  c.AddSpotAbove(std::string("SAFESPOT") + tag, -100.0f, kWallFace, 26.0f);
  // Behind the wall, a ball that falls off it under the sideways gravity is out.
  c.AddBlock(std::string("E:LIMIT") + type, -kRideGap - 400.0f, kRideGap + 800.0f, -425.0f, 150.0f,
             -600.0f, 600.0f);
  c.Straight(240.0f);
  c.AddTrigger("E:GRAVITY<TYPE>NORMAL</TYPE>", -230.0f, 60.0f, 0.0f, kRideWidth, 90.0f);
  c.AddBlock("WALL", -240.0f, 120.0f, kWallFace - 20.0f, 40.0f, -80.0f, 160.0f, "orangebrick.png");
  c.SetRails(rails);
  c.Straight(160.0f);
  c.SetWidth(width);
}

// A jump pipe at the end of the straight: the plate in its mouth sends the
// ball to the landing spot on the terrace above, under a hood that stops
// its leap.
void JumpPipe(Course& c, const char* plate, const char* landing) {
  c.Straight(300.0f);
  const float width = c.Width();
  c.AddBlock(plate, -20.0f, 20.0f, 0.0f, width, 0.0f, 60.0f, "arrow1.png");
  c.AddBlock("T:PIPE (NOCOLLIDE) (NOSHADOW)", -80.0f, 60.0f, 0.0f, width + 40.0f, 0.0f,
             kTerraceRise + 60.0f, "bluecircle.png");
  c.AddBlock("RAIL (NOSHADOW)", 0.0f, 20.0f, 0.0f, width + 40.0f, -40.0f, kTerraceRise + 60.0f);
  c.Step(-kTerraceRise);
  c.Straight(400.0f);
  c.AddSpotAbove(landing, -300.0f, 0.0f, 30.0f);
  c.AddBlock("HOOD (NOSHADOW)", -380.0f, 160.0f, 0.0f, 200.0f, 130.0f, 150.0f, "bluecircle.png");
}

}  // namespace

WorldModel MakeLevel6World() {
  CourseLook look;
  look.floorTexture = "orangechecker.bmp";
  look.sideTexture = "brownbrick.png";
  look.railTexture = "orangebrick.png";
  look.flagTexture = "orangechecker.bmp";
  look.fog[0] = 0.95f;
  look.fog[1] = 0.75f;
  look.fog[2] = 0.55f;

  Course c(look, 0.0f, 400.0f, 0.0f, -45.0f);
  c.SetWidth(380.0f);
  c.Start(400.0f);
  c.SafeSwitch("(A)");
  c.Straight(400.0f);
  c.AddTrigger("E:ACTION<ONCE>TRUE</ONCE><SCORE>200</SCORE>", -250.0f, 80.0f, 110.0f, 120.0f,
               80.0f);
  c.AddMarker(-250.0f, 80.0f, 110.0f, 120.0f, 80.0f, 1.0f, 0.9f, 0.2f);

  // Along +z the wall on the left faces +x: gravity X pulls onto it.
  c.Turn(45.0f, 400.0f);
  c.Straight(200.0f);
  WallRide(c, "X", "[X]");
  // Along +x the wall on the left faces -z: gravity Z pulls onto it.
  c.Turn(90.0f, 400.0f);
  c.Straight(200.0f);
  WallRide(c, "Z", "[Z]");

  JumpPipe(c, "N:JUMPFIRST", "JUMPPIPE1");
  c.SafeSwitch("(B)");
  c.Turn(-90.0f, 400.0f);

  // The shrinking zone, the low tunnel, and the growing zones after it.
  c.Straight(300.0f);
  c.AddTrigger("E:SHRINK", -40.0f, 30.0f, 0.0f, c.Width(), 80.0f);
  c.Straight(360.0f);
  c.AddBlock("CEILING (NOSHADOW)", -360.0f, 360.0f, 0.0f, c.Width() + 40.0f, 36.0f, 80.0f);
  c.AddSpotAbove("SHRINKCENTER", -320.0f, 0.0f, 14.0f);
  c.AddTrigger("E:GROWSOUND", -60.0f, 40.0f, 0.0f, c.Width(), 30.0f);
  c.Straight(240.0f);
  c.AddTrigger("E:GROW", -200.0f, 40.0f, 0.0f, c.Width(), 80.0f);

  JumpPipe(c, "N:JUMPSECOND", "JUMPPIPE2");
  const auto bay = c.SideBay(220.0f, false, 180.0f);
  c.AddSpot("SECRETUNLOCK", bay.first, bay.second);

  // The ratchet lifter in its shaft: at rest it is the floor; the lintel
  // over the shaft's far end keeps the ball on it until it has dropped.
  c.Straight(200.0f);
  c.Pit(250.0f, c.Width(), 160.0f);
  c.AddSpot("LIFTER", -125.0f, 0.0f);
  c.AddTrigger("E:DROPLIFT", -240.0f, 230.0f, 0.0f, c.Width(), 60.0f);
  c.AddBlock("RAIL (NOSHADOW)", -10.0f, 30.0f, 0.0f, c.Width() + 40.0f, 60.0f - kLiftDrop, 80.0f);
  c.Step(kLiftDrop);
  c.Straight(400.0f);
  c.AddSpot("MOUSETRAP", -250.0f, 100.0f, 10.0f);

  // The random pipe: the ball comes out on the raised left lane (pipe 1)
  // or the right one (pipe 2); a ball of pipe 1 that drops onto the right
  // lane, or one of pipe 2 that leaves it over its rail, is out. Once the
  // pipe has been taken, bouncing balls are launched from three points.
  c.Straight(300.0f);
  c.AddTrigger("E:PIPERANDOM", -70.0f, 60.0f, 0.0f, c.Width(), 90.0f);
  c.AddBlock("RAIL (NOSHADOW)", -10.0f, 30.0f, 0.0f, c.Width() + 40.0f, -40.0f, 160.0f);
  c.AddBlock("T:PIPE (NOCOLLIDE) (NOSHADOW)", -130.0f, 120.0f, 0.0f, c.Width() + 40.0f, 100.0f,
             120.0f, "bluecircle.png");
  c.Gap(240.0f, 0.0f, false);
  c.AddBlock("E:SWALLOW", -240.0f, 240.0f, 0.0f, c.Width(), -130.0f, -100.0f);
  c.SetWidth(kLanesWidth);
  c.SetSafeTag("(D)");
  c.Straight(700.0f);
  const float laneOne = -kLanesWidth * 0.5f + 110.0f;  // centre of the raised lane
  const float laneTwo = 110.0f;
  c.AddBlock("FLOOR", -700.0f, 700.0f, laneOne, 220.0f, -40.0f, kLaneRise, "purplechecker.bmp");
  c.AddBlock("RAIL (NOSHADOW)", -700.0f, 700.0f, -kLanesWidth * 0.5f - 10.0f, 20.0f, kLaneRise,
             kLaneRise + 40.0f);
  c.AddBlock("RAIL (NOSHADOW)", -700.0f, 700.0f, laneOne + 100.0f, 20.0f, kLaneRise,
             kLaneRise + 40.0f);
  c.AddSpotAbove("PIPERANDOM1", -660.0f, laneOne, kLaneRise + 30.0f);
  c.AddSpotAbove("PIPERANDOM2", -660.0f, laneTwo, 30.0f);
  c.AddBlock("E:SAFESWITCH(C)", -620.0f, 40.0f, laneOne, 220.0f, kLaneRise, kLaneRise + 60.0f);
  c.AddBlock("E:SAFESWITCH(D)", -620.0f, 40.0f, laneTwo, 340.0f, -20.0f, 60.0f);
  c.AddSpotAbove("SAFESPOT(C)", -520.0f, laneOne, kLaneRise);
  c.AddSpotAbove("SAFESPOT(C)", -200.0f, laneOne, kLaneRise);
  c.AddBlock("E:LIMITPIPE1", -680.0f, 600.0f, 0.0f, 120.0f, 60.0f, 70.0f);
  c.AddBlock("E:LIMITPIPE2", -700.0f, 700.0f, kLanesWidth * 0.5f + 50.0f, 60.0f, -20.0f, 100.0f);
  c.AddSpot("LAUNCH01", -420.0f, laneTwo + 60.0f);
  c.AddSpotAbove("LAUNCH02", -300.0f, laneOne, kLaneRise);
  c.AddSpot("CHROMESHADOW", -300.0f, laneTwo);
  c.Straight(300.0f);
  c.AddSpot("LAUNCH03", -150.0f, -120.0f);
  c.SetWidth(380.0f);
  c.SafeSwitch("(E)");
  c.Straight(400.0f);
  c.AddFlag("SMALLFLAG", -250.0f, -c.Width() * 0.5f - Course::kRailWidth * 0.5f);
  c.Goal(300.0f);
  return c.Build();
}

}  // namespace gen
