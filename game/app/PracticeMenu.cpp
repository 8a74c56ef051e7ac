/*
 * Lists the races as menu rows, open or locked, and turns a chosen row's id back into an action.
 * The constructor builds the rows from kRaceRows and the GameApp's unlock flags; TakeRaceChoice
 * later sorts locked ids, BACK and race numbers apart, and OnItemChosen starts a practice run for
 * a valid index. Drawing is split into BeginPage and EndPage, so that a derived list can draw
 * between them; the two belong together, because the first changes culling and texture addressing
 * and the second sets them again.
 */
#include "game/app/PracticeMenu.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/GadgetManager.h"
#include "engine/util/Format.h"
#include "engine/util/SameText.h"
#include "game/app/GameApp.h"
#include "game/app/GameMenu.h"
#include "game/app/OkayDialog.h"
#include "game/core/Overlay.h"

#include <cstring>

namespace {

struct RaceRow {
  const char* text;
  Color colour;
  const char* picture;
  const char* lockedId;  // null: always open
  bool spacerAfter;
};

// Races 9 and 10 take the pictures numbered 8 and 7.
const RaceRow kRaceRows[PracticeMenu::kRaceRowCount] = {
    {"WARM-UP RACE", Color(1.0f, 0.75f, 1.0f, 1.0f), "Textures\\practice-level1.png", nullptr, false},
    {"BEGINNER RACE", Color(1.0f, 0.75f, 0.25f, 1.0f), "Textures\\practice-cascade.png", nullptr, false},
    {"INTERMEDIATE RACE", Color(0.75f, 0.75f, 1.0f, 1.0f), "Textures\\practice-level2.png", nullptr, true},
    {"DIZZY RACE", Color(0.75f, 1.0f, 0.75f, 1.0f), "Textures\\practice-level3.png", "LOCKED DIZZY", false},
    {"TOWER RACE", Color(1.0f, 0.9f, 0.45f, 1.0f), "Textures\\practice-level4.png", "LOCKED TOWER", false},
    {"UP RACE", Color(0.75f, 0.45f, 1.0f, 1.0f), "Textures\\practice-up.png", "LOCKED UP", true},
    {"EXPERT RACE", Color(1.0f, 0.25f, 0.25f, 1.0f), "Textures\\practice-level5.png", "LOCKED EXPERT", false},
    {"ODD RACE", Color(1.0f, 0.75f, 0.0f, 1.0f), "Textures\\practice-level6.png", "LOCKED ODD", false},
    {"TOOB RACE", Color(0.75f, 0.75f, 1.0f, 1.0f), "Textures\\practice-level8.png", "LOCKED TOOB", true},
    {"WOBBLY RACE", Color(0.61f, 0.94f, 0.29f, 1.0f), "Textures\\practice-level7.png", "LOCKED WOBBLY", false},
    {"SKY RACE", Color(0.25f, 0.75f, 1.0f, 1.0f), "Textures\\practice-level9.png", "LOCKED SKY", false},
    {"MASTER RACE", Color(0.85f, 0.72f, 0.27f, 1.0f), "Textures\\practice-level10.png", "LOCKED MASTER", true},
};

constexpr int32_t kSpacerHeight = 10;
// The unlock flags begin at this race, so DIZZY (index 3) reads flag 0 and MASTER (index 11) reads
// flag 8.
constexpr int32_t kFirstLockableIndex = 3;
constexpr size_t kLockedNameOffset = 7;    // "LOCKED " before the race's name
constexpr int32_t kMessageWrap = 600;
constexpr const char* kLockedTitle = "NOT UNLOCKED!";
constexpr const char* kLockedRaceText =
    "THIS RACE ISN'T UNLOCKED YET!  TO UNLOCK %s RACE, YOU NEED TO REACH IT WHILE PLAYING A "
    "NORMAL OR FRENZIED TOURNAMENT GAME!";

const Color kLockedColour(0.65f, 0.65f, 0.65f, 1.0f);
const Color kBackColour(1.0f, 0.75f, 0.75f, 1.0f);
const Color kBackdropTint(1.0f, 1.0f, 1.0f, 0.26f);
const Color kBars(1.0f, 1.0f, 0.0f, 0.72f);


}  // namespace

PracticeMenu::PracticeMenu(GameApp* app) : SimpleMenu(app) {
  for (int32_t index = 0; index < kRaceRowCount; ++index) {
    const RaceRow& row = kRaceRows[index];
    // Loaded for locked rows as well. The array owns the picture, and an open row gets only a
    // plain pointer to it.
    mRacePictures[index] = LoadRacePicture(app, row.picture);
    // The null test must come first: for races 0 to 2 the flag's index would be negative.
    const bool open =
        row.lockedId == nullptr || app->mRaceUnlocked[index - kFirstLockableIndex];
    if (open) {
      AddItem(row.text, Format("%d", index), row.colour, mRacePictures[index].get());
    } else {
      AddItem(row.text, row.lockedId, kLockedColour, app->mLock);
    }
    if (row.spacerAfter) AddSpacer(kSpacerHeight);
  }
  AddItem("PREVIOUS MENU", "BACK", kBackColour);
}

PracticeMenu::~PracticeMenu() = default;

// Reads the id digit by digit and refuses anything else, so "BACK" and "LOCKED SKY" give -1, "11"
// gives 11 and "12" gives -1.
int32_t PracticeMenu::RaceIndexOfId(const char* id) {
  if (id == nullptr || *id == '\0') return -1;
  int32_t value = 0;
  for (const char* c = id; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return -1;
    value = value * 10 + (*c - '0');
    // Checked after each digit, so a long number is refused before the value can overflow.
    if (value >= kRaceRowCount) return -1;
  }
  return value;
}

bool PracticeMenu::OpenLockedMessage(const char* id) {
  return OpenLockedMessage(mGameApp, id, kLockedRaceText);
}

bool PracticeMenu::OpenLockedMessage(GameApp* app, const char* id, const char* text) {
  if (id == nullptr || !HasPrefix(id, "LOCKED")) return false;
  // "LOCKED SKY" gives "SKY"; an id too short to hold a name gives an empty one instead of a
  // pointer past its end.
  const char* name = std::strlen(id) > kLockedNameOffset ? id + kLockedNameOffset : "";
  // The name once or twice, as the text has it.
  app->mGadgets->AddGadget(new OkayDialog(app, kLockedTitle, Format(text, name, name), kMessageWrap));
  return true;
}

// The result -1 means that there is nothing to start, whether the id was already handled or is
// unknown. Locked ids are tested before any Kill, so the list stays open behind the message.
int32_t PracticeMenu::TakeRaceChoice(const char* id) {
  if (id == nullptr || OpenLockedMessage(id)) return -1;
  if (std::strcmp(id, "BACK") == 0) {
    Kill();
    mGameApp->mGadgets->AddGadget(new GameMenu(mGameApp));
    return -1;
  }
  const int32_t index = RaceIndexOfId(id);
  if (index < 0) return -1;
  Kill();
  // Only a valid race gets this far, so a locked row, BACK or an unknown id leaves player 1's
  // flags unchanged.
  PlayerSlot& player1 = mGameApp->mPlayerSlots[0];
  player1.mActive = true;
  player1.mOff = false;
  return index;
}

void PracticeMenu::OnItemChosen(const char* id) {
  const int32_t index = TakeRaceChoice(id);
  if (index >= 0) mGameApp->StartPractice(index);
}

// ---------------------------------------------------------------------------
// Drawing

void PracticeMenu::BeginPage(Graphics* graphics) { DrawPageGround(mGameApp, graphics); }

void PracticeMenu::DrawPageGround(GameApp* app, Graphics* graphics, float clearRed,
                                  float clearGreen, float clearBlue) {
  graphics->SetCullMode(kCullSettingNone);
  graphics->Clear(clearRed, clearGreen, clearBlue);
  if (Sprite* backdrop = app->mLoaderBackdrop) {
    const SpriteRect r = backdrop->GetRect();
    // Mirrored left to right: the texture runs from its right edge.
    backdrop->DrawStretched(0, 0, 660, 600, r.ub, r.va, r.ua, r.vb, kBackdropTint);
  }
  // The bars span x 0 to 167 and 660 to 800; the first overlays the backdrop, the second begins
  // where it ends.
  graphics->FillRect(0, 0, 167, 600, kBars);
  graphics->FillRect(660, 0, 140, 600, kBars);
  graphics->SetTextureClamp();
}

// The order matters: the panel is drawn with wrapped addressing but with culling still off, and
// culling returns only afterwards.
void PracticeMenu::EndPage(Graphics* graphics) {
  graphics->SetTextureWrap();
  SimpleMenu::Draw(graphics);
  // Back to the culling the other screens draw with.
  graphics->SetCullMode(kCullSettingCcw);
}

void PracticeMenu::Draw(Graphics* graphics) {
  if (graphics == nullptr) return;
  BeginPage(graphics);
  EndPage(graphics);
}
