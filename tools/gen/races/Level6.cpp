// Race 8, the Odd race: a zigzag of terraces joined by steps, with a bonus
// box on each of two side loops; the second half's safe spots form their own
// group behind a switch, since the zigzag brings it close to the first.

#include "tools/gen/CourseKit.h"
#include "tools/gen/RaceWorlds.h"

namespace gen {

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
  c.Straight(700.0f);
  c.Turn(60.0f, 400.0f);
  c.Straight(500.0f);
  c.AddTrigger("E:ACTION<ONCE>TRUE</ONCE><SCORE>200</SCORE>", -300.0f, 80.0f, 110.0f, 120.0f,
               80.0f);
  c.AddMarker(-300.0f, 80.0f, 110.0f, 120.0f, 80.0f, 1.0f, 0.9f, 0.2f);
  c.Step(40.0f);
  c.Turn(-120.0f, 400.0f);
  c.Straight(600.0f);
  c.Step(40.0f);
  c.SafeSwitch("(B)");
  c.Turn(120.0f, 400.0f);
  c.Straight(600.0f);
  c.AddTrigger("E:ACTION<ONCE>TRUE</ONCE><SCORE>200</SCORE>", -300.0f, 80.0f, -110.0f, 120.0f,
               80.0f);
  c.AddMarker(-300.0f, 80.0f, -110.0f, 120.0f, 80.0f, 1.0f, 0.9f, 0.2f);
  c.Step(40.0f);
  c.Turn(-60.0f, 400.0f);
  c.Straight(500.0f);
  const auto bay = c.SideBay(220.0f, false, 180.0f);
  c.AddSpot("SECRETUNLOCK", bay.first, bay.second);
  c.Straight(500.0f);
  c.AddSpot("MOUSETRAP", -250.0f, 100.0f, 10.0f);
  c.AddFlag("SMALLFLAG", -250.0f, -c.Width() * 0.5f - Course::kRailWidth * 0.5f);
  c.Slope(600.0f, -60.0f);
  c.Straight(400.0f);
  c.Goal(300.0f);
  return c.Build();
}

}  // namespace gen
