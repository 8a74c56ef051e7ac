/*
 * Runs the standings between tournament races on top of SimpleMenu's rows. The constructor does
 * the work of a visit that happens once: it builds the rows from the session, saves or removes the
 * tournament file and may unlock a race. PLAY only sets mLeaving; Update then darkens the screen
 * and calls Advance when the fade is full. MAIN MENU leaves through OnDialogClosed, and a roll
 * back edits the session first and then builds a fresh menu from it. The session also carries the
 * list's scroll position from one visit to the next.
 */
#include "game/app/TourneyMenu.h"

#include "engine/audio/MusicModule.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundManager.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/GadgetManager.h"
#include "engine/util/Format.h"
#include "game/app/GameApp.h"
#include "game/app/GameSession.h"
#include "game/app/NotifyOkayDialog.h"
#include "game/app/OkayDialog.h"
#include "game/app/PlayerSlot.h"
#include "game/app/RollBackDialog.h"
#include "game/core/Ball.h"
#include "game/core/Overlay.h"
#include "game/core/RaceScore.h"

#include <algorithm>
#include <cstring>

namespace {

enum class TourneyAction { Play, Roll, Inert, Back };

struct TourneyRow {
  const char* id;
  TourneyAction action;
};

// Maps the ids given to AddItem in the constructor to actions; OnItemChosen searches it and does
// nothing for an id that is not listed. RXLL is the id of the greyed ROLLBACK row, so choosing
// that row is matched and ignored.
constexpr TourneyRow kRows[] = {
    {"PLAY", TourneyAction::Play},
    {"ROLL", TourneyAction::Roll},
    {"RXLL", TourneyAction::Inert},
    {"BACK", TourneyAction::Back},
};

const char* const kRaceNames[GameSession::kRaceCount] = {
    "WARM-UP RACE", "BEGINNER RACE", "INTERMEDIATE RACE", "DIZZY RACE",
    "TOWER RACE",   "UP RACE",       "EXPERT RACE",       "ODD RACE",
    "TOOB RACE",    "WOBBLY RACE",   "SKY RACE",          "MASTER RACE"};

// Indexed by race number like kRaceNames, so the two tables must keep the same order.
const char* const kIntroductions[GameSession::kRaceCount] = {
    "A gentle course to find your paws. Roll down the ramps, keep away from the edges and "
    "head for the goal. If you fall off, you will come back at the last safe spot, so "
    "don't be afraid to try the quick way!",
    "Bumpers line the cascade: touch one and it flings you away at speed. Use them to "
    "shoot down the slopes, but mind which way they send you, or you will be bouncing "
    "over the side.",
    "The course gets narrower and the drops get longer. A bridge spans the worst of the "
    "gaps; roll across it steadily and keep your speed under control on the way down.",
    "Spinning wheels, swirling floors and pools of sticky tar! Panels tip up beneath you "
    "and globs of glue slow you to a crawl. Keep rolling and don't let the tar pull you "
    "under.",
    "Climb the tower past the windmill. Trapdoors open under the unwary, maces drop from "
    "above and a catapult will hurl you across the gap if you let it.",
    "Everything goes up! Vacuum tubes suck you in and shoot you out elsewhere, a speed "
    "cylinder spins you up, and lifters carry you to the top. Hit the time button for a "
    "few extra seconds.",
    "A giant hammer hunts you across the course, fans blow you off your line and saw "
    "blades cut the bridge from under you. The judges are watching: give them a show!",
    "Nothing here works the way it should. Gravity turns sideways, pipes send you who "
    "knows where, and something may shrink you down to a morsel. Expect the unexpected.",
    "Tubes, saws and blockdawgs. Spinning discs carry you round, saws travel their paths "
    "in and out of the floor and the blockdawgs slam down on anything near them.",
    "The floor will not keep still: tiles tilt under your weight and whole sections ripple "
    "in waves. Keep to the middle and move when the floor settles.",
    "High above the clouds, with nothing below. Cylinders pop up in your way, a trapdoor "
    "lets loose a runaway ball, and a burning glass follows you from the sky. Don't get "
    "too hot!",
    "The final test brings back the worst of every race: hammers, tippers, glue, "
    "blockdawgs and bridges that break away. Finish it and the tournament is yours!",
};

const Color kGreen(0.75f, 1.0f, 0.75f, 1.0f);
const Color kGrey(0.75f, 0.75f, 0.75f, 1.0f);
const Color kRollColour(1.0f, 0.75f, 0.75f, 1.0f);
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kShadow(0.0f, 0.0f, 0.0f, 1.0f);
const Color kBands(1.0f, 1.0f, 0.0f, 0.72f);
const Color kFrame(0.95f, 0.85f, 0.3f, 1.0f);
constexpr float kWrapWidth = 375.0f;
constexpr int32_t kBannerHold = 250;

}  // namespace

// A finished tournament gets MAIN MENU as its only row, plus the rank worked out from player 1's
// score. The rows and the introduction are fixed here from the session, so a change to the race
// number or the lost flag has to be made before the menu is built, as RollBack does.
TourneyMenu::TourneyMenu(GameApp* app, bool playMusic, bool afterRace) : SimpleMenu(app) {
  mName = "Tourney Menu";
  if (app->mSound != nullptr) app->mSound->StopAll();
  GameSession* session = app->mSession;
  const int32_t race = session != nullptr ? session->mRaceNumber : 0;
  const bool lost = session != nullptr && session->mLost;
  const bool finished = session != nullptr && session->mFinished;
  if (finished) {
    mRank = RankOfScore(app->mPlayerSlots[0].mScore);
    mRankPicture = LoadRacePicture(app, RankPictureName(mRank).Text());
  } else {
    AddItem("PLAY!", "PLAY", lost ? kGrey : kGreen);
    // A loss can be undone even at race 0. Without one, race 0 has no earlier race to go back to
    // and gets the inert row.
    if (race > 0 || lost) {
      AddItem("ROLLBACK         ", "ROLL", kRollColour);
    } else {
      AddItem("ROLLBACK         ", "RXLL", kGrey);
    }
    AddSpacer(30);
  }
  AddItem("MAIN MENU", "BACK", kGreen);
  if (playMusic && app->mMusicModule != nullptr) app->mMusicModule->FadeIn("TOURNAMENT", 2.0f, true);

  // Starts where the last visit left the list; Update scrolls on from there to the race to come.
  mScroll = session != nullptr ? session->mScroll : 0;
  if (app->mFont14 != nullptr) mHintText = app->mFont14->WordWrap(RaceIntroduction(race), kWrapWidth);

  if (session != nullptr) {
    if (finished) {
      GameSession::RemoveSave(GameSession::kSaveFile);
    } else {
      (void)session->Save(GameSession::kSaveFile);
    }
  }

  // Race indexes 3 to 11 map to unlock entries 0 to 8: race 3 gives 3 + 1 - 4 = 0 and race 11
  // gives 8. Difficulty 0 unlocks nothing, and an entry that is already set brings neither banner
  // nor sound.
  if (afterRace && app->mDifficulty != 0 && race >= 3 && race <= 11) {
    bool& unlocked = app->mRaceUnlocked[race + 1 - 4];
    if (!unlocked) {
      unlocked = true;
      mUnlockBanner = true;
      if (Sound* sound = app->GetSound(GameSound::Unlock)) sound->Play(1.0f);
    }
  }
}

TourneyMenu::~TourneyMenu() = default;

const char* TourneyMenu::RaceIntroduction(int32_t index) {
  return index >= 0 && index < GameSession::kRaceCount ? kIntroductions[index] : "";
}

const char* TourneyMenu::RaceName(int32_t index) {
  return index >= 0 && index < GameSession::kRaceCount ? kRaceNames[index] : "";
}

// ---------------------------------------------------------------------------

void TourneyMenu::Update() {
  mBlinker.Update();
  UpdateBanner();
  mPhase += 0.02f;
  // Subtracting 3 instead of setting 0 keeps the overshoot, so the phase runs on evenly.
  if (mPhase >= 3.0f) mPhase -= 3.0f;
  SimpleMenu::Update();
  // The mKilled test keeps a further update after Kill from calling Advance a second time. At 0.02
  // an update the fade takes about 50 updates.
  if (mLeaving && !mKilled) {
    mFade += 0.02f;
    if (mFade >= 1.0f) {
      Kill();
      if (GameSession* session = mGameApp->mSession) session->Advance(false);
      return;
    }
  }
  const int32_t race = mGameApp->mSession != nullptr ? mGameApp->mSession->mRaceNumber : 0;
  // Up to three one-pixel steps an update bring the top of the next race's row, t + 22, into the
  // range 0 to 325, where the list rests. From mScroll 0, race 3 lies at 3 * 155 + 22 = 487 and
  // needs 162 steps, which is 54 updates.
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t t = race * kRowSpacing - mScroll;
    if (t + 22 > 325) {
      ++mScroll;
    } else if (t + 22 < 0) {
      --mScroll;
    }
  }
}

// Grows, holds and shrinks the unlock picture. From 0.05, the factor 1.15 takes the scale past 1
// on the 22nd update, after a rise of 22 * 18 = 396 pixels. The hold counts from 250 down to 1 in
// 249 updates, and nine steps of 0.7 then bring the scale below 0.05. In state 3 nothing changes
// any more and Draw leaves the picture out.
void TourneyMenu::UpdateBanner() {
  if (!mUnlockBanner) return;
  switch (mBannerState) {
    case 0:
      // Growth is by multiplication, so a scale of 0 would stay 0 without this first value.
      if (mBannerScale == 0.0f) mBannerScale = 0.05f;
      mBannerScale *= 1.15f;
      mBannerRise += 18.0f;
      if (mBannerScale >= 1.0f) {
        mBannerScale = 1.0f;
        mBannerTimer = kBannerHold;
        mBannerState = 1;
      }
      break;
    case 1:
      if (--mBannerTimer <= 1) mBannerState = 2;
      break;
    case 2:
      mBannerScale *= 0.7f;
      mBannerRise -= 10.0f;
      if (mBannerScale < 0.05f) mBannerState = 3;
      break;
    default:
      break;
  }
}

void TourneyMenu::OnItemChosen(const char* id) {
  if (id == nullptr) return;
  GameSession* session = mGameApp->mSession;
  for (const TourneyRow& row : kRows) {
    if (std::strcmp(id, row.id) != 0) continue;
    switch (row.action) {
      case TourneyAction::Play:
        // Once mLeaving is set, choosing PLAY again during the fade has no effect.
        if (session == nullptr || mLeaving) return;
        if (session->mLost) {
          mGameApp->mGadgets->AddGadget(new OkayDialog(
              mGameApp, "LOST TOURNAMENT",
              "YOU HAVE LOST THE TOURNAMENT.  IN ORDER TO RESUME, YOU NEED TO SELECT 'ROLLBACK' ON "
              "THE MENU!",
              600));
          return;
        }
        // Kept for the next standings, whose constructor reads it back.
        session->mScroll = mScroll;
        mLeaving = true;
        if (mGameApp->mMusicModule != nullptr) mGameApp->mMusicModule->FadeOut(0.5f);
        return;
      case TourneyAction::Roll:
        // Tested here as well as in the constructor, because RestoreSnapshot can grey the row
        // without changing its id.
        if (session != nullptr && (session->mRaceNumber > 0 || session->mLost)) {
          mGameApp->mGadgets->AddGadget(new RollBackDialog(mGameApp, this));
        }
        return;
      case TourneyAction::Inert:
        return;
      case TourneyAction::Back:
        if (session != nullptr) session->mScroll = mScroll;
        if (mGameApp->mMusicModule != nullptr) mGameApp->mMusicModule->FadeOut(3.0f);
        if (mGameApp->mRaceMusic != nullptr) mGameApp->mRaceMusic->FadeOut(2.0f);
        // With no tournament to continue there is nothing to save, so the notice is left out and
        // OnDialogClosed is called directly. Both music players are stopped here instead of being
        // left to fade.
        if (session == nullptr || session->mFinished) {
          if (mGameApp->mMusicModule != nullptr) mGameApp->mMusicModule->StopChannel();
          if (mGameApp->mRaceMusic != nullptr) mGameApp->mRaceMusic->StopChannel();
          GameSession::RemoveSave(GameSession::kSaveFile);
          OnDialogClosed(nullptr);
          return;
        }
        (void)session->Save(GameSession::kSaveFile);
        {
          // This menu is handed to the notice and stays alive behind it; OnDialogClosed does the
          // actual leaving when the notice is closed.
          auto* dialog = new NotifyOkayDialog(
              mGameApp, "TOURNAMENT",
              "YOUR TOURNAMENT GAME HAS BEEN SAVED SO THAT YOU CAN CONTINUE IT LATER", 400, this);
          dialog->mName = "SaveTourneyDialog";
          mGameApp->mGadgets->AddGadget(dialog);
        }
        return;
    }
  }
}

// The answer is not looked at, which is why MAIN MENU can call this with null. Mirroring is
// switched off so that the title and the main menu do not appear mirrored, and the title comes
// first so that the menu is drawn over it.
void TourneyMenu::OnDialogClosed(const char* answer) {
  Kill();
  if (mGameApp->mGraphics != nullptr) mGameApp->mGraphics->SetMirror(false);
  mGameApp->ShowTitle(false);
  mGameApp->ShowMainMenu();
}

// Index 0 still reads the snapshots; an index outside them, or a missing session, gives zeros. The
// session is only read. Greying changes the colour alone, so the row can still be chosen and
// OnItemChosen decides what happens.
void TourneyMenu::RestoreSnapshot(int32_t index) {
  GameSession* session = mGameApp->mSession;
  PlayerSlot& player = mGameApp->mPlayerSlots[0];
  const bool inside = session != nullptr && index >= 0 && index < GameSession::kSnapshotCount;
  player.mTimePool = inside ? session->mPoolSnapshots[index] : 0;
  player.mScore = inside ? static_cast<float>(session->mScoreSnapshots[index]) : 0.0f;
  if (index <= 0) SetItemColour(kGrey, "ROLL");
}

// For a lost tournament only the loss is cleared and the race number stays; otherwise the number
// drops by one, but not below 0. The session is changed before the new menu is built, because that
// constructor reads and saves it. Player 1's pool and score are not touched here; setting them is
// the part of RestoreSnapshot. Without a session the result is null and this menu stays open.
TourneyMenu* TourneyMenu::RollBack() {
  GameSession* session = mGameApp->mSession;
  if (session == nullptr) return nullptr;
  if (session->mLost) {
    session->mLost = false;
  } else if (session->mRaceNumber > 0) {
    --session->mRaceNumber;
  }
  session->mDisqualified = true;
  Kill();
  auto* menu = new TourneyMenu(mGameApp, true);
  mGameApp->mGadgets->AddGadget(menu);
  return menu;
}

// ---------------------------------------------------------------------------

void TourneyMenu::DrawRaceList(Graphics* graphics) {
  const GameSession* session = mGameApp->mSession;
  const int32_t race = session != nullptr ? session->mRaceNumber : 0;
  // Rows below mRaceNumber have been played. Once the tournament is finished, the race at
  // mRaceNumber counts too, so race 11 gives 12 played rows.
  const int32_t played = race + (session != nullptr && session->mFinished ? 1 : 0);
  for (int32_t i = 0; i < GameSession::kRaceCount; ++i) {
    const float y = static_cast<float>(22 - mScroll + kRowSpacing * i);
    // The frame reaches down to y + 148, so a row above -160 ends before the top of the screen.
    if (y < -160.0f || y > 600.0f) continue;
    graphics->FillColorRect(127, y + 5, 128, 128, kShadow);
    if (Sprite* picture = mGameApp->mRacePictures[i]) picture->Draw(122, y, kWhite);
    graphics->FillColorRect(112, y - 10, 158, 10, kFrame);
    graphics->FillColorRect(112, y + 138, 158, 10, kFrame);
    graphics->FillColorRect(112, y, 10, 138, kFrame);
    graphics->FillColorRect(260, y, 10, 138, kFrame);
    // Without a session played is 0, so each row stops here and the null pointer is not used
    // below.
    if (i >= played) continue;
    if (Sprite* burst = mGameApp->mBurst) {
      burst->DrawCentered(190, y + 60, kWhite);
      burst->DrawCentered(190, y + 60, Color(1.0f, 1.0f, 1.0f, 0.5f));
    }
    const int32_t top = static_cast<int32_t>(y);
    if (i == 0) {
      DrawShadowTextCentered(mGameApp->mFont16, 247, top + 100, "DONE!", 2, 2, kWhite, kShadow);
      continue;
    }
    // The pool counts hundredths: 1234 gives 12 and, from (1234 / 10) % 10, the tenth .3, cut off
    // and not rounded. The whole part ends at x 257 and the fraction begins at 258, so the two
    // texts read as one number.
    const int32_t pool = std::max(session->mPoolSnapshots[i], 0);
    DrawShadowTextRight(mGameApp->mFont28, 257, top + 90, Format("%d", pool / 100), 2, 2, kWhite,
                        kShadow);
    DrawShadowText(mGameApp->mFont16, 258, top + 102, Format(".%.1d", (pool / 10) % 10), 2, 2,
                   kWhite, kShadow);
  }
}

void TourneyMenu::Draw(Graphics* graphics) {
  if (graphics == nullptr) return;
  const GameSession* session = mGameApp->mSession;
  const int32_t race = session != nullptr ? session->mRaceNumber : 0;
  const bool finished = session != nullptr && session->mFinished;
  const PlayerSlot& player = mGameApp->mPlayerSlots[0];
  // Culling is off while this screen draws and is set to counter-clockwise on the last line, so a
  // new early return after this point would have to set it too.
  graphics->SetCullMode(kCullSettingNone);
  graphics->Clear(0.5f, 0.5f, 1.0f);
  if (Sprite* backdrop = mGameApp->mLoaderBackdrop) {
    const SpriteRect r = backdrop->GetRect();
    backdrop->DrawStretched(0, 0, 660, 600, r.ub, r.va, r.ua, r.vb, Color(1.0f, 1.0f, 1.0f, 0.26f));
  }
  graphics->FillColorRect(0, 0, 167, 600, kBands);
  graphics->FillColorRect(660, 0, 140, 600, kBands);

  DrawRaceList(graphics);
  if (mUnlockBanner && mBannerState < 3 && mGameApp->mUnlockPicture != nullptr) {
    // The row's top is at race * 155 - mScroll + 22, so the banner starts 44 pixels below it,
    // climbs by mBannerRise and moves along when the list scrolls.
    const float y = static_cast<float>(race * kRowSpacing - mScroll + 66) - mBannerRise;
    mGameApp->mUnlockPicture->DrawRotated(250, y, 0.0f, mBannerScale, kWhite);
  }
  if (session != nullptr && session->mLost && !finished && mGameApp->mLost != nullptr) {
    mGameApp->mLost->DrawCentered(196, static_cast<float>(race * kRowSpacing - mScroll + 86), kWhite);
  }

  Font* font14 = mGameApp->mFont14;
  Font* font28 = mGameApp->mFont28;
  DrawShadowText(font28, 320, 10, "NEXT UP:", 2, 2, kWhite, kShadow);
  DrawShadowText(font28, 315, 46, RaceName(race), 2, 2, kWhite, kShadow);
  DrawShadowText(font14, 320, 100, mHintText.Text(), 2, 2, kWhite, kShadow);

  const int32_t score = static_cast<int32_t>(player.mScore);
  if (finished) {
    Sprite* pictures[3] = {mGameApp->mNibbet1, mGameApp->mNibbet2, mGameApp->mNibbet3};
    // There are three pictures, so the skin is limited to 0 to 2: a skin of 5 would take the
    // third. Without a ball the first one is used.
    const int32_t skin = player.mBall != nullptr ? std::clamp(player.mBall->mSkin, 0, 2) : 0;
    if (pictures[skin] != nullptr) pictures[skin]->DrawCentered(401, 95, kWhite);
    if (mRankPicture != nullptr) mRankPicture->Draw(534, 271, kWhite);
    DrawShadowTextCentered(font14, 662, 240, "FINAL RANKING BY SCORE:", 2, 2, kWhite, kShadow);
    DrawShadowTextCentered(font14, 662, 260, RankTitle(mRank), 2, 2, kWhite, kShadow);
    DrawShadowText(font28, 329, 455, "YOUR SCORE:", 2, 2, kWhite, kShadow);
    // The precision pads with zeros to six digits, so 4200 is shown as 004200.
    DrawShadowText(font28, 329, 485, Format("%.6d", score), 2, 2, kWhite, kShadow);
  } else {
    if (Sprite* blot = mGameApp->mTimerBlot) blot->DrawPart(300, 490, 120, 70, kWhite);
    DrawShadowText(font14, 328, 502, "TIME POOL:", 2, 2, kWhite, kShadow);
    const int32_t pool = std::max(player.mTimePool, 0);
    DrawShadowTextRight(font28, 402, 521, Format("%d", pool / 100), 2, 2, kWhite, kShadow);
    DrawShadowText(mGameApp->mFont16, 403, 536, Format(".%.1d", (pool / 10) % 10), 2, 2, kWhite,
                   kShadow);
    DrawShadowText(font14, 344, 485 - 40, "YOUR SCORE:", 2, 2, kWhite, kShadow);
    DrawShadowText(font14, 344, 485 - 22, Format("%.6d", score), 2, 2, kWhite, kShadow);
  }
  if (session != nullptr && session->mDisqualified) {
    DrawShadowTextCentered(font14, 384, 570, "DISQUALIFIED", 2, 2, Color(1.0f, 0.3f, 0.3f, 1.0f), kShadow);
  }
  SimpleMenu::Draw(graphics);
  // Drawn after the rows so that the darkening covers them as well. The last step can carry mFade
  // past 1, hence the limit.
  if (mLeaving) graphics->FillColorRect(0, 0, 800, 600, Color(0.0f, 0.0f, 0.0f, std::min(mFade, 1.0f)));
  graphics->SetCullMode(kCullSettingCcw);
}
