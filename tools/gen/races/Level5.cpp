// Race 7, the Expert race: a narrow track, long stretches with no rails,
// two jumps, a slippery slope and a mousetrap on the line.

#include "tools/gen/CourseKit.h"
#include "tools/gen/RaceWorlds.h"

namespace gen {

WorldModel MakeLevel5World() {
  CourseLook look;
  look.floorTexture = "redchecker.bmp";
  look.sideTexture = "redbrick.png";
  look.railTexture = "brownbrick.png";
  look.flagTexture = "redchecker.bmp";
  look.fog[0] = 0.9f;
  look.fog[1] = 0.65f;
  look.fog[2] = 0.6f;

  Course c(look, 0.0f, 300.0f, 0.0f, -45.0f);
  c.SetWidth(300.0f);
  c.Start(400.0f);
  c.Straight(600.0f);
  c.SetRails(Rails::kNone);
  c.Straight(700.0f);
  c.SetRails(Rails::kBoth);
  c.Gap(105.0f, 40.0f, true);
  c.Straight(400.0f);
  c.Turn(60.0f, 450.0f);
  c.SetRails(Rails::kRight);
  c.Straight(700.0f);
  c.AddSpot("MOUSETRAP", -350.0f, 0.0f, 30.0f);
  c.SetRails(Rails::kBoth);
  c.Turn(-60.0f, 450.0f);
  c.Patch(800.0f, "N:NOCONTROL", 250.0f, 550.0f, "greyoutlinechecker.png");
  c.Slope(600.0f, -80.0f);
  const auto bay = c.SideBay(220.0f, true, 160.0f);
  c.AddSpot("SECRETUNLOCK", bay.first, bay.second);
  c.SetRails(Rails::kLeft);
  c.Straight(700.0f);
  c.SetRails(Rails::kBoth);
  c.Gap(110.0f, 50.0f, true);
  c.Straight(400.0f);
  c.Turn(-60.0f, 450.0f);
  c.SetRails(Rails::kNone);
  c.Straight(600.0f);
  c.SetRails(Rails::kBoth);
  c.Turn(60.0f, 450.0f);
  c.Straight(600.0f);
  c.AddFlag("SMALLFLAG", -300.0f, c.Width() * 0.5f + Course::kRailWidth * 0.5f);
  c.Goal(300.0f);
  return c.Build();
}

}  // namespace gen
