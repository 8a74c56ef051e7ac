/*
 * Draws the full-screen backdrop behind the menus and ties the title song to its own lifetime: the
 * constructor starts the song and the destructor fades it out. Pictures, lettering, font and music
 * player are reached through the GameApp, and one that is missing is skipped. A replaced backdrop
 * can be destroyed after its successor has started the song, so the destructor looks at
 * mTitleScreen before it touches the player they share.
 */
#include "game/app/TitleGadget.h"

#include "engine/audio/MusicModule.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/util/Color.h"
#include "game/app/GameApp.h"

namespace {

constexpr const char* kIntroSong = "Main Theme";
constexpr const char* kNoIntroSong = "Main Theme - No Intro";
constexpr float kSongFadeInSeconds = 2.0f;
constexpr float kSongFadeOutSeconds = 1.0f;

// Where the four quarters of the title picture go, in picture order.
struct Quarter {
  float x, y;
};
constexpr Quarter kQuarters[GameApp::kTitlePictureCount] = {
    {0.0f, 0.0f}, {400.0f, 0.0f}, {0.0f, 300.0f}, {400.0f, 300.0f}};
constexpr float kQuarterWidth = 400.0f;
constexpr float kQuarterHeight = 300.0f;
constexpr float kLetteringSize = 256.0f;
constexpr float kLetteringLeftX = 130.0f;
constexpr float kLetteringLeftY = 45.0f;
// The left lettering ends at 130 + 256 = 386, so the right one, starting at 385, overlaps it by
// one pixel and leaves no gap.
constexpr float kLetteringRightX = 385.0f;
constexpr float kLetteringRightY = 48.0f;
constexpr int32_t kVersionX = 525;
constexpr int32_t kVersionY = 265;
constexpr int32_t kVersionShadow = 3;

void DrawIfLoaded(Sprite* sprite, float x, float y, float w, float h, const Color& color) {
  if (sprite != nullptr) sprite->DrawPart(x, y, w, h, color);
}

}  // namespace

TitleGadget::TitleGadget(GameApp* app, bool withIntro) : Gadget(app), mGameApp(app) {
  mName = "Demo";
  MusicModule* music = app->mTitleMusic;
  if (music == nullptr) return;
  if (withIntro) {
    music->PlaySong(kIntroSong, true);
  } else {
    music->FadeIn(kNoIntroSong, kSongFadeInSeconds, true);
  }
}

TitleGadget::~TitleGadget() {
  MusicModule* music = mGameApp->mTitleMusic;
  // A backdrop made while this one waited for the removal pass plays the
  // same player; fading it would end the new backdrop's song.
  const Gadget* shown = mGameApp->mTitleScreen;
  if (music != nullptr && (shown == nullptr || shown == this)) music->FadeOut(kSongFadeOutSeconds);
}

void TitleGadget::Draw(Graphics* graphics) {
  if (graphics == nullptr) return;
  const Color white(1.0f, 1.0f, 1.0f, 1.0f);
  graphics->FillRect(0, 0, 800, 600, Color(0.0f, 0.0f, 0.25f, 1.0f));
  // Clamping keeps texture filtering at a quarter's edge from picking up texels of the opposite
  // edge, which would show as seams at x 400 and y 300. Wrapping is set again below for whatever
  // is drawn next.
  graphics->SetTextureClamp();
  for (int32_t i = 0; i < GameApp::kTitlePictureCount; ++i) {
    DrawIfLoaded(mGameApp->mTitlePictures[i], kQuarters[i].x, kQuarters[i].y, kQuarterWidth,
                 kQuarterHeight, white);
  }
  DrawIfLoaded(mGameApp->mTitleTextLeft, kLetteringLeftX, kLetteringLeftY, kLetteringSize,
               kLetteringSize, white);
  DrawIfLoaded(mGameApp->mTitleTextRight, kLetteringRightX, kLetteringRightY, kLetteringSize,
               kLetteringSize, white);
  graphics->SetTextureWrap();
  if (mGameApp->mFont16 != nullptr) {
    DrawShadowText(mGameApp->mFont16, kVersionX, kVersionY, mGameApp->mVersion.Text(),
                   kVersionShadow, kVersionShadow, Color(0.0f, 1.0f, 0.0f, 1.0f),
                   Color(0.0f, 0.0f, 0.0f, 1.0f));
  }
}
