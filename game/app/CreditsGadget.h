#pragma once
// CreditsGadget: the credits page, reached with "CREDITS" from the main
// menu. A SimpleMenu with a single row "DONE" in the usual panel; behind the
// panel it fills the screen, fades the ground from black to dark blue and
// scrolls the credit lines upward without end: a line that has left the top
// comes back below the last one, so the lines keep their order.
//
// A line starting with '-' is a heading (drawn without the '-', in the small
// font, light blue); other lines are drawn in the menu font, white; an empty
// line only takes room. Each line has a mouse region (never hovered, never
// clicked) that says where it is drawn; its user value is the line's text.
//
// Create it with new and add it to the gadget manager; DONE kills it and
// hands over to a new main menu.

#include "engine/util/PointerList.h"
#include "game/app/SimpleMenu.h"

#include <cstdint>

class GameApp;
class Graphics;

class CreditsGadget : public SimpleMenu {
 public:
  static constexpr int32_t kLayoutTop = 300;     // top of the first line after layout
  static constexpr int32_t kWrapAbove = -100;    // a line whose top is above this wraps
  static constexpr int32_t kWrapDistance = 200;  // the wrap point is this far above the layout's end
  static constexpr int32_t kScrollPeriod = 3;    // updates per pixel of scroll

  explicit CreditsGadget(GameApp* app);
  // Deletes the line regions.
  ~CreditsGadget() override;

  // Menu update (layout, confirm, direction controls), fade, scroll.
  void Update() override;
  // Ground, lines, then the menu panel over them.
  void Draw(Graphics* graphics) override;
  void OnItemChosen(const char* id) override;
  // The menu's own layout, then one region per line from y 300 down, each
  // advancing by 85% of its font's line height.
  void Relayout() override;

 private:
  void DeleteLineRegions();

 public:
  float mBlueLevel = 0.0f;    // blue of the ground, 0 rising to 0.75
  PointerList mLines;         // const char*, the credit lines in order; static texts, not owned
  PointerList mLineRegions;   // HotspotRegion*, one per line in order; owned
  int32_t mScrollCount = 0;   // updates counted for the scroll
  int32_t mWrapY = 0;         // y at which a line that has left the top comes back
};
