// Race 2, the Beginner race: a cascade of wide terraces stepping down, two
// fields of lit bumpers ("N:BUMPER1" to "N:BUMPER8"), one jump over a short
// gap, a bonus box and a mousetrap.

#include "tools/gen/CourseKit.h"
#include "tools/gen/RaceWorlds.h"

namespace gen {

WorldModel MakeLevelCascadeWorld() {
  CourseLook look;
  look.floorTexture = "orangechecker.bmp";
  look.sideTexture = "orangebrick.png";
  look.railTexture = "brownbrick.png";
  look.flagTexture = "yelllowchecker.png";
  look.fog[0] = 0.95f;
  look.fog[1] = 0.8f;
  look.fog[2] = 0.6f;

  Course c(look, 0.0f, 300.0f, 0.0f, -45.0f);
  c.SetWidth(460.0f);
  c.Start(400.0f);
  c.Straight(600.0f);
  c.Step(40.0f);
  // The first bumper field: four posts in a zigzag across a wide terrace.
  c.SetWidth(640.0f);
  c.Field(800.0f, {{"N:BUMPER1", 200.0f, -150.0f},
                   {"N:BUMPER2", 340.0f, 140.0f},
                   {"N:BUMPER3", 480.0f, -60.0f},
                   {"N:BUMPER4", 620.0f, 200.0f}});
  c.SetWidth(460.0f);
  c.Straight(200.0f);
  c.Step(40.0f);
  c.Turn(45.0f, 500.0f);
  c.Slope(500.0f, -60.0f);
  c.Straight(200.0f);
  c.Gap(110.0f, 30.0f, true);
  c.Straight(600.0f);
  c.AddTrigger("E:ACTION<ONCE>TRUE</ONCE><SCORE>250</SCORE>", -350.0f, 80.0f, 140.0f, 120.0f,
               80.0f);
  c.AddMarker(-350.0f, 80.0f, 140.0f, 120.0f, 80.0f, 1.0f, 0.9f, 0.2f);
  c.Turn(-45.0f, 500.0f);
  c.Step(40.0f);
  c.SetWidth(640.0f);
  c.Field(900.0f, {{"N:BUMPER5", 200.0f, 160.0f},
                   {"N:BUMPER6", 360.0f, -140.0f},
                   {"N:BUMPER7", 520.0f, 100.0f},
                   {"N:BUMPER8", 680.0f, -200.0f}});
  c.SetWidth(460.0f);
  c.Straight(500.0f);
  c.AddSpot("MOUSETRAP", -250.0f, -150.0f, 30.0f);
  c.Step(30.0f);
  c.Straight(500.0f);
  c.AddFlag("SMALLFLAG", -250.0f, c.Width() * 0.5f + Course::kRailWidth * 0.5f);
  c.Goal(300.0f);
  return c.Build();
}

}  // namespace gen
