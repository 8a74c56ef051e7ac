// The generated models and worlds: every plain mesh and world mesh the game
// declares at start-up, as simple shapes of the right size with the group
// names the machines and boards look for, and a small test level.
#include "tools/gen/AseWriter.h"
#include "tools/gen/Generator.h"
#include "tools/gen/MachineKit.h"
#include "tools/gen/MeshWriter.h"
#include "tools/gen/WorldWriter.h"

#include <cmath>
#include <utility>

namespace gen {
namespace {

constexpr float kPi = 3.14159265f;

using Strips = StripList;

void Append(Strips& to, Strips from) {
  for (auto& strip : from) to.push_back(std::move(strip));
}

NamedMesh Model(std::string gamePath, std::vector<MeshGroupModel> groups) {
  NamedMesh mesh;
  mesh.gamePath = std::move(gamePath);
  mesh.model.groups = std::move(groups);
  ComputeMeshBox(mesh.model);
  return mesh;
}

// The shell (radius 26: the ball draws it scaled by radius / 26 x 1.05) or
// one of its halves: stacks [first, last) of 16.
Strips Shell(int first, int last) {
  Strips all = Ellipsoid(0, 0, 0, 26, 26, 26, 20, 16);
  return Strips(all.begin() + first, all.begin() + last);
}

MaterialModel Glass() {
  MaterialModel m = MaterialModel::Colour(0.85f, 0.9f, 1.0f);
  m.specular[0] = m.specular[1] = m.specular[2] = 1.0f;
  m.power = 20.0f;
  return m;
}

// The rodent fits a sphere of radius 27 (the ball scales it by radius / 27),
// faces +z, and moves its feet by pose.
std::vector<MeshGroupModel> Rodent(float stride) {
  const MaterialModel fur = MaterialModel::Colour(0.75f, 0.55f, 0.35f);
  const MaterialModel pink = MaterialModel::Colour(1.0f, 0.6f, 0.65f);
  Strips body = Ellipsoid(0, -4, -2, 10, 9, 14);
  Append(body, Ellipsoid(0, 2, 12, 7, 6, 7));  // head
  Strips ears = Ellipsoid(-5, 9, 12, 3, 3, 1, 8, 6);
  Append(ears, Ellipsoid(5, 9, 12, 3, 3, 1, 8, 6));
  Append(ears, Ellipsoid(0, 1, 19, 1.5f, 1.5f, 1.5f, 8, 6));  // nose
  Strips feet;
  const float offsets[4][2] = {{-6, 8}, {6, 8}, {-6, -10}, {6, -10}};
  for (int i = 0; i < 4; ++i) {
    const float swing = (i == 0 || i == 3) ? stride : -stride;
    Append(feet, Box(offsets[i][0] - 2, -16, offsets[i][1] + swing - 3, offsets[i][0] + 2, -11,
                     offsets[i][1] + swing + 3));
  }
  Append(feet, Box(-1, -6, -24, 1, -4, -15));  // tail
  return {MeshGroupOf("FUR", fur, std::move(body)), MeshGroupOf("PINK", pink, std::move(ears)),
          MeshGroupOf("FEET", pink, std::move(feet))};
}

MaterialModel Dark(float alpha) {
  MaterialModel m = MaterialModel::Colour(0.0f, 0.0f, 0.0f, alpha);
  return m;
}

// A flat shadow on the ground plane, seen from above.
Strips GroundPatch(float x0, float z0, float x1, float z1) {
  const float origin[3] = {x0, 0.5f, z0};
  const float a[3] = {0, 0, z1 - z0};
  const float b[3] = {x1 - x0, 0, 0};
  return {QuadStrip(origin, a, b)};
}

}  // namespace

std::vector<NamedMesh> DeclaredMeshes() {
  std::vector<NamedMesh> meshes;
  meshes.push_back(Model("Meshes\\Sphere", {MeshGroupOf("SHELL", Glass(), Shell(0, 16))}));
  meshes.push_back(Model("Meshes\\SphereBreak1", {MeshGroupOf("SHELL", Glass(), Shell(0, 8))}));
  meshes.push_back(Model("Meshes\\SphereBreak2", {MeshGroupOf("SHELL", Glass(), Shell(8, 16))}));
  {
    MaterialModel glare = MaterialModel::Colour(1, 1, 1, 0.6f);
    glare.SetTexture("chrome.png");
    meshes.push_back(
        Model("Meshes\\RBGlare", {MeshGroupOf("GLARE", glare, Ellipsoid(-8, 14, -14, 8, 5, 2, 10, 6))}));
  }
  meshes.push_back(Model("Meshes\\Sphere+Tar",
                         {MeshGroupOf("TAR", MaterialModel::Colour(0.15f, 0.1f, 0.05f),
                                Ellipsoid(0, 0, 0, 6, 4, 6, 8, 6))}));
  meshes.push_back(Model("Meshes\\Rodent-Waiting", Rodent(0.0f)));
  meshes.push_back(Model("Meshes\\Rodent-trot1", Rodent(4.0f)));
  meshes.push_back(Model("Meshes\\Rodent-trot2", Rodent(0.0f)));
  meshes.push_back(Model("Meshes\\Rodent-trot3", Rodent(-4.0f)));
  {
    Strips spot = Ellipsoid(0, 0, -26, 10, 10, 2, 10, 6);
    meshes.push_back(Model("Meshes\\8Ball",
                           {MeshGroupOf("BLACK", MaterialModel::Colour(0.05f, 0.05f, 0.05f),
                                  Ellipsoid(0, 0, 0, 27, 27, 27, 20, 16)),
                            MeshGroupOf("WHITE", MaterialModel::Colour(1, 1, 1), std::move(spot))}));
  }
  {
    Strips all = Ellipsoid(0, 0, 0, 27, 27, 27, 20, 16);
    Strips top(all.begin(), all.begin() + 8);
    Strips bottom(all.begin() + 8, all.end());
    meshes.push_back(Model("Meshes\\FunBall",
                           {MeshGroupOf("TOP", MaterialModel::Colour(1.0f, 0.3f, 0.6f), std::move(top)),
                            MeshGroupOf("BOTTOM", MaterialModel::Colour(0.3f, 0.7f, 1.0f),
                                  std::move(bottom))}));
  }
  {
    // The bell hangs from its pivot at the origin.
    Strips bell = CylinderStrips(0, 0, 18, -45, -15, 16);
    Append(bell, Ellipsoid(0, -15, 0, 18, 12, 18, 16, 8));
    Strips clapper = Ellipsoid(0, -48, 0, 5, 5, 5, 8, 6);
    MaterialModel gold = MaterialModel::Colour(0.95f, 0.8f, 0.2f);
    gold.specular[0] = gold.specular[1] = gold.specular[2] = 0.8f;
    gold.power = 30.0f;
    meshes.push_back(
        Model("Meshes\\Bell", {MeshGroupOf("BELL", gold, std::move(bell)),
                               MeshGroupOf("CLAPPER", MaterialModel::Colour(0.4f, 0.3f, 0.1f),
                                     std::move(clapper))}));
  }
  {
    // Stun stars on a ring of radius 30 above the ball's centre.
    Strips stars;
    for (int i = 0; i < 5; ++i) {
      const float angle = 2.0f * kPi * static_cast<float>(i) / 5.0f;
      const float x = std::cos(angle) * 30.0f;
      const float z = std::sin(angle) * 30.0f;
      Append(stars, Box(x - 3, 27, z - 3, x + 3, 33, z + 3));
    }
    meshes.push_back(
        Model("Meshes\\Dizzy", {MeshGroupOf("STARS", MaterialModel::Colour(1, 0.95f, 0.2f), stars)}));
  }
  meshes.push_back(Model("Meshes\\tarbubble",
                         {MeshGroupOf("BUBBLE", MaterialModel::Colour(0.1f, 0.08f, 0.05f, 0.85f),
                                Ellipsoid(0, 0, 0, 40, 30, 40, 12, 8))}));
  {
    // Blades turn about x: they lie in the y-z plane around the hub.
    Strips blades;
    Append(blades, Box(-3, -60, -8, 3, 60, 8));
    Append(blades, Box(-3, -8, -60, 3, 8, 60));
    meshes.push_back(
        Model("Meshes\\fanblades", {MeshGroupOf("BLADES", MaterialModel::Colour(0.8f, 0.8f, 0.85f),
                                          std::move(blades))}));
    Strips body = QuarterTurnAboutZ(CylinderStrips(0, 0, 66, -12, 6, 20));
    Append(body, Box(-8, -90, -8, 8, -60, 8));  // stand
    meshes.push_back(Model("Meshes\\fanbody",
                           {MeshGroupOf("BODY", MaterialModel::Colour(0.3f, 0.35f, 0.4f), body)}));
  }
  meshes.push_back(Model("Meshes\\sawblade",
                         {MeshGroupOf("BLADE", MaterialModel::Colour(0.75f, 0.75f, 0.8f),
                                QuarterTurnAboutZ(DiscStrips(0, 0, 0, 50, 4, 24)))}));
  for (const char* name : {"Meshes\\dawgshoe", "Meshes\\dawgshoe2"}) {
    const bool second = name[13] == '2';
    meshes.push_back(Model(name, {MeshGroupOf("SHOE",
                                        second ? MaterialModel::Colour(0.5f, 0.3f, 0.15f)
                                               : MaterialModel::Colour(0.6f, 0.4f, 0.2f),
                                        Box(-12, -22, -18, 12, -8, 22))}));
  }
  meshes.push_back(
      Model("Meshes\\dawgshadow", {MeshGroupOf("SHADOW", Dark(0.5f), GroundPatch(-50, -60, 50, 60))}));
  for (const char* name : {"Meshes\\sawface", "Meshes\\sawface2"}) {
    const bool second = name[14] == '2';
    Strips face = Box(-25, -20, -10, 25, 20, 10);
    Strips eyes = Box(-15, 5, 10, -5, 12, 12);
    Append(eyes, Box(5, 5, 10, 15, 12, 12));
    meshes.push_back(
        Model(name, {MeshGroupOf("FACE",
                           second ? MaterialModel::Colour(0.9f, 0.3f, 0.2f)
                                  : MaterialModel::Colour(0.9f, 0.6f, 0.2f),
                           std::move(face)),
                     MeshGroupOf("EYES", MaterialModel::Colour(1, 1, 1), std::move(eyes))}));
  }
  meshes.push_back(Model("Meshes\\mousetrapshadow",
                         {MeshGroupOf("SHADOW", Dark(0.5f), GroundPatch(-35, -25, 35, 25))}));
  return meshes;
}

// ---------------------------------------------------------------------------

namespace {

WorldGroupModel WorldGroup(std::string name, MaterialModel material) {
  WorldGroupModel group;
  group.name = std::move(name);
  group.material = std::move(material);
  return group;
}

void AddBoxTo(WorldModel& world, WorldGroupModel& group, float x0, float y0, float z0, float x1,
              float y1, float z1) {
  const float min[3] = {x0, y0, z0};
  const float max[3] = {x1, y1, z1};
  AddBox(world, group, min, max);
}


SpotModel Spot(std::string name, float x, float y, float z, float yaw = 0.0f) {
  SpotModel spot;
  spot.name = std::move(name);
  spot.position[0] = x;
  spot.position[1] = y;
  spot.position[2] = z;
  spot.rotation[1] = yaw;
  return spot;
}

}  // namespace

std::vector<NamedWorld> DeclaredWorlds() {
  std::vector<NamedWorld> worlds;
  {
    WorldModel w;
    WorldGroupModel base = WorldGroup("N:MOUSETRAP", MaterialModel::Colour(0.7f, 0.5f, 0.3f));
    AddBoxTo(w, base, -30, 0, -20, 30, 6, 20);
    WorldGroupModel bar = WorldGroup("SPRING", MaterialModel::Colour(0.7f, 0.7f, 0.75f));
    AddBoxTo(w, bar, -26, 6, -16, 26, 9, -12);
    worlds.push_back(MachineWorld("Levels\\MouseTrap", {base, bar}, std::move(w)));
  }
  {
    WorldModel w;
    WorldGroupModel marker = WorldGroup("N:SECRET", MaterialModel::Colour(0.4f, 1.0f, 0.6f, 0.8f));
    AddBoxTo(w, marker, -20, 0, -20, 20, 40, 20);
    worlds.push_back(MachineWorld("Levels\\Secret", {marker}, std::move(w)));
  }
  {
    // One touch must both find the marker ("N:SECRET...") and unlock
    // ("N:UNLOCKSECRET"). A sweep reports a group only when it comes nearer
    // than every group tested before it, so the finding box comes first and
    // the unlocking box wraps it a hair proud: a ball that reaches the
    // inner face always meets the outer one nearer, and both report, while
    // the ball bounces off the outer box as off a plain one. The gap stays
    // well above float steps at the courses' farthest reaches and small
    // enough that a ball seldom stops between the two faces (then it only
    // unlocks, and is found on a later touch).
    constexpr float kProud = 0.005f;
    const MaterialModel gold = MaterialModel::Colour(1.0f, 0.85f, 0.2f, 0.8f);
    WorldModel w;
    WorldGroupModel found = WorldGroup("N:SECRET-UNLOCK", gold);
    AddBoxTo(w, found, -20, 0, -20, 20, 40, 20);
    WorldGroupModel unlock = WorldGroup("N:UNLOCKSECRET", gold);
    AddBoxTo(w, unlock, -20 - kProud, 0, -20 - kProud, 20 + kProud, 40 + kProud, 20 + kProud);
    worlds.push_back(MachineWorld("Levels\\Secret-Unlock", {found, unlock}, std::move(w)));
  }
  for (int leaf = 1; leaf <= 2; ++leaf) {
    // Each leaf hangs from its hinge at the local origin and reaches 47.5
    // units toward the middle of the door (+z for leaf 1, -z for leaf 2),
    // across the whole width of a track (400) along the hinge.
    WorldModel w;
    WorldGroupModel panel =
        WorldGroup("N:TRAPDOOR", MaterialModel(MaterialModel::Colour(1, 1, 1))
                                     .SetTexture("brownbrick.png"));
    if (leaf == 1) {
      AddBoxTo(w, panel, -200, -5, 0, 200, 0, 47.5f);
    } else {
      AddBoxTo(w, panel, -200, -5, -47.5f, 200, 0, 0);
    }
    worlds.push_back(MachineWorld(leaf == 1 ? "Levels\\Level4-Trapdoor1"
                                            : "Levels\\Level4-Trapdoor2",
                                  {panel}, std::move(w)));
  }
  {
    WorldModel w;
    // The pop-up sign swaps the picture of its third material (the SIGN
    // group) for a tar pit's own; the post and the frame keep theirs. The
    // frame is thinner than the picture board and shows only round it.
    WorldGroupModel post = WorldGroup("POST", MaterialModel::Colour(0.5f, 0.35f, 0.2f));
    AddBoxTo(w, post, -4, 0, -4, 4, 120, 4);
    WorldGroupModel frame = WorldGroup("FRAME", MaterialModel::Colour(0.4f, 0.28f, 0.15f));
    AddBoxTo(w, frame, -54, 96, -5.5f, 54, 174, -4.5f);
    WorldGroupModel board =
        WorldGroup("SIGN", MaterialModel(MaterialModel::Colour(1, 1, 1))
                               .SetTexture("sign-bewarethetar.png"));
    AddBoxTo(w, board, -50, 100, -6, 50, 170, -4);
    worlds.push_back(MachineWorld("Levels\\PopupSign", {post, frame, board}, std::move(w)));
  }
  {
    WorldModel w;
    WorldGroupModel platform =
        WorldGroup("LIFTER", MaterialModel(MaterialModel::Colour(1, 1, 1))
                                 .SetTexture("purplechecker.bmp"));
    // The Odd race's ratchet lifter fills its shaft across a track of 380
    // that runs along z; yellow stripes mark its edges.
    AddBoxTo(w, platform, -188, -20, -123, 188, 0, 123);
    WorldGroupModel stripes =
        WorldGroup("STRIPES (NOCOLLIDE)", MaterialModel::Colour(1.0f, 0.85f, 0.1f));
    AddBoxTo(w, stripes, -188, 0, -123, 188, 0.5f, -113);
    AddBoxTo(w, stripes, -188, 0, 113, 188, 0.5f, 123);
    worlds.push_back(MachineWorld("Levels\\Level6-Lifter", {platform, stripes}, std::move(w)));
  }
  return worlds;
}

WorldModel MakeTestWorld() {
  WorldModel w;
  w.fog[0] = 0.55f;
  w.fog[1] = 0.7f;
  w.fog[2] = 0.9f;
  w.ambient[0] = w.ambient[1] = w.ambient[2] = 0.35f;
  w.spots.push_back(Spot("START1-1", 0, 30, -300));
  w.spots.push_back(Spot("SAFESPOT", 0, 30, 0));
  w.spots.push_back(Spot("MOUSETRAP", -200, 0, 200, 90));
  {
    SpotModel flag = Spot("FLAG", 250, 0, 250, 45);
    flag.hasMaterial = 1;
    flag.material = MaterialModel::Colour(1, 1, 1);
    flag.material.SetTexture("redchecker.bmp");
    w.spots.push_back(flag);
  }
  {
    PathModel path;
    path.name = "CAMERALOCUS";
    for (float z : {-300.0f, 0.0f, 300.0f}) {
      VertexModel key;
      key.x = z * 0.25f;
      key.y = 40.0f;
      key.z = z;
      path.keys.push_back(key);
    }
    w.paths.push_back(path);
  }
  AddLight(w, 0.0f, 1000.0f, -500.0f, 0.9f, 0.9f, 0.9f);

  // Left node: the floor and the ramp; right node: goal, trigger and the
  // deferred groups.
  WorldNodeModel left;
  WorldGroupModel floor = WorldGroup("FLOOR", MaterialModel(MaterialModel::Colour(1, 1, 1))
                                                  .SetTexture("greenchecker.bmp"));
  AddFloor(w, floor, -400, -400, 200, 400, 0, 6);
  WorldGroupModel ramp = WorldGroup("RAMP", MaterialModel::Colour(0.8f, 0.5f, 0.2f));
  {
    const float origin[3] = {200, 0, -100};
    const float a[3] = {0, 0, 200};
    const float b[3] = {200, 100, 0};
    AddQuad(w, ramp, origin, a, b);
  }
  left.groups = {floor, ramp};

  WorldNodeModel right;
  WorldGroupModel goal = WorldGroup("N:GOAL", MaterialModel(MaterialModel::Colour(1, 1, 1))
                                                  .SetTexture("goal.png"));
  AddFloor(w, goal, 400, -100, 600, 100, 100, 1);
  WorldGroupModel jump = WorldGroup("E:JUMP", MaterialModel::Colour(1, 0, 0, 0.5f));
  AddBoxTo(w, jump, -100, 0, 200, 100, 60, 260);
  WorldGroupModel glass = WorldGroup("T:GLASS", MaterialModel::Colour(0.6f, 0.8f, 1.0f, 0.5f));
  AddBoxTo(w, glass, -300, 0, -20, -280, 80, 20);
  WorldGroupModel sign = WorldGroup("O:SIGN (NOSHADOW)", MaterialModel::Colour(1, 1, 0.3f));
  AddBoxTo(w, sign, 300, 120, -5, 360, 160, 5);
  right.groups = {goal, jump, glass, sign};

  w.root.children = {left, right};
  ComputeWorldBoxes(w);
  return w;
}

gen::AseModel MakeTestExport() {
  // A 40-unit cube in the export's z-up frame; corner i has x = bit 0,
  // y = bit 1, z = bit 2. Faces counter-clockwise seen from outside.
  AseModel model;
  AseMaterial material;
  material.diffuse[0] = 0.9f;
  material.diffuse[1] = 0.5f;
  material.diffuse[2] = 0.1f;
  material.bitmap = "orangechecker.bmp";
  model.materials.push_back(material);
  AseObject cube;
  cube.name = "Cube";
  for (int i = 0; i < 8; ++i) {
    cube.vertices.push_back({(i & 1) ? 20.0f : -20.0f, (i & 2) ? 20.0f : -20.0f,
                             (i & 4) ? 40.0f : 0.0f});
  }
  cube.tverts = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const int faces[12][3] = {{4, 5, 7}, {4, 7, 6}, {0, 2, 3}, {0, 3, 1}, {1, 3, 7}, {1, 7, 5},
                            {0, 4, 6}, {0, 6, 2}, {2, 6, 7}, {2, 7, 3}, {0, 1, 5}, {0, 5, 4}};
  const float normals[6][3] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  for (int f = 0; f < 12; ++f) {
    AseFace face;
    face.a = faces[f][0];
    face.b = faces[f][1];
    face.c = faces[f][2];
    face.ta = 0;
    face.tb = 1;
    face.tc = 2;
    for (int axis = 0; axis < 3; ++axis) face.normal[axis] = normals[f / 2][axis];
    cube.faces.push_back(face);
  }
  model.objects.push_back(cube);
  return model;
}

namespace {

bool GenerateMeshes(const DataTree& tree) {
  bool ok = true;
  for (const NamedMesh& mesh : DeclaredMeshes()) ok = WriteMeshFile(tree, mesh.gamePath, mesh.model) && ok;
  // A text export, read through the fallback when a model has no ".mesh".
  ok = WriteAseFile(tree, "Meshes\\TestExport", MakeTestExport()) && ok;
  return ok;
}

bool GenerateWorlds(const DataTree& tree) {
  bool ok = true;
  for (const NamedWorld& world : DeclaredWorlds()) {
    ok = WriteWorldFile(tree, world.gamePath, world.world) && ok;
  }
  ok = WriteWorldFile(tree, "Levels\\TestWorld", MakeTestWorld()) && ok;
  return ok;
}

}  // namespace

}  // namespace gen

TW_GENERATOR("meshes", 40, gen::GenerateMeshes);
TW_GENERATOR("worlds", 41, gen::GenerateWorlds);
