// Race 1, the Warm-Up race: a gentle first course. Wide, railed all the way,
// no gaps; two easy S-bends, a step and two shallow slopes down to the goal.
//
// Which way the keys push: the race camera sits at yaw 135, so its eye is
// at (+x, -z) of the ball looking toward (-x, +z). A key direction picks a
// point beside the screen centre on the ball's floor plane and the push
// runs from the centre's point to it: UP (a point higher on the screen,
// farther from the eye) pushes toward (-x, +z), heading -45 in the kit's
// frame; RIGHT toward (+x, +z), heading 45; LEFT toward (-x, -z); DOWN
// toward (+x, -z). The course therefore runs at heading -45 and bends by
// no more than 30 degrees either way, so that the rails guide a ball that is
// pushed straight on.
//
// Finishing it: hold UP from GO to the goal (about 12 seconds of race
// time). The rails guide the ball through the four bends; RIGHT in a
// right-hand bend or LEFT in a left-hand one only saves the slide along
// them.

#include "tools/gen/CourseKit.h"
#include "tools/gen/RaceWorlds.h"

namespace gen {

WorldModel MakeLevel1World() {
  CourseLook look;
  look.floorTexture = "pinkchecker.bmp";
  look.sideTexture = "purplebrick.png";
  look.railTexture = "purplebrick.png";
  look.flagTexture = "redchecker.bmp";
  look.fog[0] = 0.85f;
  look.fog[1] = 0.7f;
  look.fog[2] = 0.95f;

  Course c(look, 0.0f, 0.0f, 0.0f, -45.0f);
  c.SetWidth(480.0f);
  c.Start(400.0f);
  c.Straight(700.0f);
  c.AddBay(-500.0f, 160.0f, true, 140.0f);
  c.AddSpot("SIGN", -420.0f, c.Width() * 0.5f + 90.0f);
  c.Slope(600.0f, -60.0f);
  c.Turn(30.0f, 600.0f);
  c.Straight(500.0f);
  c.Turn(-30.0f, 600.0f);
  c.Straight(600.0f);
  c.AddFlag("SMALLFLAG", -300.0f, -c.Width() * 0.5f - Course::kRailWidth * 0.5f);
  c.Step(30.0f);
  // A bay on the left, open to the track, with the secret in it.
  c.Straight(150.0f);
  const auto bay = c.SideBay(200.0f, false, 180.0f);
  c.AddSpot("SECRET", bay.first, bay.second);
  c.Straight(150.0f);
  c.Slope(500.0f, -40.0f);
  c.Turn(-30.0f, 600.0f);
  c.Straight(500.0f);
  c.Turn(30.0f, 600.0f);
  c.Straight(400.0f);
  c.Goal(300.0f);
  return c.Build();
}

}  // namespace gen
