// Race 10, the Wobbly race: a staircase of short terraces, a slippery
// stretch and a jump. One player starts on either of the two-player spots at
// random here.

#include "tools/gen/CourseKit.h"
#include "tools/gen/RaceWorlds.h"

namespace gen {

WorldModel MakeLevel7World() {
  CourseLook look;
  look.floorTexture = "brightgreenchecker.bmp";
  look.sideTexture = "brightgreenbrick.png";
  look.railTexture = "greenbrick.png";
  look.flagTexture = "brightgreenchecker.bmp";
  look.fog[0] = 0.75f;
  look.fog[1] = 0.9f;
  look.fog[2] = 0.6f;

  Course c(look, 0.0f, 300.0f, 0.0f, -45.0f);
  c.SetWidth(400.0f);
  c.Start(400.0f);
  c.Straight(500.0f);
  for (int i = 0; i < 4; ++i) {
    c.Step(30.0f);
    c.Straight(350.0f);
  }
  c.Turn(90.0f, 450.0f);
  c.Patch(800.0f, "N:NOCONTROL", 250.0f, 550.0f, "greyoutlinechecker.png");
  c.Turn(-90.0f, 450.0f);
  c.Straight(400.0f);
  const auto bay = c.SideBay(220.0f, false, 180.0f);
  c.AddSpot("SECRETUNLOCK", bay.first, bay.second);
  c.Gap(100.0f, 40.0f, true);
  c.Straight(500.0f);
  c.AddSpot("MOUSETRAP", -250.0f, -120.0f, 40.0f);
  c.Turn(-90.0f, 450.0f);
  c.Slope(700.0f, -80.0f);
  c.Turn(90.0f, 450.0f);
  for (int i = 0; i < 3; ++i) {
    c.Step(30.0f);
    c.Straight(350.0f);
  }
  c.AddFlag("SMALLFLAG", -200.0f, -c.Width() * 0.5f - Course::kRailWidth * 0.5f);
  c.Goal(300.0f);
  return c.Build();
}

}  // namespace gen
