/*
 * Drives the SDL crash window from outside: clicks are pushed into SDL's event queue, Pump turns
 * them into window events, and single pixels are read back to tell which panel is showing. The
 * second test checks the guarded memory reads against a page that has really been unmapped.
 */
#include "platform/crash/CrashHandler.h"
#include "platform/crash/CrashWindow.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

namespace {

// The colour of one pixel of the crash window, 0xRRGGBB.
uint32_t PixelAt(int x, int y) {
  SDL_Window* window = SDL_GetWindowFromID(1);
  // The window's id is not known here, so the first 15 ids are tried in turn.
  for (uint32_t id = 1; window == nullptr && id < 16; ++id) window = SDL_GetWindowFromID(id);
  SDL_Renderer* renderer = window != nullptr ? SDL_GetRenderer(window) : nullptr;
  if (renderer == nullptr) return 0xFFFFFFFFu;
  const SDL_Rect one = {x, y, 1, 1};
  uint32_t pixel = 0;
  SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  // The mask drops the alpha byte, so a real pixel can never equal the 0xFFFFFFFF returned when
  // there is no renderer.
  return pixel & 0xFFFFFFu;
}

void Click(int x, int y) {
  // A click is a press followed by a release at the same point; both wait in the queue until the
  // next Pump.
  for (const uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event event = {};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }
}

}  // namespace

TEST(CrashWindow, DrawsThePanelAndReportsClicks) {
  auto window = plat::CreateSdlCrashWindow();
  plat::CrashWindowTexts texts;
  texts.caption = "Tumblewisp - Unexpected Error";
  texts.message = "Tumblewisp has encountered an unexpected error!";
  texts.report = "PRODUCT: Tumblewisp\r\nVERSION: V2.0.R\r\n";
  texts.sendLabel = "Send Report";
  texts.closeLabel = "Close Tumblewisp";
  ASSERT_TRUE(window->Open(texts)) << SDL_GetError();

  EXPECT_EQ(window->Pump(0), plat::CrashWindowEvent::kNone);
  EXPECT_EQ(PixelAt(12, 84), 0xFF0000u) << "the red panel";
  EXPECT_EQ(PixelAt(400, 300), 0x640000u) << "the report box, dark red";
  EXPECT_EQ(PixelAt(1, 1), 0xD4D0C8u) << "the window face";

  Click(100, 400);  // the send button
  EXPECT_EQ(window->Pump(0), plat::CrashWindowEvent::kSend);

  window->SetSending(true);
  window->ShowStatusBox(true);
  window->SetStatusText("Contacting Oakhollow ...");
  window->EnableSend(false);
  EXPECT_EQ(window->Pump(0), plat::CrashWindowEvent::kNone);
  EXPECT_EQ(PixelAt(12, 84), 0x0000FFu) << "the blue panel while sending";
  EXPECT_EQ(PixelAt(400, 300), 0x000064u) << "the status box, dark blue";

  Click(100, 400);  // disabled: nothing
  EXPECT_EQ(window->Pump(0), plat::CrashWindowEvent::kNone);
  Click(350, 400);  // the close button
  EXPECT_EQ(window->Pump(0), plat::CrashWindowEvent::kClose);
  window->Close();
}

TEST(CrashHandler, SafeCopyNeverFaults) {
  char out[8];
  EXPECT_EQ(plat::SafeCopyText(out, sizeof(out), "Draw"), 4);
  EXPECT_STREQ(out, "Draw");
  // The buffer of 8 holds 7 characters and the closing zero, and the result counts only the
  // characters.
  EXPECT_EQ(plat::SafeCopyText(out, sizeof(out), "a longer text"), 7);
  EXPECT_STREQ(out, "a longe");
  EXPECT_EQ(plat::SafeCopyText(out, sizeof(out), nullptr), -1);

  const long page = sysconf(_SC_PAGESIZE);
  // Two pages, the second taken away: a text running into it cannot be
  // read whole, one ending before it can.
  auto* memory = static_cast<char*>(mmap(nullptr, static_cast<size_t>(2 * page),
                                         PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(memory, MAP_FAILED);
  munmap(memory + page, static_cast<size_t>(page));
  // The text starts 3 bytes before the missing page, so its closing zero takes the last readable
  // byte. Once that byte becomes 'c', the copy has to read on into the missing page and returns
  // -1.
  char* tail = memory + page - 3;
  tail[0] = 'a';
  tail[1] = 'b';
  tail[2] = '\0';
  EXPECT_EQ(plat::SafeCopyText(out, sizeof(out), tail), 2);
  tail[2] = 'c';
  EXPECT_EQ(plat::SafeCopyText(out, sizeof(out), tail), -1);
  int value = 0;
  EXPECT_FALSE(plat::SafeRead(&value, memory + page, sizeof(value)));
  // Only the first page is still mapped; the second went above.
  munmap(memory, static_cast<size_t>(page));
}
