#pragma once
// SimpleMenu: the one menu gadget of the game. A vertical list of text rows
// on a translucent blue panel in the lower right corner of the logical 800
// by 600 screen, with an optional title bar and a highlighted selected row.
// A row is chosen by a left click on it, by either keyboard action key or
// by any joystick button; the keyboard's and the joysticks' up and down
// move the selection. Every menu of the game is a subclass that fills the
// list in its constructor and acts on the chosen row's id in OnItemChosen.
//
// Create one with new and hand it to GadgetManager::AddGadget. Its first
// update lays it out, selects the first row and takes the keyboard focus;
// it only reacts while it holds the focus, so a menu under a dialog stays
// still. A menu ends itself with Kill. Menus are never reused: going back
// builds a new one, which starts on its first row.
//
// Ids: the row operations below find rows by id without regard to case;
// the handlers of the subclasses compare ids exactly. A spacer has no id:
// the handlers are given null for it and do nothing.

#include "engine/gui/Gadget.h"
#include "engine/util/Color.h"
#include "engine/util/PointerList.h"
#include "engine/util/Rect.h"

#include <cstdint>

class Font;
class GameApp;
class Graphics;
class MenuItem;
class Sprite;

class SimpleMenu : public Gadget {
 public:
  // The navigation codes KeyDown knows; the menu's own update sends them
  // from the direction controls (window key messages never carry them).
  static constexpr int32_t kNavLeft = 1037;
  static constexpr int32_t kNavUp = 1038;
  static constexpr int32_t kNavRight = 1039;
  static constexpr int32_t kNavDown = 1040;
  static constexpr int32_t kOpeningNavDelay = 75;  // updates before a direction held at opening acts
  static constexpr int32_t kRepeatNavDelay = 15;   // updates between steps of a held direction

  // Object name "Simple Menu", rectangle (0, 0, 800, 600): the menu covers
  // the whole screen so that it is the gadget under the mouse everywhere.
  explicit SimpleMenu(GameApp* app);
  SimpleMenu(const SimpleMenu&) = delete;
  SimpleMenu& operator=(const SimpleMenu&) = delete;
  // Deletes every row (its texts and region).
  ~SimpleMenu() override;

  // --- Gadget operations ---
  // Lays out when due; then, only with the keyboard focus, a fresh confirm
  // chooses the selected row and the direction controls move the selection.
  void Update() override;
  void Draw(Graphics* graphics) override;
  // Hovering a row selects it; moving over no row keeps the selection.
  void MouseMove(int32_t x, int32_t y) override;
  // A left press on the selected, hovered row chooses it.
  void MouseDown(int32_t x, int32_t y, int32_t button) override;
  // The four navigation codes; anything else does nothing.
  void KeyDown(int32_t code) override;

  // --- the menu's own operations ---
  // The row's id (null for a spacer); nothing in the base.
  virtual void OnItemChosen(const char* id) {}
  // Left (-1) or right (+1) on the selected row; nothing in the base.
  virtual void OnItemAdjust(const char* id, int32_t direction) {}
  // Measures the rows, places the panel and the rows' mouse regions,
  // selects the first row and takes the keyboard focus.
  virtual void Relayout();
  // A dialog this menu opened has closed with "YES", "NO" or null.
  virtual void OnDialogClosed(const char* answer) {}

  // --- rows ---
  void AddItem(const char* text, const char* id, const Color& colour, Sprite* icon = nullptr);
  // A row measured and drawn in mSmallFont (which the subclass sets first).
  void AddSmallItem(const char* text, const char* id, const Color& colour, Sprite* icon = nullptr);
  void AddSpacer(int32_t height);
  // Replaces the text of every row with this id; the panel keeps its width
  // until the next layout.
  void SetItemText(const char* text, const char* id);
  void SetItemColour(const Color& colour, const char* id);
  // Appends a picture right of the text of every row with this id; the
  // rows are measured again.
  void AddItemSprite(const char* id, Sprite* sprite);
  // The mouse region of the first row with this id; (0, 0, 0, 0) without one.
  Rect GetItemRect(const char* id) const;
  // The same with the width of the row's text in mFont as w.
  Rect GetItemTextRect(const char* id) const;

  // The row at `index` from the top (spacers count); null past the end.
  MenuItem* ItemAt(int32_t index) const;
  int32_t ItemCount() const { return mItems.Count(); }

 private:
  void AddTextRow(const char* text, const char* id, const Color& colour, Sprite* icon, bool small);
  Font* RowFont(const MenuItem& item) const;
  // Text width plus the room of the icon and the sprites, logical pixels.
  int32_t RowWidth(const MenuItem& item, bool withSprites) const;
  MenuItem* FirstItemWithId(const char* id) const;
  MenuItem* ItemOfRegion(const HotspotRegion* region) const;
  // Moves the selection one text row down (+1) or up (-1), wrapping.
  void StepSelection(int32_t step);
  void DirectionControls();

 public:
  GameApp* mGameApp;              // the game application; not owned
  Font* mFont;                    // normal rows: "fonts\showcardgothic28"; the GameApp's
  Font* mSmallFont = nullptr;     // small rows; set by a subclass before it adds one; the GameApp's
  int32_t mRegionOffsetY = 0;     // added to the y of every row's mouse region, logical pixels
  const char* mTitle = nullptr;   // shown in a bar above the panel; none by default; not owned
  PointerList mItems;             // MenuItem*, top to bottom; owned
  int32_t mMinWidth = 0;          // least inner width of the panel, logical pixels
  int32_t mWidth = 0;             // inner width: the widest row, at least mMinWidth
  int32_t mHeight = 0;            // inner height: the sum of the row heights
  int32_t mNavDelay = kOpeningNavDelay;  // updates until the direction controls may act again
  bool mNeedsLayout = true;       // the rows changed: the next update lays out
  MenuItem* mSelected = nullptr;  // the highlighted row; none before the first layout
};
