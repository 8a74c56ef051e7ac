#pragma once
// OptionsMenu: the options screen, opened from the main menu and from the
// pause menus, and left with BACK to the menu it came from (named by
// its caller id). It sets the screen size, full screen, colour depth, safe
// mode, the sound and music volumes, the mouse sensitivity and the
// right-button pause, and opens the RemapMenu for the six keyboard keys.
//
// The volumes and the sensitivity are sliders that act at once while they
// move (by mouse, or by left and right on their row). The display choices
// are only working copies until BACK, which applies them together through
// at most one device reset. Nothing is written to the settings store here:
// the App, Graphics, the sound and music services and the GameApp write
// their own values when they are destroyed or saved.

#include "engine/gui/SliderRegion.h"
#include "game/app/SimpleMenu.h"

#include <cstdint>

class GameApp;
class Graphics;
class RemapMenu;

class OptionsMenu : public SimpleMenu {
 public:
  static constexpr float kKnobWidth = 80.0f;   // slider knob, logical pixels
  static constexpr float kAdjustStep = 0.1f;   // one left or right on a slider row
  static constexpr int32_t kSideNavDelay = 10; // updates between steps of a held left or right

  // `callerId` is "MAIN", "PAUSETOURNEY", "PAUSETT", "PAUSERR" or
  // "PAUSEPRACTICE" (the practice run's pause menu; static text). Object name "Options Menu", title "OPTIONS"; copies the current
  // display values and the right-button pause into the working copies.
  OptionsMenu(GameApp* app, const char* callerId);
  // Removes the sliders from the region list; a remap menu still open is
  // killed and forgets this menu.
  ~OptionsMenu() override;

  // Lays out when due; applies moved sliders; with the keyboard focus, a
  // fresh confirm chooses the selected row and both axes of the direction
  // controls act (up and down move the selection, left and right adjust).
  void Update() override;
  // Nothing while the remap menu is open; else the menu and the sliders.
  void Draw(Graphics* graphics) override;
  void OnItemChosen(const char* id) override;
  // "SV", "MV", "MS": the slider's value moves one step and is held in 0..1.
  void OnItemAdjust(const char* id, int32_t direction) override;
  // The menu's layout, then each slider placed right of its row's text and
  // given the current value of what it sets.
  void Relayout() override;

  // The remap menu this menu opened has gone: the menu is shown again.
  void RemapClosed();

  // The screen size after `width` x `height` in the cycle 640 x 480,
  // 800 x 600, 1024 x 768, 1280 x 1024: a size the adapter does not offer
  // (per the Graphics display-mode flags; none without Graphics), and any
  // size outside the cycle, lead to 640 x 480.
  static void NextScreenSize(const Graphics* graphics, int32_t& width, int32_t& height);
  // Slider captions: "MAX" at exactly 1, "OFF" at exactly 0, "HIGH" above
  // 0.8, "LOW" below 0.2, else "MEDIUM"; the sensitivity knows no MAX or OFF.
  static const char* VolumeLabel(float value);
  static const char* SensitivityLabel(float value);

 private:
  // Rewrites the rows that show a working copy.
  void ShowResolution();
  void ShowFullScreen();
  void ShowColourMode();
  void ShowSafeMode();
  void ShowRightButtonPause();
  void PlaceSlider(SliderRegion& slider, const char* id);
  // Hands each moved slider's value to what it sets and clears its mark.
  void ApplySliders();
  // The display choices (BACK): the changed ones become the App's and
  // Graphics' values, with one device reset when any of them needs it.
  void ApplyDisplayChoices();
  // Opens the menu of the caller id.
  void ReturnToCaller();
  // Up and down, left and right from every controller slot but the mouse.
  void Directions();
  void DrawSlider(Graphics* graphics, const SliderRegion& slider, const char* label);

 public:
  const char* mCallerId;           // one of the caller ids above; static text
  bool mRightButtonPause;          // working copy of GameApp::mRightButtonPause
  bool mFullScreen;                // working copy of App::mFullscreen
  int32_t mScreenWidth;            // working copy of App::mScreenWidth, pixels
  int32_t mScreenHeight;           // working copy of App::mScreenHeight, pixels
  bool mColorMode;                 // working copy of Graphics::mColorMode (true: 16-bit)
  bool mSafeMode;                  // working copy of Graphics::mSafeMode
  SliderRegion mSoundSlider;       // SoundManager::mMasterVolume, 0..1
  SliderRegion mMusicSlider;       // MusicManager::mVolume, 0..1
  SliderRegion mSensitivitySlider; // GameApp::mMouseSensitivity, 0..1
  bool mHidden = false;            // the remap menu is open: nothing is drawn
  RemapMenu* mRemapMenu = nullptr; // the open remap menu; listed (the gadget manager deletes it)
};
