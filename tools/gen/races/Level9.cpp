// Race 11, the Sky race: a long high course of islands in the sky joined by
// jumps and a launcher, with only part of it railed.

#include "tools/gen/CourseKit.h"
#include "tools/gen/RaceWorlds.h"

namespace gen {

WorldModel MakeLevel9World() {
  CourseLook look;
  look.floorTexture = "skychecker.png";
  look.sideTexture = "bluebrick.png";
  look.railTexture = "greyoutlinechecker.png";
  look.flagTexture = "skychecker.png";
  look.fog[0] = 0.6f;
  look.fog[1] = 0.8f;
  look.fog[2] = 1.0f;
  look.ambient[0] = look.ambient[1] = look.ambient[2] = 0.45f;

  Course c(look, 0.0f, 300.0f, 0.0f, -45.0f);
  c.SetWidth(380.0f);
  c.Start(400.0f);
  c.Straight(600.0f);
  c.Gap(105.0f, 40.0f, true);
  c.Straight(500.0f);
  c.Turn(60.0f, 450.0f);
  c.SetRails(Rails::kNone);
  c.Straight(600.0f);
  c.SetRails(Rails::kBoth);
  c.Launch(400.0f, 8.0f, 7.0f, 130.0f, 40.0f);
  c.Straight(500.0f);
  c.AddTrigger("E:ACTION<ONCE>TRUE</ONCE><SCORE>250</SCORE>", -250.0f, 80.0f, 120.0f, 120.0f,
               80.0f);
  c.AddMarker(-250.0f, 80.0f, 120.0f, 120.0f, 80.0f, 1.0f, 0.9f, 0.2f);
  c.Turn(-60.0f, 450.0f);
  c.Gap(105.0f, 40.0f, true);
  c.Straight(500.0f);
  const auto bay = c.SideBay(220.0f, true, 180.0f);
  c.AddSpot("SECRETUNLOCK", bay.first, bay.second);
  c.Turn(-60.0f, 450.0f);
  c.SetRails(Rails::kRight);
  c.Straight(700.0f);
  c.SetRails(Rails::kBoth);
  c.Turn(60.0f, 450.0f);
  c.Slope(700.0f, -80.0f);
  c.Gap(105.0f, 40.0f, true);
  c.Straight(600.0f);
  c.AddFlag("SMALLFLAG", -300.0f, -c.Width() * 0.5f - Course::kRailWidth * 0.5f);
  c.Goal(300.0f);
  return c.Build();
}

}  // namespace gen
