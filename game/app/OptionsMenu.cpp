/*
 * Runs the options screen with two kinds of setting: sliders, whose moves are handed on in the
 * next update, and display choices, which stay in working copies until BACK. Each update lays out
 * if due, applies moved sliders and, only with the keyboard focus, handles a confirm and then the
 * direction controls. The row ids tie the parts together: the constructor creates them, and the
 * row texts, slider placement and choice handling look rows up by them. BACK applies the copies,
 * kills the menu and builds the one named by the caller id.
 */
#include "game/app/OptionsMenu.h"

#include "engine/audio/MusicManager.h"
#include "engine/audio/SoundManager.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/gui/GadgetManager.h"
#include "engine/input/PlayerController.h"
#include "engine/util/Format.h"
#include "engine/util/SameText.h"
#include "game/app/GameApp.h"
#include "game/app/MainMenu.h"
#include "game/app/MenuItem.h"
#include "game/app/PracticePauseMenu.h"
#include "game/app/RemapMenu.h"
#include "game/app/RumblePauseMenu.h"
#include "game/app/SingleRacePauseMenu.h"
#include "game/app/TourneyPauseMenu.h"

#include <cmath>

namespace {

const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kBackColour(0.75f, 1.0f, 0.75f, 1.0f);
const Color kKnobColour(0.0f, 0.0f, 1.0f, 1.0f);

constexpr int32_t kRowFontMinWidth = 350;  // least inner width of the panel
constexpr float kSliderGap = 5.0f;         // between a row's text and its slider
constexpr float kKnobBorder = 2.0f;        // white edge around the knob
constexpr int32_t kLabelLift = 4;          // the caption's distance above the track

struct ScreenSize {
  int32_t width;
  int32_t height;
};
// The index is shared with Offered, so a size added here needs a case there too; without one it
// counts as not offered and the cycle falls back to 640 x 480.
constexpr ScreenSize kScreenSizes[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};

const char* YesNo(bool on) { return on ? "Yes" : "No"; }

// Whether the adapter offers the size (index into kScreenSizes).
bool Offered(const Graphics* graphics, int index) {
  if (graphics == nullptr) return false;
  switch (index) {
    case 0: return graphics->mHas640x480;
    case 1: return graphics->mHas800x600;
    case 2: return graphics->mHas1024x768;
    case 3: return graphics->mHas1280x1024;
    default: return false;
  }
}

}  // namespace

// The app must not be null, since the initialisers read it at once. Without Graphics the colour
// mode starts as 16-bit and the safe mode as off, and ApplyDisplayChoices later leaves both alone.
OptionsMenu::OptionsMenu(GameApp* app, const char* callerId)
    : SimpleMenu(app),
      mCallerId(callerId),
      mRightButtonPause(app->mRightButtonPause),
      mFullScreen(app->mFullscreen),
      mScreenWidth(app->mScreenWidth),
      mScreenHeight(app->mScreenHeight),
      mColorMode(app->mGraphics != nullptr ? app->mGraphics->mColorMode : true),
      mSafeMode(app->mGraphics != nullptr ? app->mGraphics->mSafeMode : false),
      mSoundSlider(app),
      mMusicSlider(app),
      mSensitivitySlider(app) {
  mName = "Options Menu";
  mTitle = "OPTIONS";
  mFont = app->mFont16;
  mMinWidth = kRowFontMinWidth;
  mRegionOffsetY = 1;
  for (SliderRegion* slider : {&mSoundSlider, &mMusicSlider, &mSensitivitySlider}) {
    // DrawSlider draws the knob with the same constant; if the two widths differed, the drawn knob
    // would no longer match the one the region works with.
    slider->mKnobWidth = kKnobWidth;
  }

  // The calls fix the order of the rows. The texts of the five rows with a working copy are only
  // placeholders, replaced by the Show calls below; the three slider rows keep theirs, as their
  // value appears on the slider.
  AddItem("RESOLUTION: 1024 X 768", "REZ", kWhite);
  AddItem("FULLSCREEN: YES", "FS", kWhite);
  AddItem("COLOR QUALITY: MEDIUM", "CM", kWhite);
  AddItem("SAFE MODE: OFF", "SM", kWhite);
  AddSpacer(10);
  AddItem("SOUND VOLUME:", "SV", kWhite);
  AddItem("MUSIC VOLUME:", "MV", kWhite);
  AddSpacer(10);
  AddItem("REMAP KEYBOARD CONTROLS", "REMAP", kWhite);
  AddSpacer(10);
  AddItem("MOUSE SENSITIVITY:", "MS", kWhite);
  AddItem("PAUSE W/RIGHT BUTTON: YES", "PWRB", kWhite);
  AddSpacer(10);
  AddItem("BACK", "BACK", kBackColour);

  ShowResolution();
  ShowFullScreen();
  ShowColourMode();
  ShowSafeMode();
  ShowRightButtonPause();
}

OptionsMenu::~OptionsMenu() {
  // The sliders are members and are destroyed before the base class, which holds the region list
  // and the hovered pointer. Both must let go of them here, or they would point at destroyed
  // regions.
  for (SliderRegion* slider : {&mSoundSlider, &mMusicSlider, &mSensitivitySlider}) {
    mRegions.Remove(slider);
    if (mHoveredRegion == slider) mHoveredRegion = nullptr;
  }
  if (mRemapMenu != nullptr) {
    // The back pointer is cleared before the kill, so the remap menu, which may live on for a
    // while, keeps no pointer to a menu that is gone.
    mRemapMenu->mOptionsMenu = nullptr;
    mRemapMenu->Kill();
    mRemapMenu = nullptr;
  }
}

// ---------------------------------------------------------------------------
// Row texts

void OptionsMenu::ShowResolution() {
  SetItemText(Format("Resolution: %d x %d", mScreenWidth, mScreenHeight), "REZ");
}
void OptionsMenu::ShowFullScreen() { SetItemText(Format("FULLSCREEN: %s", YesNo(mFullScreen)), "FS"); }
void OptionsMenu::ShowColourMode() {
  SetItemText(Format("COLOR QUALITY: %s", mColorMode ? "16-Bit" : "32-Bit"), "CM");
}
void OptionsMenu::ShowSafeMode() { SetItemText(Format("SAFE MODE: %s", mSafeMode ? "ON" : "OFF"), "SM"); }
void OptionsMenu::ShowRightButtonPause() {
  SetItemText(Format("PAUSE W/RIGHT BUTTON: %s", YesNo(mRightButtonPause)), "PWRB");
}

// ---------------------------------------------------------------------------
// Pure rules

void OptionsMenu::NextScreenSize(const Graphics* graphics, int32_t& width, int32_t& height) {
  constexpr int kSizes = static_cast<int>(sizeof(kScreenSizes) / sizeof(kScreenSizes[0]));
  // A size that is not in the table keeps index 0, and the last size wraps there as well: (3 + 1)
  // % 4 = 0.
  int next = 0;
  for (int i = 0; i < kSizes; ++i) {
    if (kScreenSizes[i].width == width && kScreenSizes[i].height == height) {
      next = (i + 1) % kSizes;
      break;
    }
  }
  // A size that is not offered is not skipped in favour of the one after it: from 800 x 600, with
  // 1024 x 768 not offered, the choice goes to 640 x 480 even if 1280 x 1024 is available.
  if (!Offered(graphics, next)) next = 0;
  width = kScreenSizes[next].width;
  height = kScreenSizes[next].height;
}

const char* OptionsMenu::VolumeLabel(float value) {
  // Exact comparison is enough for a step past either end, because OnItemAdjust then stores
  // exactly 1 or 0. Values just short of the ends read HIGH or LOW.
  if (value == 1.0f) return "MAX";
  if (value == 0.0f) return "OFF";
  return SensitivityLabel(value);
}

const char* OptionsMenu::SensitivityLabel(float value) {
  // Both bounds are strict, so exactly 0.8f and exactly 0.2f read MEDIUM.
  if (value > 0.8f) return "HIGH";
  if (value < 0.2f) return "LOW";
  return "MEDIUM";
}

// ---------------------------------------------------------------------------
// Layout and update

void OptionsMenu::PlaceSlider(SliderRegion& slider, const char* id) {
  const Rect text = GetItemTextRect(id);
  const Rect row = GetItemRect(id);
  // The slider takes what the text leaves of the row. With a row from 100 to 450 and a text 150
  // wide starting at 100, it begins at 255 and is 195 wide.
  slider.x = text.x + text.w + kSliderGap;
  slider.w = row.x + row.w - slider.x;
  slider.y = row.y;
  slider.h = row.h - 2.0f;
}

void OptionsMenu::Relayout() {
  // The base layout comes first, because PlaceSlider reads the text and row rectangles it
  // produces.
  SimpleMenu::Relayout();
  PlaceSlider(mSoundSlider, "SV");
  PlaceSlider(mMusicSlider, "MV");
  PlaceSlider(mSensitivitySlider, "MS");
  // Values are read afresh from what the sliders control, so a new layout shows the current
  // settings; a missing sound or music service shows as 0.
  mSoundSlider.mValue = mGameApp->mSound != nullptr ? mGameApp->mSound->mMasterVolume : 0.0f;
  mMusicSlider.mValue = mGameApp->mMusic != nullptr ? mGameApp->mMusic->mVolume : 0.0f;
  mSensitivitySlider.mValue = mGameApp->mMouseSensitivity;
  // After the rows: the last region holding the mouse wins, so a knob is
  // hot over its row.
  mRegions.Add(&mSoundSlider);
  mRegions.Add(&mMusicSlider);
  mRegions.Add(&mSensitivitySlider);
}

void OptionsMenu::ApplySliders() {
  // Each mark is cleared even when the service is missing, so no change stays pending. The music
  // volume needs a further call after it is stored, while the sound volume and the sensitivity are
  // simply assigned.
  if (mSoundSlider.mChanged) {
    if (mGameApp->mSound != nullptr) mGameApp->mSound->mMasterVolume = mSoundSlider.mValue;
    mSoundSlider.mChanged = false;
  }
  if (mMusicSlider.mChanged) {
    if (mGameApp->mMusic != nullptr) {
      mGameApp->mMusic->mVolume = mMusicSlider.mValue;
      mGameApp->mMusic->ApplyGlobalVolume(true);
    }
    mMusicSlider.mChanged = false;
  }
  if (mSensitivitySlider.mChanged) {
    mGameApp->mMouseSensitivity = mSensitivitySlider.mValue;
    mSensitivitySlider.mChanged = false;
  }
}

void OptionsMenu::Update() {
  if (mNeedsLayout) Relayout();
  // Runs before the focus test, so a slider moved with the mouse takes effect even when another
  // gadget holds the keyboard focus.
  ApplySliders();
  if (mManager == nullptr || mManager->mFocusGadget != this) return;

  // The selected row must still be in the list before its id is read, so a pointer to a row that
  // has been removed is not followed.
  if (mGameApp->AnyButtonPressed(static_cast<int32_t>(ControllerSlot::Joystick1)) &&
      mSelected != nullptr && mItems.IndexOf(mSelected) >= 0) {
    OnItemChosen(mSelected->Id());
    // The choice may have closed the menu or opened the remap menu.
    if (mKilled || mHidden) return;
  }
  Directions();
}

void OptionsMenu::Directions() {
  // Per slot the code it sends this update (0 none); a diagonal holds the
  // direction but sends nothing.
  int32_t codes[kControllerSlotCount] = {};
  int32_t delays[kControllerSlotCount] = {};
  bool anyHeld = false;
  for (int32_t slot = 0; slot < kControllerSlotCount; ++slot) {
    const PlayerController* controller = mGameApp->Controller(slot);
    // The mouse slot is never asked: its direction read recentres the cursor.
    if (controller == nullptr || controller->mKind == ControllerKind::Mouse) continue;
    float x = 0.0f, y = 0.0f;
    controller->GetDirection(x, y);
    if (x == 0.0f && y == 0.0f) continue;
    anyHeld = true;
    // Only a push along a single axis gets a code. A diagonal still counts as held, so it does not
    // reset the running delay.
    if (y != 0.0f && x == 0.0f) {
      codes[slot] = y > 0.0f ? kNavDown : kNavUp;
      delays[slot] = kRepeatNavDelay;
    } else if (x != 0.0f && y == 0.0f) {
      codes[slot] = x < 0.0f ? kNavLeft : kNavRight;
      delays[slot] = kSideNavDelay;
    }
  }
  // A release lets the next push act at once.
  if (mNavDelay != 0 && !anyHeld) mNavDelay = 0;
  // After a sideways step the delay is 10: nine updates count it down and return, and the tenth
  // reaches 0 and steps again. From 0 the count goes to -1, which passes the test and is set back
  // to 0, so it does not run down while idle.
  --mNavDelay;
  if (mNavDelay > 0) return;
  mNavDelay = 0;
  for (int32_t slot = 0; slot < kControllerSlotCount; ++slot) {
    if (codes[slot] == 0) continue;
    // Slots are sent one by one, so two controllers pushed together move twice in one update; the
    // delay of the last slot that sent something stands.
    KeyDown(codes[slot]);
    mNavDelay = delays[slot];
  }
}

// ---------------------------------------------------------------------------
// Choices

void OptionsMenu::OnItemAdjust(const char* id, int32_t direction) {
  SliderRegion* slider = nullptr;
  if (SameText(id, "SV")) slider = &mSoundSlider;
  else if (SameText(id, "MV")) slider = &mMusicSlider;
  else if (SameText(id, "MS")) slider = &mSensitivitySlider;
  // Rows without a slider ignore left and right.
  if (slider == nullptr) return;
  // A direction of 1 takes 0.95 to 1.05, which is held at 1. Only the slider changes here; the
  // mark makes ApplySliders pass the value on in the next update.
  float value = slider->mValue + static_cast<float>(direction) * kAdjustStep;
  if (value < 0.0f) value = 0.0f;
  if (value > 1.0f) value = 1.0f;
  slider->mValue = value;
  slider->mChanged = true;
}

void OptionsMenu::OnItemChosen(const char* id) {
  if (id == nullptr) return;
  if (SameText(id, "REZ")) {
    NextScreenSize(mGameApp->mGraphics, mScreenWidth, mScreenHeight);
    ShowResolution();
  } else if (SameText(id, "FS")) {
    mFullScreen = !mFullScreen;
    ShowFullScreen();
  } else if (SameText(id, "CM")) {
    mColorMode = !mColorMode;
    ShowColourMode();
  } else if (SameText(id, "SM")) {
    mSafeMode = !mSafeMode;
    ShowSafeMode();
  } else if (SameText(id, "PWRB")) {
    mRightButtonPause = !mRightButtonPause;
    ShowRightButtonPause();
  } else if (SameText(id, "REMAP")) {
    // One remap menu at a time: mRemapMenu holds a single pointer. Without a manager there would
    // be nothing to list the new menu or delete it.
    if (mRemapMenu != nullptr || mManager == nullptr) return;
    mRemapMenu = new RemapMenu(mGameApp, this);
    // Update tests this flag after the choice and returns, so the directions are not handled for a
    // menu that has just been hidden.
    mHidden = true;
    mManager->AddGadget(mRemapMenu);
  } else if (SameText(id, "BACK")) {
    // The order matters: the settings are in place before the next menu is built, and
    // ReturnToCaller still reads mManager and the caller id after Kill, so this object has to
    // outlive the call.
    ApplyDisplayChoices();
    Kill();
    ReturnToCaller();
  }
  // "SV", "MV" and "MS" move with left and right or with the mouse.
}

void OptionsMenu::RemapClosed() {
  // Forgetting the pointer lets REMAP open a new menu and keeps the destructor from touching one
  // that has gone.
  mRemapMenu = nullptr;
  mHidden = false;
}

void OptionsMenu::ApplyDisplayChoices() {
  GameApp& app = *mGameApp;
  Graphics* graphics = app.mGraphics;
  // Collects the need for a reset, so changing size, full screen and colour depth together still
  // leads to a single ToggleFullscreen call. With nothing changed there is none.
  bool reset = false;
  if (mScreenWidth != app.mScreenWidth || mScreenHeight != app.mScreenHeight) {
    app.mScreenWidth = mScreenWidth;
    app.mScreenHeight = mScreenHeight;
    reset = true;
  }
  if (mFullScreen != app.mFullscreen) {
    app.mFullscreen = mFullScreen;
    reset = true;
  }
  // Copied without a comparison, since it needs no device reset.
  app.mRightButtonPause = mRightButtonPause;
  if (graphics != nullptr && mColorMode != graphics->mColorMode) {
    graphics->mColorMode = mColorMode;
    reset = true;
  }
  // A changed safe mode resets the device by itself, whatever the flag says; the else branch
  // covers the other changes, so the two calls never both run.
  if (graphics != nullptr && mSafeMode != graphics->mSafeMode) {
    graphics->mSafeMode = mSafeMode;
    // The fog kind follows the safe mode.
    graphics->SetFog(graphics->mFogStart, graphics->mFogEnd);
    app.ToggleFullscreen(app.mFullscreen);
  } else if (reset) {
    // The call gets the full-screen value already stored above, so it is also made when only the
    // size or the colour depth has changed.
    app.ToggleFullscreen(app.mFullscreen);
  }
}

void OptionsMenu::ReturnToCaller() {
  if (mManager == nullptr) return;
  if (SameText(mCallerId, "MAIN")) {
    auto* menu = new MainMenu(mGameApp);
    // The main menu is also recorded as the GameApp's current menu, which MainMenu::Leave clears
    // again; the pause menus are only added. A caller id that matches none of these opens nothing.
    mGameApp->mMenu = menu;
    mManager->AddGadget(menu);
  } else if (SameText(mCallerId, "PAUSETOURNEY")) {
    mManager->AddGadget(new TourneyPauseMenu(mGameApp));
  } else if (SameText(mCallerId, "PAUSETT")) {
    mManager->AddGadget(new SingleRacePauseMenu(mGameApp));
  } else if (SameText(mCallerId, "PAUSERR")) {
    mManager->AddGadget(new RumblePauseMenu(mGameApp));
  } else if (SameText(mCallerId, "PAUSEPRACTICE")) {
    mManager->AddGadget(new PracticePauseMenu(mGameApp));
  }
}

// ---------------------------------------------------------------------------
// Drawing

void OptionsMenu::DrawSlider(Graphics* graphics, const SliderRegion& slider, const char* label) {
  graphics->FillColorRect(slider.x, slider.y, slider.w, slider.h, kWhite);
  // The knob's left edge travels over the track's width less the knob's own, so it stays within
  // the track. For a track at 255 that is 195 wide, the edge is at 255 for value 0, 312.5 for 0.5
  // and 370 for 1, where the knob ends at 450 with the track.
  const float knobLeft = slider.x + (slider.w - kKnobWidth) * slider.mValue;
  graphics->FillColorRect(knobLeft - kKnobBorder, slider.y - kKnobBorder, kKnobWidth + 2.0f * kKnobBorder,
                          slider.h + 2.0f * kKnobBorder, kWhite);
  // Drawn after the larger white rectangle, which remains visible as a two-pixel edge around it.
  graphics->FillColorRect(knobLeft, slider.y, kKnobWidth, slider.h, kKnobColour);
  if (Font* font = mGameApp->mFont14) {
    // The caption moves with the knob, centred on its middle and cut to whole pixels: a left edge
    // of 312.5 gives 352.
    const int32_t centre = static_cast<int32_t>(knobLeft + kKnobWidth / 2.0f);
    font->DrawCentered(label, centre, static_cast<int32_t>(slider.y) - kLabelLift, kWhite);
  }
}

void OptionsMenu::Draw(Graphics* graphics) {
  if (mHidden || graphics == nullptr) return;
  // The menu is drawn first, so the sliders lie on top of its panel and rows.
  SimpleMenu::Draw(graphics);
  DrawSlider(graphics, mSoundSlider, VolumeLabel(mSoundSlider.mValue));
  DrawSlider(graphics, mMusicSlider, VolumeLabel(mMusicSlider.mValue));
  DrawSlider(graphics, mSensitivitySlider, SensitivityLabel(mSensitivitySlider.mValue));
}
