#pragma once
// MenuItem: one row of a SimpleMenu: its text, its id, its colour, its mouse
// region and the pictures drawn beside the text. A row without a text is a
// spacer: it has no id and no region, only a height. The menu owns its rows;
// a row owns its texts and its region, while the icon and the sprites belong
// to the GameApp.

#include "engine/util/Color.h"
#include "engine/util/PointerList.h"
#include "engine/util/String.h"

#include <cstdint>
#include <memory>

class HotspotRegion;
class Sprite;

class MenuItem {
 public:
  MenuItem();
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;
  virtual ~MenuItem();

  // Whether the row shows a text (spacers do not).
  bool HasText() const { return !mText.IsNull(); }
  // The id as handed to the handlers; null for a spacer.
  const char* Id() const { return mId.IsNull() ? nullptr : mId.Text(); }
  // Whether the row's id equals `id` without regard to case (spacers never do).
  bool IdMatches(const char* id) const;

  String mText;                            // the text shown; null for a spacer
  String mId;                              // upper case by convention ("PLAY", "BACK"); null for a spacer
  Color mColour;                           // text colour, each channel 0..1
  std::unique_ptr<HotspotRegion> mRegion;  // the row's mouse area (hand cursor); owned; none for a spacer
  Sprite* mIcon = nullptr;                 // drawn left of the text (the padlock); not owned; may be none
  int32_t mHeight = 0;                     // row height, logical pixels
  PointerList mSprites;                    // Sprite*, drawn right of the text (medals); not owned
  bool mIsSmall = false;                   // measured and drawn in the menu's small font
};
