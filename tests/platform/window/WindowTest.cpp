/*
 * Checks the window layer at several depths: the SDL key table, the translation of single SDL
 * events into Messages, a real SDL window fed through the SDL queue, and a scripted window driven
 * by a virtual clock. The translation tests call TranslateSdlEvent directly and read its return
 * value as the number of messages written to the array. The last test swaps in a dialog recorder,
 * so links are recorded rather than opened.
 */
#include "platform/window/Dialogs.h"
#include "platform/window/LinkOpener.h"
#include "platform/window/ScriptedWindowSystem.h"
#include "platform/window/SdlWindow.h"
#include "platform/window/SdlWindowSystem.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using plat::Message;
using plat::MessageKind;

// Letters and digits use their upper-case ASCII value, modifiers give the code that does not tell
// left from right, and a keypad digit differs from the main one (96 against 48 for zero). A result
// of 0 means the key has no code.
TEST(VirtualKeys, SdlKeysGetWindowsCodes) {
  struct Case {
    SDL_Keycode sdl;
    int32_t vk;
  };
  const Case cases[] = {
      {SDLK_ESCAPE, 27},  {SDLK_RETURN, 13},    {SDLK_KP_ENTER, 13}, {SDLK_BACKSPACE, 8},
      {SDLK_TAB, 9},      {SDLK_SPACE, 32},     {SDLK_a, 'A'},       {SDLK_z, 'Z'},
      {SDLK_y, 89},       {SDLK_n, 78},         {SDLK_0, '0'},       {SDLK_9, '9'},
      {SDLK_LEFT, 37},    {SDLK_UP, 38},        {SDLK_RIGHT, 39},    {SDLK_DOWN, 40},
      {SDLK_F1, 112},     {SDLK_F12, 123},      {SDLK_DELETE, 46},   {SDLK_INSERT, 45},
      {SDLK_HOME, 36},    {SDLK_END, 35},       {SDLK_PAGEUP, 33},   {SDLK_PAGEDOWN, 34},
      {SDLK_LSHIFT, 16},  {SDLK_RCTRL, 17},     {SDLK_LALT, 18},     {SDLK_KP_0, 96},
      {SDLK_KP_9, 105},   {SDLK_KP_MINUS, 109}, {SDLK_SEMICOLON, 186}, {SDLK_MINUS, 189},
      {SDLK_PERIOD, 190}, {SDLK_QUOTE, 222},    {SDLK_LEFTBRACKET, 219}, {SDLK_BACKQUOTE, 192},
      {SDLK_VOLUMEUP, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plat::VirtualKeyFromSdl(c.sdl), c.vk) << SDL_GetKeyName(c.sdl);
  }
}

// SDL_Event is a union, zeroed first so that unset fields read 0. Window 7 is an arbitrary number
// that the tests look for in the message.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint16 mod) {
  SDL_Event e{};
  e.type = type;
  e.key.type = type;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  e.key.windowID = 7;
  return e;
}

TEST(SdlEvents, KeysBecomeKeyOrSystemMessages) {
  // Two slots, because one key press can give a key message and a character. Entries past the
  // returned count may be left from an earlier call.
  Message out[2];
  // Enter alone: a key message and its character.
  ASSERT_EQ(plat::TranslateSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_RETURN, 0), out), 2);
  EXPECT_EQ(out[0].kind, MessageKind::KeyDown);
  EXPECT_EQ(out[0].param, 13);
  EXPECT_EQ(out[0].window, 7u);
  EXPECT_EQ(out[1].kind, MessageKind::Char);
  EXPECT_EQ(out[1].param, 13);
  // Alt+Enter: a system key, which never reaches the gadgets.
  ASSERT_EQ(plat::TranslateSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT), out), 1);
  EXPECT_EQ(out[0].kind, MessageKind::SysKeyDown);
  EXPECT_EQ(out[0].param, 13);
  // Alt's own release (its modifier already gone) is a system key release.
  ASSERT_EQ(plat::TranslateSdlEvent(KeyEvent(SDL_KEYUP, SDLK_LALT, 0), out), 1);
  EXPECT_EQ(out[0].kind, MessageKind::SysKeyUp);
  // A letter: key message only; its character comes from text input.
  ASSERT_EQ(plat::TranslateSdlEvent(KeyEvent(SDL_KEYUP, SDLK_q, KMOD_LSHIFT), out), 1);
  EXPECT_EQ(out[0].kind, MessageKind::KeyUp);
  EXPECT_EQ(out[0].param, 'Q');
  // A key without a code gives nothing.
  EXPECT_EQ(plat::TranslateSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_VOLUMEUP, 0), out), 0);
}

TEST(SdlEvents, TextMouseWheelAndWindowEvents) {
  Message out[2];
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strcpy(e.text.text, "\xC3\xA9");  // e acute, one 8-bit character
  ASSERT_EQ(plat::TranslateSdlEvent(e, out), 1);
  EXPECT_EQ(out[0].kind, MessageKind::Char);
  // The two UTF-8 bytes decode to (3 << 6) | 0x29 = 0xE9, which fits into one byte; the euro sign
  // below is 0x20AC and is dropped.
  EXPECT_EQ(out[0].param, 0xE9);
  std::strcpy(e.text.text, "\xE2\x82\xAC");  // the euro sign has no 8-bit code
  EXPECT_EQ(plat::TranslateSdlEvent(e, out), 0);

  // Cleared between cases: the members of the union share storage, so text bytes left behind could
  // show up in the mouse fields.
  e = SDL_Event{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = -12;  // a captured mouse left of the window
  e.motion.y = -3;
  ASSERT_EQ(plat::TranslateSdlEvent(e, out), 1);
  EXPECT_EQ(out[0].kind, MessageKind::MouseMove);
  EXPECT_EQ(out[0].x, -12);
  EXPECT_EQ(out[0].y, -3);

  e = SDL_Event{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;
  e.button.clicks = 2;  // the second press of a double click is a press too
  e.button.x = 5;
  e.button.y = 6;
  ASSERT_EQ(plat::TranslateSdlEvent(e, out), 1);
  EXPECT_EQ(out[0].kind, MessageKind::ButtonDown);
  // The message numbers buttons its own way: SDL's right button is 3, here it is 1. The extra
  // button tried next gives no message.
  EXPECT_EQ(out[0].param, 1);
  e.button.button = SDL_BUTTON_X1;
  EXPECT_EQ(plat::TranslateSdlEvent(e, out), 0);

  e = SDL_Event{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = -2;
  ASSERT_EQ(plat::TranslateSdlEvent(e, out), 1);
  // One wheel step counts 120, as on Windows, so -2 becomes -240.
  EXPECT_EQ(out[0].param, -240);

  e = SDL_Event{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  e.window.windowID = 3;
  ASSERT_EQ(plat::TranslateSdlEvent(e, out), 1);
  EXPECT_EQ(out[0].kind, MessageKind::Activate);
  EXPECT_EQ(out[0].param, 0);
  EXPECT_EQ(out[0].window, 3u);

  e = SDL_Event{};
  e.type = SDL_QUIT;
  ASSERT_EQ(plat::TranslateSdlEvent(e, out), 1);
  EXPECT_EQ(out[0].kind, MessageKind::Close);
}

TEST(SdlWindowSystem, RealWindowDeliversPushedEvents) {
  plat::SdlWindowSystem windows;
  const plat::WindowHandle handle = windows.CreateMainWindow("Test", 320, 200, false);
  ASSERT_NE(handle, 0u) << SDL_GetError();
  EXPECT_EQ(windows.MainWindow(), handle);
  const plat::ClientRect rect = windows.GetClientRect();
  EXPECT_EQ(rect.right - rect.left, 320);
  EXPECT_EQ(rect.bottom - rect.top, 200);

  Message drained;
  // Creating a window can queue events of its own; they are taken out first so that the next peek
  // meets the pushed key.
  while (windows.PeekMessage(drained)) {
  }
  SDL_Event e = KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 0);
  e.key.windowID = handle;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  Message m;
  ASSERT_TRUE(windows.PeekMessage(m));
  EXPECT_EQ(m.kind, MessageKind::KeyDown);
  EXPECT_EQ(m.param, 27);
  ASSERT_TRUE(windows.PeekMessage(m));  // its character, kept for the next peek
  EXPECT_EQ(m.kind, MessageKind::Char);
  EXPECT_EQ(m.param, 27);

  windows.ShowCursor(plat::CursorKind::Hand);
  windows.ShowCursor(plat::CursorKind::Blank);
  windows.SetMainWindowMode(false, 10, 10, 400, 300);
  windows.DestroyMainWindow();
  EXPECT_EQ(windows.MainWindow(), 0u);
  EXPECT_FALSE(windows.PeekMessage(m));
}

TEST(ScriptedWindowSystem, TimedMessagesWaitForTheirTick) {
  plat::VirtualClock clock(100);
  plat::ScriptedWindowSystem windows(&clock);
  const plat::WindowHandle handle = windows.CreateMainWindow("T", 640, 480, false);
  windows.Post(plat::ScriptedWindowSystem::Key(MessageKind::KeyDown, 65));
  // Due at tick 150 while the clock stands at 100. The key release posted after it has no tick,
  // yet waits behind it because messages leave in posting order.
  windows.PostAt(150, plat::ScriptedWindowSystem::Close());
  windows.Post(plat::ScriptedWindowSystem::Key(MessageKind::KeyUp, 65));

  Message m;
  ASSERT_TRUE(windows.PeekMessage(m));
  EXPECT_EQ(m.kind, MessageKind::KeyDown);
  EXPECT_EQ(m.window, handle);
  EXPECT_FALSE(windows.PeekMessage(m)) << "the close is not due, and order is kept";
  // A message is due on its tick, not after it.
  clock.Set(150);
  ASSERT_TRUE(windows.PeekMessage(m));
  EXPECT_EQ(m.kind, MessageKind::Close);
  ASSERT_TRUE(windows.PeekMessage(m));
  EXPECT_EQ(m.kind, MessageKind::KeyUp);
  EXPECT_FALSE(windows.PeekMessage(m));
}

TEST(LinkOpener, RefusesOptionsAndRecordsInTests) {
  plat::DialogRecorder recorder;
  // With the recorder answering false, the return value cannot tell a refused link from one passed
  // on. The recorded list does: it holds the first link, but neither the option nor the empty
  // string.
  recorder.mLinkResult = false;
  plat::Dialogs* previous = plat::InstallDialogs(&recorder);
  EXPECT_FALSE(plat::OpenLink("http://example.invalid/"));
  EXPECT_FALSE(plat::OpenLink("--help"));
  EXPECT_FALSE(plat::OpenLink(""));
  ASSERT_EQ(plat::RecordedLinks().size(), 1u);
  EXPECT_EQ(plat::RecordedLinks()[0], "http://example.invalid/");
  plat::InstallDialogs(previous);
}

}  // namespace
