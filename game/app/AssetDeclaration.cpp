/*
 * Builds the loading list as plain records: each builder call appends one entry with its kind, its
 * path and the address of the GameApp field that is to receive the object. Nothing is loaded here
 * and no target field is read, only its address is taken, so the app must stay in place for as
 * long as the returned list is used. The order of the calls is the loading order, so moving a call
 * moves the load. File tables and loops cover the array fields, pairing table index with field
 * index, while the sound entries take their file and voice count from GameSoundInfoOf.
 */
#include "game/app/AssetDeclaration.h"

#include "game/app/GameApp.h"
#include "game/app/GameSounds.h"

namespace {

// The twelve race pictures, race numbers 1..12.
const char* const kRacePictureFiles[GameApp::kRaceCount] = {
    "tourney-beginner.png", "tourney-cascade.png", "tourney-intermediate.png",
    "tourney-dizzy.png",    "tourney-Tower.png",   "tourney-Up.png",
    "tourney-Expert.png",   "tourney-Odd.png",     "tourney-Toob.png",
    "tourney-Wobbly.png",   "tourney-Sky.png",     "tourney-Master.png",
};

// The array length is fixed by the GameApp constant: one name too many fails to compile, but one
// too few leaves a null at the end, so the table must change together with the count.
const char* const kTitlePictureFiles[GameApp::kTitlePictureCount] = {
    "title1.png", "title2.png", "title3.png", "title4.png"};

// Index i fills mRodentTrot[i], so the order here is the order of the meshes in that array.
const char* const kTrotMeshFiles[GameApp::kTrotMeshCount] = {
    "Meshes\\Rodent-trot1", "Meshes\\Rodent-trot2", "Meshes\\Rodent-trot3"};

// Adds entries of each kind to the list.
class Builder {
 public:
  // Keeps a reference, so the list must outlive the builder; in DeclaredAssets both are locals and
  // the list is declared first.
  explicit Builder(std::vector<AssetDeclaration>& list) : mList(list) {}

  // The leading :: is needed in these signatures because the methods carry the same names as the
  // asset classes and hide them inside Builder.
  void Texture(::Texture** target, const char* file, bool ownCopy) {
    AssetDeclaration& d = Add(AssetKind::Texture, file);
    d.mTexture = target;
    d.mOwnCopy = ownCopy;
  }
  // The reference from Add is used up within the same statement, so no later append can invalidate
  // it.
  void Mesh(::Mesh** target, const char* file) { Add(AssetKind::Mesh, file).mMesh = target; }
  void World(MeshWorld** target, const char* file) {
    Add(AssetKind::WorldMesh, file).mWorld = target;
  }
  // Takes the address of the world mesh field, not the mesh itself, because that field need not be
  // filled yet while the list is built. The source has to be read through this pointer once the
  // world mesh entry has been loaded.
  void Collision(MeshCollision** target, MeshWorld** source) {
    AssetDeclaration& d = Add(AssetKind::CollisionMesh, nullptr);
    d.mCollision = target;
    d.mSource = source;
  }
  void Sprite(::Sprite** target, const char* file) {
    Add(AssetKind::Sprite, file).mSprite = target;
  }
  void Font(::Font** target, const char* folder) { Add(AssetKind::Font, folder).mFont = target; }
  void Sound(::Sound** target, const char* file, int32_t extraVoices) {
    AssetDeclaration& d = Add(AssetKind::Sound, file);
    d.mSound = target;
    d.mExtraVoices = extraVoices;
  }

 private:
  // Appends a default entry, so every target starts out null and the caller sets just the one of
  // its kind. The returned reference holds only until the next Add, since a growing vector may
  // move its elements.
  AssetDeclaration& Add(AssetKind kind, const char* file) {
    mList.emplace_back();
    mList.back().mKind = kind;
    mList.back().mFile = file;
    return mList.back();
  }

  std::vector<AssetDeclaration>& mList;  // the list being filled; not owned
};

// Named values for the ownCopy argument, so that a texture row shows which kind of copy it asks
// for.
constexpr bool kShared = false;  // the one object of that file name
constexpr bool kOwn = true;      // a private copy

}  // namespace

// The extern declaration in the header gives this const array external linkage; without it the
// name would be private to this source. The header states no length, so users elsewhere must take
// kTileTextureCount as the bound.
const char* const kTileTextureFiles[GameApp::kTileTextureCount] = {
    "pinkchecker.bmp",   "bluechecker.bmp",        "bluebrick.png",
    "greenchecker.bmp",  "greenbrick.png",         "yelllowchecker.png",
    "greyoutlinechecker.png", "redchecker.bmp",    "redbrick.png",
    "orangechecker.bmp", "orangebrick.png",        "brightgreenchecker.bmp",
    "brightgreenbrick.png", "toobchecker.png",     "toobbrick.png",
    "skychecker.png",    "purplechecker.bmp",      "purplebrick.png",
    "brownbrick.png",
};

std::vector<AssetDeclaration> DeclaredAssets(GameApp& app) {
  std::vector<AssetDeclaration> list;
  // Only room set aside to avoid regrowth, not a limit: a longer list still grows.
  list.reserve(192);
  Builder b(list);

  // The title lettering first: the loading screen shows it once both are in.
  b.Sprite(&app.mTitleTextLeft, "titletext-left.png");
  b.Sprite(&app.mTitleTextRight, "titletext-right.png");
  b.Font(&app.mFont28, "fonts\\showcardgothic28");
  b.Font(&app.mFont12, "fonts\\arialnarrow12bold");
  b.Font(&app.mFont14, "fonts\\showcardgothic14");
  b.Font(&app.mFont72, "fonts\\showcardgothic72");
  b.Sprite(&app.mNibbet1, "textures\\nibbet1.png");
  b.Font(&app.mFont16, "fonts\\showcardgothic16");
  b.Sprite(&app.mNibbet2, "textures\\nibbet2.png");
  b.Sprite(&app.mNibbet3, "textures\\nibbet3.png");
  b.Sprite(&app.mBlueBlot, "blueblot.png");
  b.Sprite(&app.mBlueBlot2, "blueblot2.png");
  b.Sprite(&app.mBlueCircle, "bluecircle.png");

  // Textures: each working (shared) copy before its normal (own) copy.
  b.Texture(&app.mTarSign, "sign-bewarethetar.png", kShared);
  // The same file as the entry before, but as a private copy, so the two fields get separate
  // objects. With kShared on both they would name one object, and replacing the content of the
  // working one would change the normal one too.
  b.Texture(&app.mTarSignNormal, "sign-bewarethetar.png", kOwn);
  b.Texture(&app.mTarSignMirrored, "sign-bewarethetar-mirrored.png", kShared);
  b.Texture(&app.mGoal, "goal.png", kShared);
  b.Texture(&app.mGoalNormal, "goal.png", kOwn);
  b.Texture(&app.mGoalLit, "goal-lit.png", kOwn);
  b.Texture(&app.mGoalMirrored, "goal-mirrored.png", kOwn);
  b.Texture(&app.mGoalLitMirrored, "goal-lit-mirrored.png", kOwn);
  b.Texture(&app.mLockTile, "locktile.png", kShared);
  b.Texture(&app.mLockTileNormal, "locktile.png", kOwn);
  b.Texture(&app.mLockTile2, "locktile2.png", kOwn);
  b.Texture(&app.mGoalRound, "goal-round.png", kShared);
  b.Texture(&app.mGoalRoundNormal, "goal-round.png", kOwn);
  b.Texture(&app.mGoalRoundLit, "goal-round-lit.png", kOwn);
  b.Texture(&app.mGoalRoundMirrored, "goal-round-mirrored.png", kOwn);
  b.Texture(&app.mGoalRoundLitMirrored, "goal-round-lit-mirrored.png", kOwn);
  b.Texture(&app.mArrow, "arrow1.png", kShared);
  b.Texture(&app.mArrowNormal, "arrow1.png", kOwn);
  b.Texture(&app.mArrowMirrored, "arrow1-mirrored.png", kShared);
  // Tile i goes to mTileTextures[i], so reordering the name table changes which tile an index
  // stands for.
  for (int32_t i = 0; i < GameApp::kTileTextureCount; ++i) {
    b.Texture(&app.mTileTextures[i], kTileTextureFiles[i], kShared);
  }

  b.Mesh(&app.mSphere, "Meshes\\Sphere");
  b.Mesh(&app.mSphereBreak1, "Meshes\\SphereBreak1");
  b.Mesh(&app.mSphereBreak2, "Meshes\\SphereBreak2");
  b.Mesh(&app.mRBGlare, "Meshes\\RBGlare");
  b.Mesh(&app.mSphereTar, "Meshes\\Sphere+Tar");
  b.Mesh(&app.mRodentWaiting, "Meshes\\Rodent-Waiting");
  for (int32_t i = 0; i < GameApp::kTrotMeshCount; ++i) {
    b.Mesh(&app.mRodentTrot[i], kTrotMeshFiles[i]);
  }
  b.Mesh(&app.mEightBall, "Meshes\\8Ball");
  b.Mesh(&app.mFunBall, "Meshes\\FunBall");
  b.Mesh(&app.mBell, "Meshes\\Bell");
  b.Mesh(&app.mDizzy, "Meshes\\Dizzy");

  // Machine templates; each collision mesh after its world mesh.
  b.World(&app.mMouseTrapWorld, "Levels\\MouseTrap");
  b.World(&app.mSecretWorld, "Levels\\Secret");
  b.World(&app.mSecretUnlockWorld, "Levels\\Secret-Unlock");
  // The source is the field filled three entries earlier, by the first world mesh of this group;
  // the two meshes between them get no collision entry.
  b.Collision(&app.mMouseTrapCollision, &app.mMouseTrapWorld);
  b.World(&app.mTrapdoor1World, "Levels\\Level4-Trapdoor1");
  b.World(&app.mTrapdoor2World, "Levels\\Level4-Trapdoor2");
  b.Collision(&app.mTrapdoor1Collision, &app.mTrapdoor1World);
  b.Collision(&app.mTrapdoor2Collision, &app.mTrapdoor2World);
  b.World(&app.mPopupSignWorld, "Levels\\PopupSign");
  b.Collision(&app.mPopupSignCollision, &app.mPopupSignWorld);

  b.Mesh(&app.mTarBubble, "Meshes\\tarbubble");
  b.Mesh(&app.mFanBlades, "Meshes\\fanblades");
  b.Mesh(&app.mFanBody, "Meshes\\fanbody");
  b.Mesh(&app.mSawBlade, "Meshes\\sawblade");
  b.Mesh(&app.mDawgShoe, "Meshes\\dawgshoe");
  b.Mesh(&app.mDawgShoe2, "Meshes\\dawgshoe2");
  b.Mesh(&app.mDawgShadow, "Meshes\\dawgshadow");
  b.Mesh(&app.mSawFace, "Meshes\\sawface");
  b.Mesh(&app.mSawFace2, "Meshes\\sawface2");
  b.Mesh(&app.mMouseTrapShadow, "Meshes\\mousetrapshadow");
  b.World(&app.mLifterWorld, "Levels\\Level6-Lifter");

  b.Sprite(&app.mWeaselBox, "weaselbox.png");
  b.Sprite(&app.mBallBorder, "ballborder.png");
  b.Sprite(&app.mBallBurner, "ballburner.png");
  b.Sprite(&app.mSweat, "sweat.png");
  b.Sprite(&app.mZaravuverizod, "zaravuverizod.png");
  b.Sprite(&app.mStar, "star.png");
  b.Sprite(&app.mDust, "dust.png");
  b.Sprite(&app.mTimerBlot, "timerblot.png");
  b.Sprite(&app.mChrome, "chrome.png");
  b.Sprite(&app.mChromeShadow, "chromeshadow.png");
  b.Sprite(&app.mSafeCircle, "safecircle.png");
  b.Sprite(&app.mLock, "lock.png");
  // Both lock fields name one file; a sprite entry has no own-copy flag, so the list does not ask
  // for separate objects.
  b.Sprite(&app.mLock2, "lock.png");
  b.Sprite(&app.mBronzeSmall, "bronze-small.png");
  b.Sprite(&app.mSilverSmall, "silver-small.png");
  b.Sprite(&app.mGoldSmall, "gold-small.png");
  b.Sprite(&app.mGoldenWeasel, "goldenweasel.png");
  b.Sprite(&app.mBronzeIcon, "bronze-icon.png");
  b.Sprite(&app.mSilverIcon, "silver-icon.png");
  b.Sprite(&app.mGoldIcon, "gold-icon.png");
  b.Sprite(&app.mGoldenWeaselIcon, "goldenweasel-icon.png");
  // Index i belongs to race number i + 1: index 0 receives the beginner picture of race 1.
  for (int32_t i = 0; i < GameApp::kRaceCount; ++i) {
    b.Sprite(&app.mRacePictures[i], kRacePictureFiles[i]);
  }
  b.Sprite(&app.mTournamentPicture, "tournament.png");
  b.Sprite(&app.mTimeTrialsPicture, "timetrials.png");
  b.Sprite(&app.mPartyRacePicture, "partyrace.png");
  b.Sprite(&app.mRodentRumblePicture, "rodentrumble.png");
  b.Sprite(&app.mMirrorPicture, "mirror.png");
  b.Sprite(&app.mBurst, "Burst.png");
  b.Sprite(&app.mLost, "Lost.png");
  b.Sprite(&app.mWinner, "Winner.png");
  b.Sprite(&app.mWinner2p, "Winner2p.png");
  for (int32_t i = 0; i < GameApp::kTitlePictureCount; ++i) {
    b.Sprite(&app.mTitlePictures[i], kTitlePictureFiles[i]);
  }
  b.Sprite(&app.mUnlockPicture, "unlock.png");
  b.Sprite(&app.mScoreBall, "scoreball.png");

  // The cast turns each index into a GameSound, so the enum values must run from 0 to
  // kGameSoundCount - 1 without gaps, and mSounds is indexed by the same values. The entry stores
  // the mFile pointer, not the text, so the name must live as long as the list.
  for (int32_t i = 0; i < kGameSoundCount; ++i) {
    const GameSoundInfo& info = GameSoundInfoOf(static_cast<GameSound>(i));
    b.Sound(&app.mSounds[i], info.mFile, info.mExtraVoices);
  }

  b.Sprite(&app.mReadyText, "readytext.png");
  b.Sprite(&app.mSetText, "settext.png");
  b.Sprite(&app.mGoText, "gotext.png");
  return list;
}
