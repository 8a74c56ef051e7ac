/*
 * Builds the arena choice page from a fixed table and starts the chosen round. The constructor
 * turns each table row into a menu item whose id records whether it was open at that moment: the
 * row index in decimal when open, the row's locked id otherwise. OnItemChosen decodes that id, so
 * no separate lock state is kept here. Draw reads the app's controller choices and party scores
 * afresh on each call to place the players' balls and win counts around the items.
 */
#include "game/app/ArenaMenu.h"

#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/GadgetManager.h"
#include "engine/util/Format.h"
#include "engine/util/SameText.h"
#include "game/app/GameApp.h"
#include "game/app/OkayDialog.h"
#include "game/app/PartyGamesMenu.h"
#include "game/app/PracticeMenu.h"

#include <cstring>

namespace {

// Row order matters: an open row's index becomes its item id, and that index plus one is what
// StartRumble receives.
struct ArenaRow {
  const char* text;
  Color colour;          // the colour of the race row of the same index
  const char* lockedId;  // null: always open
  bool spacerAfter;
};

const ArenaRow kArenaRows[ArenaMenu::kArenaRowCount] = {
    {"WARM-UP ARENA", Color(1.0f, 0.75f, 1.0f, 1.0f), nullptr, false},
    {"BEGINNER ARENA", Color(1.0f, 0.75f, 0.25f, 1.0f), nullptr, false},
    {"INTERMEDIATE ARENA", Color(0.75f, 0.75f, 1.0f, 1.0f), nullptr, true},
    {"DIZZY ARENA", Color(0.75f, 1.0f, 0.75f, 1.0f), "LOCKED DIZZY", false},
    {"TOWER ARENA", Color(1.0f, 0.9f, 0.45f, 1.0f), "LOCKED TOWER", false},
    {"UP ARENA", Color(0.75f, 0.45f, 1.0f, 1.0f), "LOCKED UP", true},
    {"EXPERT ARENA", Color(1.0f, 0.25f, 0.25f, 1.0f), "LOCKED EXPERT", false},
    {"ODD ARENA", Color(1.0f, 0.75f, 0.0f, 1.0f), "LOCKED ODD", false},
    {"TOOB ARENA", Color(0.75f, 0.75f, 1.0f, 1.0f), "LOCKED TOOB", true},
    {"WOBBLY ARENA", Color(0.61f, 0.94f, 0.29f, 1.0f), "LOCKED WOBBLY", false},
    {"SKY ARENA", Color(0.25f, 0.75f, 1.0f, 1.0f), "LOCKED SKY", false},
    {"MASTER ARENA", Color(0.85f, 0.72f, 0.27f, 1.0f), "LOCKED MASTER", true},
};

constexpr int32_t kSpacerHeight = 10;
// Rows from here on need a locked id and take unlock flag index - 3: DIZZY (row 3) reads flag 0,
// MASTER (row 11) reads flag 8.
constexpr int32_t kFirstLockableIndex = 3;
constexpr int32_t kWinsPerTally = 4;       // the tally rises by 4 per round won
constexpr const char* kLockedArenaText =
    "THIS ARENA ISN'T UNLOCKED YET!  TO UNLOCK %s ARENA, YOU NEED TO FIND THE SECRET UNLOCK SPOT "
    "IN THE %s RACE DURING A NORMAL OR FRENZIED TOURNAMENT GAME!";

const Color kLockedColour(0.65f, 0.65f, 0.65f, 1.0f);
const Color kBackColour(1.0f, 0.75f, 0.75f, 1.0f);
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kShadow(0.0f, 0.0f, 0.0f, 1.0f);
const Color kPlayerColours[kPlayerCount] = {
    Color(1.0f, 1.0f, 1.0f, 1.0f), Color(0.0f, 0.5f, 1.0f, 1.0f), Color(1.0f, 0.25f, 0.25f, 1.0f),
    Color(1.0f, 1.0f, 0.0f, 1.0f)};

constexpr float kPictureSplit = 0.53f;  // where the arena picture is cut in two, as a fraction of u

// Where the k-th taking-part player's ball and win count go, by how many
// take part: a ball centred at a point or stretched into a square of 150,
// and its count centred on x at y, at full or half font scale.
struct Place {
  bool stretched;
  float x, y;          // the centre, or the square's top left corner
  float textX, textY;  // the count
  bool half;
};
const Place kTwo[2] = {{false, 75, 75, 75, 20, false}, {false, 75, 525, 75, 470, false}};
// A stretched ball's count sits on the square's vertical centre line, 32 above its middle: -25 +
// 75 = 50 across, and 50 - 32 = 18 down.
const Place kThree[3] = {{true, -25, -25, 50, 18, true},
                         {true, 40, 40, 115, 83, true},
                         {false, 75, 525, 75, 470, false}};
const Place kFour[4] = {{true, -25, -25, 50, 18, true},
                        {true, 40, 40, 115, 83, true},
                        {true, -25, 475, 50, 518, true},
                        {true, 40, 410, 115, 453, true}};

// Returns -1 for null, empty, non-digit or out-of-range ids.
int32_t ArenaIndexOfId(const char* id) {
  if (id == nullptr || *id == '\0') return -1;
  int32_t value = 0;
  for (const char* c = id; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return -1;
    value = value * 10 + (*c - '0');
    // Checking after each digit keeps value at 11 or less before the next multiplication, so a
    // long digit string cannot overflow; "12" fails at its second digit.
    if (value >= ArenaMenu::kArenaRowCount) return -1;
  }
  return value;
}

}  // namespace

ArenaMenu::ArenaMenu(GameApp* app) : SimpleMenu(app) {
  for (int32_t index = 0; index < kArenaRowCount; ++index) {
    const ArenaRow& row = kArenaRows[index];
    // The null test must come first: rows 0 to 2 would otherwise index the unlock flags with a
    // negative number.
    const bool open = row.lockedId == nullptr || app->mArenaUnlocked[index - kFirstLockableIndex];
    if (open) {
      AddItem(row.text, Format("%d", index), row.colour);
    } else {
      AddItem(row.text, row.lockedId, kLockedColour, app->mLock);
    }
    if (row.spacerAfter) AddSpacer(kSpacerHeight);
  }
  AddItem("PREVIOUS MENU", "BACK", kBackColour);
}

void ArenaMenu::OnItemChosen(const char* id) {
  if (id == nullptr) return;
  // Locked ids are handled before the others, and this path returns without killing the menu.
  if (PracticeMenu::OpenLockedMessage(mGameApp, id, kLockedArenaText)) return;
  if (std::strcmp(id, "BACK") == 0) {
    Kill();
    mGameApp->mGadgets->AddGadget(new PartyGamesMenu(mGameApp));
    return;
  }
  const int32_t index = ArenaIndexOfId(id);
  // An unknown id is dropped before Kill(), so the menu stays up.
  if (index < 0) return;
  Kill();
  PartyGamesMenu::PrepareParty(*mGameApp);
  mGameApp->mArena = true;
  // Table indices start at 0 and the rumble's numbers at 1: WARM-UP passes 1, MASTER 12.
  mGameApp->StartRumble(index + 1);
}

void ArenaMenu::Draw(Graphics* graphics) {
  if (graphics == nullptr) return;
  PracticeMenu::DrawPageGround(mGameApp, graphics);
  if (Sprite* picture = mGameApp->mRodentRumblePicture) {
    const SpriteRect r = picture->GetRect();
    // Both pieces share this u as their common edge, so no part of the picture is lost or
    // repeated. With ua 0 and ub 1 the cut is at 0.53.
    const float split = r.ua + (r.ub - r.ua) * kPictureSplit;
    picture->DrawStretched(5, 205, 135, 256, r.ua, r.va, split, r.vb, kWhite);
    picture->DrawStretched(16, 75, 120, 256, split, r.va, r.ub, r.vb, kWhite);
  }

  // Packs the taking-part players to the front: with only slots 0 and 2 on, players starts {0, 2}
  // and count is 2. Places go by k, while colour and score go by the original slot.
  int32_t players[kPlayerCount] = {};
  int32_t count = 0;
  for (int32_t p = 0; p < kPlayerCount; ++p) {
    if (mGameApp->mControllerChoice[p] != kChoiceOff) players[count++] = p;
  }
  // With fewer than two players there is no layout, and the loop below draws nothing.
  const Place* places = count == 2 ? kTwo : count == 3 ? kThree : count == 4 ? kFour : nullptr;
  Font* font = mGameApp->mFont72;
  for (int32_t k = 0; places != nullptr && k < count; ++k) {
    const Place& place = places[k];
    const int32_t player = players[k];
    if (Sprite* ball = mGameApp->mScoreBall) {
      if (place.stretched) {
        ball->DrawPart(place.x, place.y, 150, 150, kPlayerColours[player]);
      } else {
        ball->DrawCentered(place.x, place.y, kPlayerColours[player]);
      }
    }
    // The font belongs to the app and is used at other sizes too, so the scale is put back to 1
    // after each count.
    if (font != nullptr && place.half) font->mScale = 0.5f;
    const int32_t shadow = place.half ? 2 : 4;
    DrawShadowTextCentered(font, static_cast<int32_t>(place.textX), static_cast<int32_t>(place.textY),
                           Format("%d", mGameApp->mPartyScore[player] / kWinsPerTally), shadow, shadow,
                           kWhite, kShadow);
    if (font != nullptr) font->mScale = 1.0f;
  }

  graphics->SetTextureWrap();
  SimpleMenu::Draw(graphics);
  graphics->SetCullMode(kCullSettingCcw);
}
