// Race 6, the Up race: a course that climbs. Ramps lead up between terraces
// and a launcher throws the ball up onto a higher one.

#include "tools/gen/CourseKit.h"
#include "tools/gen/RaceWorlds.h"

namespace gen {

WorldModel MakeLevelUpWorld() {
  CourseLook look;
  look.floorTexture = "purplechecker.bmp";
  look.sideTexture = "purplebrick.png";
  look.railTexture = "pinkchecker.bmp";
  look.flagTexture = "purplechecker.bmp";
  look.fog[0] = 0.8f;
  look.fog[1] = 0.7f;
  look.fog[2] = 0.95f;

  Course c(look, 0.0f, -100.0f, 0.0f, -45.0f);
  c.SetWidth(420.0f);
  c.Start(400.0f);
  c.Straight(400.0f);
  c.Slope(700.0f, 90.0f);
  c.Straight(300.0f);
  c.AddTrigger("E:ACTION<ONCE>TRUE</ONCE><SCORE>200</SCORE>", -200.0f, 80.0f, 0.0f, 140.0f,
               80.0f);
  c.AddMarker(-200.0f, 80.0f, 0.0f, 140.0f, 80.0f, 1.0f, 0.9f, 0.2f);
  c.Turn(90.0f, 450.0f);
  c.Slope(700.0f, 90.0f);
  c.Launch(400.0f, 6.0f, 9.0f, 140.0f, -50.0f);
  c.Straight(500.0f);
  const auto bay = c.SideBay(220.0f, true, 180.0f);
  c.AddSpot("SECRETUNLOCK", bay.first, bay.second);
  c.Turn(-90.0f, 450.0f);
  c.Slope(700.0f, 90.0f);
  c.Straight(500.0f);
  c.AddFlag("SMALLFLAG", -250.0f, c.Width() * 0.5f + Course::kRailWidth * 0.5f);
  c.Slope(500.0f, 60.0f);
  c.Goal(300.0f);
  return c.Build();
}

}  // namespace gen
