/*
 * Combines machines from several races on one board and links them by trigger names, events and
 * shared lists. The constructor loads and recolours the templates, LoadLevel places machines built
 * from them, and Update then steps the bridge, lights, tar and glue after the base update.
 * Triggers call the hammer, launch the ball or hand it to a catapult, while OnEvent answers the
 * hammer by knocking bridges away or dropping cylinders. A cylinder stays in mDropCylinders until
 * it drops, so the list holds those a smash can still affect.
 */
#include "game/boards/MasterRaceBoard.h"

#include "engine/graphics/Texture.h"
#include "engine/mesh/Material.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/Spot.h"
#include "engine/physics/GroupContact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/util/Geometry.h"
#include "engine/util/OwningList.h"
#include "engine/util/Random.h"
#include "engine/util/SameText.h"
#include "game/app/AssetDeclaration.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"
#include "game/core/Ball.h"
#include "game/core/Blockdawg.h"
#include "game/core/BonkHammer.h"
#include "game/core/BreakawayBridge.h"
#include "game/core/Catapult.h"
#include "game/core/DropCylinder.h"
#include "game/core/FadingParticle.h"
#include "game/core/Gluebie.h"
#include "game/core/MachineFrame.h"
#include "game/core/TarAndGlue.h"
#include "game/core/Tipper.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr const char* kWorld = "levels\\level10";
constexpr const char* kGreyTile = "greyoutlinechecker.png";
constexpr float kDarkLimit = 0.5f;          // a plain colour no brighter than this turns dark olive
const Color kDarkOlive(0.42f, 0.37f, 0.15f, 1.0f);
constexpr float kLightOlive[3] = {0.84f, 0.74f, 0.3f};
constexpr int32_t kBubbleChances = 11;      // a tar bubble with one chance in this many
constexpr int32_t kLaunchTrail = 25;
constexpr float kLaunchGravity = 0.002f;
constexpr int32_t kLaunchGravityUpdates = 5;
constexpr int32_t kLaunchNoControl = 50;
constexpr int32_t kLaunchFallGrace = 200;
constexpr int32_t kRingStars = 18;
// 18 stars at 20 degrees make 360, a closed ring.
constexpr float kRingStep = 20.0f;          // degrees between stars
constexpr float kRingRadius = 50.0f;
constexpr float kRingLift = 25.0f;
constexpr float kPi = 3.1415927f;

}  // namespace

MasterRaceBoard::MasterRaceBoard(GameApp* app) : Board(app) {
  mName = "Board (Master)";
  mTitle.Assign("MASTER RACE");
  mLastRace = true;
  const GameSession* session = app->mSession;
  if (app->mDifficulty != 0 && (session == nullptr || !session->mPractice)) {
    // Race 12 uses slot 8 of the unlock table.
    app->mRaceUnlocked[kRaceNumber - 4] = true;
  }
  // Held by the board itself, not the machine lists, because just the party race passes it on;
  // otherwise it is freed with the board.
  mPartyBridgeMesh = std::make_unique<MeshWorld>(app->mGraphics, "Levels\\Level10-2PBridge");
  mPartyBridgeCollision = std::make_unique<MeshCollision>(*mPartyBridgeMesh);
  mTipperMesh = LoadMachineMesh("Levels\\Level3-Tipper");
  mTipperCollision = LoadMachineCollision(*mTipperMesh);
  // Templates are recoloured here, before placement builds machines from them.
  Recolour(mBridge.mBridge);
  Recolour(mTipperMesh);
  mBreakawayMeshes[0] = LoadMachineMesh("Levels\\Level10-Bridge1");
  mBreakawayMeshes[1] = LoadMachineMesh("Levels\\Level10-Bridge2");
  mCylinderMeshes[0] = LoadMachineMesh("levels\\level9-popcylinder1");
  mCylinderMeshes[1] = LoadMachineMesh("levels\\level9-popcylinder2");
  Recolour(mCylinderMeshes[0]);
  Recolour(mCylinderMeshes[1]);
  mBlockdawgMeshes[0] = LoadMachineMesh("Levels\\Level8-Blockdawg1");
  mBlockdawgMeshes[1] = LoadMachineMesh("Levels\\Level8-Blockdawg2");
  mCatapultMesh = LoadMachineMesh("Levels\\Level4-Catapult");
  Recolour(mCatapultMesh);
  mGluebieMesh = LoadMachineMesh("Levels\\Level3-Gluebie");
  mColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
  LoadRaceData("MASTERRACE");
  mSongName.Assign("Master Theme");
  mCameraDistance = 1250.0f;
}

MasterRaceBoard::~MasterRaceBoard() = default;

// Plain materials take the dark olive when their brightest diffuse part is
// at most 0.5, else the light one (alpha kept); materials with one of the
// board tiles take the grey outline checker instead, which gains the
// reference the old tile loses.
void MasterRaceBoard::Recolour(MeshWorld* mesh) {
  if (mesh == nullptr) return;
  Texture* grey = nullptr;
  for (int32_t t = 0; t < GameApp::kTileTextureCount; ++t) {
    // When no loaded tile has this name, grey stays null: plain materials still turn olive, but
    // textured ones keep their texture.
    if (std::strcmp(kTileTextureFiles[t], kGreyTile) == 0) grey = mGameApp->mTileTextures[t];
  }
  MaterialList materials;
  // The materials belong to the mesh, so this temporary list must not delete them when it goes out
  // of scope.
  materials.SetNonOwning(true);
  mesh->CollectMaterials(&materials);
  for (int i = 0; i < materials.Count(); ++i) {
    Material* material = materials.Get(i);
    if (material->mTexture == nullptr) {
      const Color& d = material->mDiffuse;
      // The brightest channel decides: (0.5, 0.2, 0.1) is dark, while (0.2, 0.6, 0.1) is light
      // because of its green. This must be worked out before mDiffuse is written, since d refers
      // to that same field.
      const bool dark = std::max({d.r, d.g, d.b}) <= kDarkLimit;
      const Color olive = dark ? kDarkOlive : Color(kLightOlive[0], kLightOlive[1], kLightOlive[2], 1.0f);
      material->mDiffuse = Color(olive.r, olive.g, olive.b, material->mDiffuse.a);
      material->mAmbient = Color(olive.r, olive.g, olive.b, material->mAmbient.a);
      continue;
    }
    if (grey == nullptr || material->mTexture == grey) continue;
    const plat::DeviceTexture* image = material->mTexture->DeviceTexture();
    // Two Texture objects can share one device image, so a material already showing the grey image
    // under another object is left alone too.
    if (image != nullptr && image == grey->DeviceTexture()) continue;
    bool tile = false;
    for (int32_t t = 0; t < GameApp::kTileTextureCount && !tile; ++t) {
      const Texture* candidate = mGameApp->mTileTextures[t];
      tile = candidate != nullptr &&
             (candidate == material->mTexture || (image != nullptr && candidate->DeviceTexture() == image));
    }
    // Textures that are not board tiles keep their own picture.
    if (!tile) continue;
    ++grey->mRefCount;
    // Release needs the old pointer, so the swap comes after it. Materials already on grey were
    // skipped above, so the counts stay balanced.
    material->mTexture->Release();
    material->mTexture = grey;
  }
}

void MasterRaceBoard::LoadLevel() {
  mWorld = std::make_unique<MeshWorld>(mGameApp->mGraphics, kWorld);
  mCollision = std::make_unique<MeshCollision>(*mWorld);
  Board::LoadLevel();
  // Reads the bumper groups out of the world, so it must follow the world's creation.
  mBumpers.Collect(*mWorld);
  PlaceObjects();
  if (mGameApp->mDifficulty == 0) {
    // Removal shortens the list, so the loop takes the head until none is left. A later smash then
    // finds no cylinder to drop.
    while (mDropCylinders.Count() > 0) {
      auto* cylinder = static_cast<DropCylinder*>(mDropCylinders.At(0));
      cylinder->Drop();
      mDropCylinders.Remove(cylinder);
    }
  }
  mTarBubbles = GroupCentres(*mWorld, "TarBubble");
  // Outside the party race the second bridge is loaded but neither drawn
  // nor solid.
  if (IsPartyRace() && mPartyBridgeMesh != nullptr) {
    // Both pointers are given up here and become null, so a second call would add nothing.
    AddPlacedObject(mPartyBridgeMesh.release(), mPartyBridgeCollision.release());
  }
}

// ---------------------------------------------------------------------------

void MasterRaceBoard::Update() {
  Board::Update();
  // Stepped without any check for a frozen ball, so this bridge keeps moving through a lone
  // player's finish.
  UpdateBridge();
  UpdateBumperLights();
  tar_and_glue::BubbleTar(*this, mTarBubbles, kBubbleChances);
  tar_and_glue::ApplyGlue(*this, mGluebies);
  tar_and_glue::SinkTar(*this);
}

void MasterRaceBoard::UpdateBridge() { mBridge.Step(); }

void MasterRaceBoard::UpdateBumperLights() { mBumpers.Update(); }

void MasterRaceBoard::DrawWorld(Graphics* graphics) {
  Board::DrawWorld(graphics);
  if (mWorld != nullptr) mBumpers.Draw(graphics, *mWorld);
}

// ---------------------------------------------------------------------------

void MasterRaceBoard::OnTrigger(Ball* ball, const GroupContact& contact) {
  if (ball != nullptr && contact.mGroup != nullptr) {
    const char* name = contact.mGroup->mName.Text();
    (void)mBumpers.Contact(mGameApp, *ball, name);
    if (HasPrefix(name, "E:LAUNCH")) Launch(*ball);
    if (mGameApp->mDifficulty != 0 && mHammer != nullptr) {
      if (SameText(name, "E:CALLHAMMER")) mHammer->Call();
      if (SameText(name, "E:HAMMERCHASE")) mHammer->Chase();
    }
    // The whole list is passed because the group name alone does not tell which catapult was
    // touched.
    if (SameText(name, "E:CATAPULTBOTTOM")) Catapult::CatchInCup(*this, mCatapults, *ball, contact);
  }
  Board::OnTrigger(ball, contact);
}

// The ball goes to the launch point when its update ends (a move in the
// middle of its update would be overwritten by its own step).
void MasterRaceBoard::Launch(Ball& ball) {
  if (mWorld == nullptr) return;
  const Vec3 point = mWorld->FindSpot("LAUNCHPOINT");
  ball.mPendingMove = true;
  ball.mPendingPosition = point;
  // Velocity and timers are set at once; just the position waits for the end of the ball's update.
  ball.mBody->mVelocity = Vec3(0.0f, kLaunchSpeed, 0.0f);
  ball.mTrailTimer = kLaunchTrail;
  ball.mGravityFactor = kLaunchGravity;
  ball.mGravityFactorTimer = kLaunchGravityUpdates;
  ball.mNoControlTimer = kLaunchNoControl;
  // Raises a short grace without cutting a longer one: 40 becomes 200, 300 stays 300.
  ball.mFallGrace = std::max(ball.mFallGrace, kLaunchFallGrace);
  ball.mFallCount = 0;
  PlayMachineSound(*this, GameSound::Explode, MachineVolumeAt(*this, point));
  // The ring has its own centre, separate from the spot the ball leaves from.
  const Vec3 helper = mWorld->FindSpot("EXPLODEHELPER");
  for (int32_t k = 0; k < kRingStars; ++k) {
    const float a = static_cast<float>(k) * kRingStep * kPi / 180.0f;
    // Star 0 points along +z and star 9, at 180 degrees, along -z. The same direction sets both
    // the star's place and its drift, so the ring spreads outwards.
    const Vec3 out(std::sin(a), 0.0f, std::cos(a));
    auto star = std::make_unique<FadingParticle>(mGameApp);
    star->mPosition = Vec3(helper.x + out.x * kRingRadius, helper.y + kRingLift, helper.z + out.z * kRingRadius);
    // A draw of 0 gives 10 / 20 = 0.5 units; larger draws give slower stars, which makes the ring
    // ragged.
    const float speed = 10.0f / static_cast<float>(20 + Random::Global().Next(20));
    star->mVelocity = Vec3(out.x * speed, 0.0f, out.z * speed);
    // The effects list takes over the star from here.
    mEffects.Add(star.release());
  }
}

void MasterRaceBoard::OnEvent(const char* name) {
  if (name == nullptr) return;
  // Event names must match exactly, case included, unlike the trigger names.
  if (std::strcmp(name, "BONKPOPUP") == 0) {
    // A world without one of the pieces knocks the other alone.
    if (mBreakaways[0] != nullptr) mBreakaways[0]->KnockAway(Vec3(5.0f, 20.0f, 0.0f), 5.0f);
    // The sideways speeds are opposite, so the two pieces fly apart along x.
    if (mBreakaways[1] != nullptr) mBreakaways[1]->KnockAway(Vec3(-5.0f, 20.0f, 0.0f), -5.0f);
    PlayMachineSound(*this, GameSound::BreakBridge, 1.0f);
  } else if (std::strcmp(name, "BONKBASH") == 0 && mHammer != nullptr) {
    const Vec3& impact = mHammer->mImpactPoint;
    // Cylinders leave the list while it is being walked, so the loop depends on ListWalk keeping
    // its place across a removal.
    for (ListWalk<DropCylinder> walk(mDropCylinders); DropCylinder* cylinder = walk.Item(); walk.Advance()) {
      // Height is ignored and fractions are cut off, so an offset of 80.9 counts as 80. A distance
      // of exactly 80 still drops the cylinder.
      const int32_t dx = static_cast<int32_t>(cylinder->mPosition.x - impact.x);
      const int32_t dz = static_cast<int32_t>(cylinder->mPosition.z - impact.z);
      if (FastDistance(dx, dz, 0, 0) > kSmashReach) continue;
      cylinder->Drop();
      mDropCylinders.Remove(cylinder);
    }
  }
}

// ---------------------------------------------------------------------------

void MasterRaceBoard::CreatePlacedObject(const char* name, MeshWorld*& render,
                                         MeshCollision*& collision, Spot& spot) {
  render = nullptr;
  collision = nullptr;
  const Vec3& p = spot.mPosition;
  const bool enemies = mGameApp->mDifficulty != 0;
  // Branches fill these locals and the tail publishes them, so a return in between leaves both
  // outputs null.
  MeshWorld* built = nullptr;
  MeshCollision* shape = nullptr;
  if (HasPrefix(name, "BRIDGE")) {
    // The bridge is a member of the board and fills the outputs itself, so it skips the activation
    // at the end.
    mBridge.Place(name, spot, render, collision);
    return;
  }
  if (HasPrefix(name, "TIPPER")) {
    if (!enemies) return;
    auto* tipper = new Tipper(this, mTipperMesh, mTipperCollision);
    tipper->mPosition = p;
    for (int i = 0; i < 3; ++i) tipper->mAngles[i] = spot.mRotation[i];
    built = tipper;  // the tipper joins and leaves the level's collision itself
  } else if (HasPrefix(name, "BONK")) {
    if (!enemies) return;
    mHammer = new BonkHammer(this, p);
    built = mHammer;
    shape = mHammer->mCollision;
  } else if (HasPrefix(name, "BBRIDGE1") || HasPrefix(name, "BBRIDGE2")) {
    // Character 7 is the digit after "BBRIDGE"; piece 1 goes to slot 0 and any other to slot 1.
    const int piece = name[7] == '1' ? 0 : 1;
    auto* bridge = new BreakawayBridge(this, p.x, p.y, p.z, mBreakawayMeshes[piece]);
    mBreakaways[piece] = bridge;
    built = bridge;
    shape = bridge->mCollision;
  } else if (HasPrefix(name, "POPCYLINDER")) {
    auto* cylinder = new DropCylinder(this, p.x, p.y, p.z, mCylinderMeshes[0]);
    // Listed as standing; dropping it takes it off again.
    mDropCylinders.Add(cylinder);
    built = cylinder;
    shape = cylinder->mCollision;
  } else if (HasPrefix(name, "BLOCKDAWG1") || HasPrefix(name, "BLOCKDAWG2")) {
    if (!enemies) return;
    const bool second = name[9] == '2';
    // The path is looked up in the world, so placement must run after LoadLevel has created it.
    auto* dawg = new Blockdawg(this, p.x, p.y, p.z, mBlockdawgMeshes[second ? 1 : 0],
                               mWorld->FindPath(second ? "DAWGPATH2" : "DAWGPATH1"));
    dawg->mLong = second;
    built = dawg;
    shape = dawg->mCollision;
  } else if (HasPrefix(name, "CATAPULT")) {
    auto* catapult = new Catapult(this, mCatapultMesh);
    catapult->mPosition = p;
    catapult->mStrongThrow = true;
    mCatapults.Add(catapult);
    built = catapult;
    shape = catapult->mCollision;
  } else if (HasPrefix(name, "GLUEBIE")) {
    if (!enemies) return;
    auto* gluebie = new Gluebie(this, mGluebieMesh);
    gluebie->mPosition = p;
    // Update passes this list to the glue step, so a gluebie left out of it would not hold balls
    // there.
    mGluebies.Add(gluebie);
    built = gluebie;
  }
  if (built == nullptr) return;
  // Reached by the machines built above, and not by unknown names or by enemies skipped at
  // difficulty 0.
  ActivateMachine(built);
  render = built;
  collision = shape;
}
