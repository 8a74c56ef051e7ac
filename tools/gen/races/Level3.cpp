// Race 4, the Dizzy race: a hairpin course. The track runs away from the
// camera, turns back toward it and away again, so each leg's safe spots
// carry their own group ("(A)", "(B)", "(C)") and a "E:SAFESWITCH" gate at
// the start of each leg picks them: a ball that falls off a leg comes back
// on that leg, never on the neighbouring one. A tar pit waits in a bay.

#include "tools/gen/CourseKit.h"
#include "tools/gen/RaceWorlds.h"

namespace gen {

WorldModel MakeLevel3World() {
  CourseLook look;
  look.floorTexture = "greenchecker.bmp";
  look.sideTexture = "greenbrick.png";
  look.railTexture = "brownbrick.png";
  look.flagTexture = "greenchecker.bmp";
  look.fog[0] = 0.65f;
  look.fog[1] = 0.9f;
  look.fog[2] = 0.7f;

  Course c(look, 0.0f, 200.0f, 0.0f, -45.0f);
  c.SetWidth(400.0f);
  c.Start(400.0f);
  c.SafeSwitch("(A)");
  c.Straight(900.0f);
  c.AddSpot("SECRETUNLOCK", -450.0f, 120.0f);
  c.Slope(600.0f, -40.0f);
  c.Turn(90.0f, 550.0f);
  c.Turn(90.0f, 550.0f);
  c.SafeSwitch("(B)");
  c.Straight(600.0f);
  const auto tar = c.SideBay(260.0f, false, 220.0f, "N:TARPIT", "brownbrick.png");
  c.AddSpot("SIGN-TARPIT", tar.first, tar.second + 60.0f);
  c.Straight(500.0f);
  c.AddTrigger("E:ACTION<ONCE>TRUE</ONCE><SCORE>300</SCORE>", -300.0f, 80.0f, -120.0f, 120.0f,
               80.0f);
  c.AddMarker(-300.0f, 80.0f, -120.0f, 120.0f, 80.0f, 1.0f, 0.9f, 0.2f);
  c.Slope(500.0f, -40.0f);
  c.Turn(-90.0f, 550.0f);
  c.Turn(-90.0f, 550.0f);
  c.SafeSwitch("(C)");
  c.Straight(700.0f);
  c.Step(30.0f);
  c.Straight(700.0f);
  c.AddFlag("SMALLFLAG", -350.0f, c.Width() * 0.5f + Course::kRailWidth * 0.5f);
  c.Slope(500.0f, -40.0f);
  c.Goal(300.0f);
  return c.Build();
}

}  // namespace gen
