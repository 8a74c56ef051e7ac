// Race 9, the Toob race: long sweeping bends, a launcher over a gap and a
// jump, with rails on the outside of every bend.

#include "tools/gen/CourseKit.h"
#include "tools/gen/RaceWorlds.h"

namespace gen {

WorldModel MakeLevel8World() {
  CourseLook look;
  look.floorTexture = "toobchecker.png";
  look.sideTexture = "toobbrick.png";
  look.railTexture = "bluebrick.png";
  look.flagTexture = "toobchecker.png";
  look.fog[0] = 0.7f;
  look.fog[1] = 0.75f;
  look.fog[2] = 1.0f;

  Course c(look, 0.0f, 400.0f, 0.0f, -45.0f);
  c.SetWidth(380.0f);
  c.Start(400.0f);
  c.Straight(600.0f);
  c.SetRails(Rails::kLeft);
  c.Turn(75.0f, 600.0f);
  c.SetRails(Rails::kBoth);
  c.Straight(500.0f);
  c.Launch(400.0f, 8.0f, 7.0f, 130.0f, 40.0f);
  c.Straight(500.0f);
  c.SetRails(Rails::kRight);
  c.Turn(-75.0f, 600.0f);
  c.SetRails(Rails::kBoth);
  c.Slope(700.0f, -80.0f);
  const auto bay = c.SideBay(220.0f, true, 180.0f);
  c.AddSpot("SECRETUNLOCK", bay.first, bay.second);
  c.SetRails(Rails::kRight);
  c.Turn(-75.0f, 600.0f);
  c.SetRails(Rails::kBoth);
  c.Straight(400.0f);
  c.Gap(105.0f, 40.0f, true);
  c.Straight(400.0f);
  c.SetRails(Rails::kLeft);
  c.Turn(75.0f, 600.0f);
  c.SetRails(Rails::kBoth);
  c.Straight(500.0f);
  c.AddFlag("SMALLFLAG", -250.0f, c.Width() * 0.5f + Course::kRailWidth * 0.5f);
  c.Goal(300.0f);
  return c.Build();
}

}  // namespace gen
