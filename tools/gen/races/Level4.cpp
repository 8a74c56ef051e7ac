// Race 5, the Tower race: the track climbs the tower in railed ramps and
// turns, jumps a gap at the top and winds back down. One player starts on
// either of the two-player spots at random here.

#include "tools/gen/CourseKit.h"
#include "tools/gen/RaceWorlds.h"

namespace gen {

WorldModel MakeLevel4World() {
  CourseLook look;
  look.floorTexture = "yelllowchecker.png";
  look.sideTexture = "orangebrick.png";
  look.railTexture = "redbrick.png";
  look.flagTexture = "orangechecker.bmp";
  look.fog[0] = 0.95f;
  look.fog[1] = 0.9f;
  look.fog[2] = 0.7f;

  Course c(look, 0.0f, 0.0f, 0.0f, -45.0f);
  c.SetWidth(400.0f);
  c.Start(400.0f);
  c.Straight(500.0f);
  c.Slope(600.0f, 80.0f);
  c.Turn(90.0f, 450.0f);
  c.Slope(600.0f, 80.0f);
  c.Turn(-90.0f, 450.0f);
  c.Slope(600.0f, 80.0f);
  c.Straight(300.0f);
  const auto bay = c.SideBay(220.0f, false, 180.0f);
  c.AddSpot("SECRETUNLOCK", bay.first, bay.second);
  c.Straight(200.0f);
  c.Gap(100.0f, 30.0f, true);
  c.Straight(600.0f);
  c.AddSpot("MOUSETRAP", -300.0f, 120.0f, 20.0f);
  c.Turn(-90.0f, 450.0f);
  c.Slope(700.0f, -100.0f);
  c.Turn(90.0f, 450.0f);
  c.Slope(700.0f, -100.0f);
  c.Straight(500.0f);
  c.AddFlag("SMALLFLAG", -250.0f, -c.Width() * 0.5f - Course::kRailWidth * 0.5f);
  c.Goal(300.0f);
  return c.Build();
}

}  // namespace gen
