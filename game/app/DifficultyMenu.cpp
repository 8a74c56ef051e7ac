/*
 * Offers three difficulties and a way back beside a page that describes them. A chosen row arrives
 * as an id, kRows turns the id into an action, and the action either stores the difficulty and
 * starts the tournament or brings up a new GameMenu. Ids differ from the labels on screen:
 * PIPSQUEAK sends "EASY" and FRENZIED! sends "HARD". Draw paints the page first and the menu panel
 * after it.
 */
#include "game/app/DifficultyMenu.h"

#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/GadgetManager.h"
#include "game/app/GameApp.h"
#include "game/app/PracticeMenu.h"
#include "game/app/GameMenu.h"
#include "game/app/GameTypes.h"

#include <cstring>
#include <memory>

namespace {

enum class DifficultyAction { Easy, Normal, Hard, Back };

struct DifficultyRow {
  const char* id;
  DifficultyAction action;
};

// These ids must match the ones the constructor gives to AddItem letter for letter; an id found in
// no row does nothing.
constexpr DifficultyRow kRows[] = {
    {"EASY", DifficultyAction::Easy},
    {"NORMAL", DifficultyAction::Normal},
    {"HARD", DifficultyAction::Hard},
    {"BACK", DifficultyAction::Back},
};

const Color kEasyColour(0.7f, 1.0f, 0.7f, 1.0f);
const Color kNormalColour(1.0f, 1.0f, 0.7f, 1.0f);
const Color kHardColour(1.0f, 0.5f, 0.5f, 1.0f);
const Color kBackColour(0.75f, 0.75f, 1.0f, 1.0f);
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kShadow(0.0f, 0.0f, 0.0f, 1.0f);

constexpr int32_t kTextLeft = 185;

// One line of the description page; headings are in the 16 font, the rest
// in the 14 font.
struct PageLine {
  // Absolute screen height. Body lines are 16 apart, the first stands 25 below its heading, and
  // the next heading 27 below the last line, as in 100, 125, 141 and later 189, 216.
  int32_t y;
  const char* text;
  Color colour;
  bool heading;
};

const PageLine kPage[] = {
    {100, "PIPSQUEAK", Color(0.7f, 1.0f, 0.7f, 1.0f), true},
    {125, "The easiest setting, for beginners!  On Pipsqueak", Color(0.75f, 1.0f, 0.75f, 1.0f), false},
    {141, "Difficulty, you will get an extra five seconds to", Color(0.75f, 1.0f, 0.75f, 1.0f), false},
    {157, "complete each race, and all enemies have been", Color(0.75f, 1.0f, 0.75f, 1.0f), false},
    {173, "removed from all the courses!  However, all", Color(0.75f, 1.0f, 0.75f, 1.0f), false},
    {189, "scoring is cut in half!", Color(0.75f, 1.0f, 0.75f, 1.0f), false},
    {216, "NORMAL", Color(1.0f, 1.0f, 0.7f, 1.0f), true},
    {241, "The way to play!  Normal difficulty will give", Color(1.0f, 1.0f, 0.75f, 1.0f), false},
    {257, "you a real run for your money.  With all the", Color(1.0f, 1.0f, 0.75f, 1.0f), false},
    {273, "course opponents turned on, you'll get the", Color(1.0f, 1.0f, 0.75f, 1.0f), false},
    {289, "Total Tumblewisp Experience!", Color(1.0f, 1.0f, 0.75f, 1.0f), false},
    {316, "FRENZIED", Color(1.0f, 0.5f, 0.5f, 1.0f), true},
    {341, "Experts only!  At Frenzied Difficulty, you get", Color(1.0f, 0.7f, 0.7f, 1.0f), false},
    {357, "five fewer seconds to complete each race... but", Color(1.0f, 0.7f, 0.7f, 1.0f), false},
    {373, "all scoring is doubled!  Truly, the", Color(1.0f, 0.7f, 0.7f, 1.0f), false},
    {389, "most challenging way to play!", Color(1.0f, 0.7f, 0.7f, 1.0f), false},
};

}  // namespace

DifficultyMenu::DifficultyMenu(GameApp* app) : SimpleMenu(app) {
  mTitle = "CHOOSE A DIFFICULTY!";
  AddItem("PIPSQUEAK", "EASY", kEasyColour);
  AddItem("NORMAL", "NORMAL", kNormalColour);
  AddItem("FRENZIED!", "HARD", kHardColour);
  AddSpacer(10);
  AddItem("PREVIOUS", "BACK", kBackColour);
}

void DifficultyMenu::OnItemChosen(const char* id) {
  if (id == nullptr) return;
  for (const DifficultyRow& row : kRows) {
    if (std::strcmp(id, row.id) != 0) continue;
    switch (row.action) {
      case DifficultyAction::Back: {
        Kill();
        GadgetManager& gadgets = *mGameApp->mGadgets;
        auto menu = std::make_unique<GameMenu>(mGameApp);
        // A plain pointer is kept because release empties the unique_ptr, and the menu is still
        // needed below to make it the modal gadget.
        GameMenu* shown = menu.get();
        gadgets.AddGadget(menu.release());
        gadgets.mModalGadget = shown;
        // Leaves only the switch; the loop runs on, but the ids are distinct, so no further row
        // matches.
        break;
      }
      // A difficulty starts the tournament, which opens its standings.
      case DifficultyAction::Easy:
      case DifficultyAction::Normal:
      case DifficultyAction::Hard:
        Kill();
        // Easy is stored as 0, Normal as 1 and Hard as 2. The value is set before StartTournament
        // so that the new tournament begins with the chosen difficulty.
        mGameApp->mDifficulty = row.action == DifficultyAction::Easy     ? 0
                                : row.action == DifficultyAction::Normal ? 1
                                                                         : 2;
        mGameApp->StartTournament();
        return;
    }
  }
}

void DifficultyMenu::Draw(Graphics* graphics) {
  if (graphics == nullptr) return;
  PracticeMenu::DrawPageGround(mGameApp, graphics, 0.5f, 0.5f, 1.0f);
  // Each picture is drawn only if its pointer is set, so the page still works without them.
  if (Sprite* loader = mGameApp->mLoaderPicture) loader->DrawCentered(72, 82, kWhite);
  if (mGameApp->mMirror && mGameApp->mMirrorPicture != nullptr) {
    mGameApp->mMirrorPicture->DrawPart(8, 318, 128, 158, kWhite);
  }
  if (Sprite* tournament = mGameApp->mTournamentPicture) {
    const SpriteRect r = tournament->GetRect();
    // Splits the picture down the middle to show its halves one above the other. If ua is 0 and ub
    // is 1, middle is 0.5: the right half goes to y 125 and the left half to y 315. At 256 high
    // the upper one reaches 381, so the lower, drawn second, covers the overlap from 315 on.
    const float middle = (r.ua + r.ub) / 2.0f;
    tournament->DrawStretched(0, 125, 128, 256, middle, r.va, r.ub, r.vb, kWhite);
    tournament->DrawStretched(0, 315, 128, 256, r.ua, r.va, middle, r.vb, kWhite);
  }
  // Back to the usual addressing for the screens drawn after this one.
  graphics->SetTextureWrap();

  DrawShadowTextCentered(mGameApp->mFont16, 400, 25, "CHOOSE A TOURNAMENT DIFFICULTY!", 2, 2,
                         kWhite, kShadow);
  for (const PageLine& line : kPage) {
    // Both fonts share the left edge and the shadow offset; only font and colour set a heading
    // apart.
    Font* font = line.heading ? mGameApp->mFont16 : mGameApp->mFont14;
    DrawShadowText(font, kTextLeft, line.y, line.text, 2, 2, line.colour, kShadow);
  }

  SimpleMenu::Draw(graphics);
  // Set after the panel, so this is the cull mode that later drawing starts with.
  graphics->SetCullMode(kCullSettingCcw);
}
