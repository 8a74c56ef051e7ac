#pragma once
// BrandSplash: a full-screen gadget that shows, on black, an optional brand
// picture ("textures\brand.png") fading in and out, then the maker's logo
// ("textures\zaravuverizod.png") zooming in with a two-line caption fading
// in; then it kills itself and calls App::SplashDone. App::ShowSplash makes
// one and adds it to the gadget manager. It runs on update counts.

#include "engine/gui/Gadget.h"

#include <cstdint>
#include <memory>

class Font;
class Sprite;

class BrandSplash : public Gadget {
 public:
  // States of the splash.
  enum State : int32_t {
    kBrandWait = 0,
    kBrandFadeIn = 1,
    kBrandHold = 2,
    kBrandFadeOut = 3,
    kLogo = -1,
  };

  explicit BrandSplash(App* app);
  ~BrandSplash() override;

  void Update() override;
  void Draw(Graphics* graphics) override;

  std::unique_ptr<Sprite> mLogo;   // owned
  std::unique_ptr<Sprite> mBrand;  // owned; null without "textures\brand.png"
  int32_t mState = kLogo;
  float mBrandAlpha = 0.0f;        // 0..1
  int32_t mWait = 0;               // updates left in a wait
  float mLogoScale = 100.0f;       // shrinks to 1
  float mLogoAlpha = 0.0f;         // caption alpha, 0..1
  int32_t mHold = 0;               // updates since the caption was opaque
  std::unique_ptr<Font> mFont;     // owned: "fonts\showcardgothic16"
};
