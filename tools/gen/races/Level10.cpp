// Race 12, the Master race: the longest course, with a little of every
// race before it: a tar pit in a bay, a slippery slope,
// jumps, a launcher and two hairpins with their own safe-spot groups. One
// player starts on either of the two-player spots at random here.

#include "tools/gen/CourseKit.h"
#include "tools/gen/RaceWorlds.h"

namespace gen {

WorldModel MakeLevel10World() {
  CourseLook look;
  look.floorTexture = "greyoutlinechecker.png";
  look.sideTexture = "brownbrick.png";
  look.railTexture = "redbrick.png";
  look.flagTexture = "greyoutlinechecker.png";
  look.fog[0] = 0.7f;
  look.fog[1] = 0.7f;
  look.fog[2] = 0.75f;

  Course c(look, 0.0f, 300.0f, 0.0f, -45.0f);
  c.SetWidth(360.0f);
  c.Start(400.0f);
  c.SafeSwitch("(A)");
  c.Straight(700.0f);
  c.AddSpot("SIGN", -400.0f, c.Width() * 0.5f + 80.0f);
  c.Gap(105.0f, 40.0f, true);
  c.Straight(600.0f);
  c.AddSpot("MOUSETRAP", -300.0f, 90.0f, 15.0f);
  c.Turn(90.0f, 500.0f);
  c.Turn(90.0f, 500.0f);
  c.SafeSwitch("(B)");
  c.Straight(500.0f);
  const auto tar = c.SideBay(260.0f, false, 220.0f, "N:TARPIT", "brownbrick.png");
  c.AddSpot("SIGN-TARPIT", tar.first, tar.second + 60.0f);
  c.Patch(800.0f, "N:NOCONTROL", 250.0f, 550.0f, "bluechecker.bmp");
  c.Straight(400.0f);
  c.Straight(500.0f);
  c.AddTrigger("E:ACTION<ONCE>TRUE</ONCE><SCORE>500</SCORE>", -250.0f, 80.0f, 0.0f, 120.0f,
               80.0f);
  c.AddMarker(-250.0f, 80.0f, 0.0f, 120.0f, 80.0f, 1.0f, 0.9f, 0.2f);
  c.Turn(-90.0f, 500.0f);
  c.Turn(-90.0f, 500.0f);
  c.SafeSwitch("(C)");
  c.SetRails(Rails::kNone);
  c.Straight(700.0f);
  c.SetRails(Rails::kBoth);
  c.Slope(700.0f, -80.0f);
  const auto bay = c.SideBay(220.0f, true, 180.0f);
  c.AddSpot("SECRETUNLOCK", bay.first, bay.second);
  c.Gap(110.0f, 50.0f, true);
  c.Straight(500.0f);
  c.Turn(60.0f, 450.0f);
  c.Launch(400.0f, 8.0f, 7.0f, 130.0f, 40.0f);
  c.SetRails(Rails::kLeft);
  c.Straight(400.0f);
  c.SetRails(Rails::kBoth);
  c.Turn(-60.0f, 450.0f);
  for (int i = 0; i < 3; ++i) {
    c.Step(30.0f);
    c.Straight(400.0f);
  }
  c.AddFlag("SMALLFLAG", -200.0f, c.Width() * 0.5f + Course::kRailWidth * 0.5f);
  c.Goal(300.0f);
  return c.Build();
}

}  // namespace gen
