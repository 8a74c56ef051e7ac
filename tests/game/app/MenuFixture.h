#pragma once
// A GameApp with input, the four controller slots and small fonts of fixed
// metrics (every glyph 10 pixels wide, lines 30 high), for the menus and
// dialogs: they run through the app's own update, so focus, modal gadget,
// latches and removals behave as in the game. A recording graphics device
// can be added for the tests that check what is drawn.

#include "tests/game/app/GameAppFixture.h"

#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/gui/Gadget.h"
#include "engine/gui/GadgetManager.h"
#include "engine/input/InputManager.h"
#include "engine/util/PointerList.h"
#include "game/app/MenuItem.h"
#include "game/app/SimpleMenu.h"
#include "platform/render/RecordingRenderDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_game {

inline constexpr int32_t kGlyphAdvance = 10;  // pixels per character of the test fonts
inline constexpr int32_t kLineHeight = 30;    // line height of the test fonts

// Key codes of the keyboard's default bindings.
inline constexpr int32_t kKeyEnter = 28;
inline constexpr int32_t kKeyUp = 200;
inline constexpr int32_t kKeyDown = 208;
inline constexpr int32_t kKeyLeft = 203;
inline constexpr int32_t kKeyRight = 205;

// Window key messages of the yes/no dialogs.
inline constexpr int32_t kVkEscape = 27;
inline constexpr int32_t kVkN = 78;
inline constexpr int32_t kVkY = 89;

// The ids of the menu's rows, in order; rows without an id are left out.
inline std::vector<std::string> RowIds(const SimpleMenu& menu) {
  std::vector<std::string> ids;
  for (int32_t i = 0; i < menu.ItemCount(); ++i) {
    if (const char* id = menu.ItemAt(i)->Id()) ids.push_back(id);
  }
  return ids;
}

// A font with no pages whose printable glyphs are all kGlyphAdvance wide.
// Its glyphs draw through `graphics` (none: the font only measures).
inline Font* MakeTestFont(Graphics* graphics) {
  auto* font = new Font(graphics, "no such font");
  for (int c = 32; c < 127; ++c) {
    font->SetGlyph(static_cast<uint8_t>(c), -1, 0, 0, 8, kLineHeight, kGlyphAdvance, 0, 0);
  }
  font->mLineHeight = kLineHeight;
  return font;
}

class MenuTest : public GameAppTest {
 public:  // the case tables' lambdas drive the fixture
  // `joysticks` scripted controllers are attached before the slots are built.
  GameApp& Started(int joysticks = 0) {
    for (int i = 0; i < joysticks; ++i) mInput.AddController("Pad");
    GameApp& app = App();
    app.mInput = new InputManager(&app);  // the App deletes it
    app.CreateControllers();
    // The app deletes its fonts with its other assets.
    app.mFont28 = MakeTestFont(app.mGraphics);
    app.mFont14 = MakeTestFont(app.mGraphics);
    app.mFont16 = MakeTestFont(app.mGraphics);
    return app;
  }

  // A recording graphics device on an 800 by 600 screen, for draw checks;
  // before Started, so that the fonts draw through it.
  plat::RecordingRenderDevice& WithRecordingGraphics() {
    GameApp& app = App();
    app.mScreenWidth = 800;
    app.mScreenHeight = 600;
    app.SetVirtualResolution(800, 600);
    app.mGraphics = new Graphics(&app);  // the App deletes it
    auto system = std::make_unique<plat::RecordingRenderSystem>();
    plat::RecordingRenderSystem* raw = system.get();
    app.mGraphics->SetRenderSystem(std::move(system));
    app.mGraphics->Initialize(0, 800, 600, false);
    return *raw->mLastDevice;
  }

  void Add(Gadget* gadget) { App().mGadgets->AddGadget(gadget); }

  // Runs `count` updates of the whole app.
  void Run(int count = 1) {
    for (int i = 0; i < count; ++i) App().Update();
  }
  // Holds a key for one update, then releases it for one.
  void Tap(int32_t key) {
    mInput.SetKey(key, true);
    Run();
    mInput.SetKey(key, false);
    Run();
  }
  void Stick(int pad, int32_t x, int32_t y) {
    mInput.ControllerAt(pad).mState.x = x;
    mInput.ControllerAt(pad).mState.y = y;
  }
  void Button(int pad, bool down) { mInput.ControllerAt(pad).mState.buttons[0] = down ? 0x80 : 0; }

  // The listed gadgets (not killed) that are of type T.
  template <class T>
  std::vector<T*> Listed() {
    std::vector<T*> found;
    PointerList& list = App().mGadgets->mGadgets;
    for (int i = 0; i < list.Count(); ++i) {
      auto* gadget = static_cast<Gadget*>(list.At(i));
      if (auto* t = dynamic_cast<T*>(gadget); t != nullptr && !gadget->mKilled) found.push_back(t);
    }
    return found;
  }
  template <class T>
  T* Only() {
    const std::vector<T*> found = Listed<T>();
    return found.size() == 1 ? found[0] : nullptr;
  }
  Gadget* Focus() { return App().mGadgets->mFocusGadget; }
  Gadget* Modal() { return App().mGadgets->mModalGadget; }

  // A window key message (a virtual-key code) to the focused gadget.
  void WindowKey(int32_t vk) { App().KeyDown(vk); }
  // A mouse move or press at a logical position, as the App delivers it.
  void MouseTo(int32_t x, int32_t y) { App().MouseMove(x, y); }
  void Press(int32_t x, int32_t y, int32_t button) {
    App().MouseMove(x, y);
    App().MouseDown(x, y, button);
    App().MouseUp(x, y, button);
  }
};

}  // namespace testing_game
