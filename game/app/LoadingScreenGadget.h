#pragma once
// LoadingScreenGadget: the game's first screen. GameApp::DeclareAssets
// creates it, queues the shared assets on it and adds it to the gadget
// manager; being a LoaderGadget it loads one asset per drawn frame while it
// draws a backdrop, the title lettering once its two pictures are in, a
// picture that fills from the bottom up with the progress, a turning swirl
// and the logos, and plays the song "Loading". When everything is loaded the
// swirl gives way to "CLICK HERE TO PLAY!", and the screen waits for a click
// on it or a key or joystick button before it hands over to FinishLoad.
//
// Two pictures outlive the screen: "Loader.png" and "loaderbkg.png" are
// handed to the GameApp (mLoaderPicture, mLoaderBackdrop) for the menus.
//
// Logos come from the settings values "LOGO1", "LOGO2", ... (read up to the
// first missing number), each a small text of elements XPOS, YPOS and IMAGE
// (tags in any case); without any, the default logo is shown.

#include "engine/gui/HotspotRegion.h"
#include "engine/gui/LoaderGadget.h"
#include "engine/util/PointerList.h"

#include <cstdint>

class GameApp;
class Sprite;

// One logo, owned by the loading screen.
struct LoadingLogo {
  int32_t mX = -1000;          // top-left on the logical screen
  int32_t mY = -1000;
  Sprite* mPicture = nullptr;  // owned; none when the logo names no image
};

class LoadingScreenGadget : public LoaderGadget {
 public:
  static constexpr int32_t kLogoTextBytes = 1024;  // room for one LOGO value, with its end
  static constexpr int32_t kDefaultLogoX = 672;
  static constexpr int32_t kDefaultLogoY = 472;

  explicit LoadingScreenGadget(GameApp* app);
  // Deletes the grey picture, the swirl and the logos (not the two pictures
  // the GameApp holds) and fades the "Loading" song out over a second.
  ~LoadingScreenGadget() override;

  // The loader step, the swirl, completion, and the confirm by key or
  // joystick button while this screen is the only one listed.
  void Update() override;
  void Draw(Graphics* graphics) override;
  // Any button on the enabled continue button confirms.
  void MouseDown(int32_t x, int32_t y, int32_t button) override;
  // The loader's own call after the last asset does nothing: the screen
  // waits for the player and then calls the base itself.
  void OK() override {}

  // Reads the logos from the settings store; the default logo when none.
  void ReadLogos();

  GameApp* mGameApp;                   // the game application; not owned
  Sprite* mProgressPicture = nullptr;  // "Loader.png"; held by the GameApp
  Sprite* mProgressGrey = nullptr;     // "Loader(Grey).png", the empty state; owned
  Sprite* mSwirl = nullptr;            // "Loadingswirl.png"; owned
  Sprite* mBackdrop = nullptr;         // "loaderbkg.png"; held by the GameApp
  float mSwirlAngle = 0.0f;            // degrees, clockwise
  HotspotRegion mContinueRegion;       // "CLICK HERE TO PLAY!"; enabled once loaded
  PointerList mLogos;                  // LoadingLogo*, in the order read; owned

 private:
  void Confirm();
  void AddLogo(const char* text);
};
