/*
 * Draws the crash report window with SDL and turns mouse, wheel and key input into send and close
 * events. Open makes the window, a software renderer and a texture strip of the built-in glyphs,
 * and wraps the texts into lines. After that each Pump waits for input, passes it to Handle and
 * repaints the whole window. The setters only change state, so their effect is seen at the next
 * Pump. The two text boxes share one rectangle, and scrolling and drawing both go by the same flag
 * that says which is shown.
 */
#include "platform/crash/CrashFont.h"
#include "platform/crash/CrashWindow.h"

#include <string>
#include <vector>

#include <SDL2/SDL.h>

namespace plat {

namespace {

constexpr int kWidth = 500;   // client size, pixels
constexpr int kHeight = 460;
constexpr int kLeft = 100;    // where the window opens
constexpr int kTop = 100;

constexpr SDL_Rect kMessage = {10, 10, kWidth - 20, 80};
constexpr SDL_Rect kPanel = {10, 80, kWidth - 20, 295};  // (10, 80) to (W - 10, 375)
constexpr int kPanelLabelX = 12;
constexpr int kPanelLabelY = 92;
constexpr SDL_Rect kBox = {15, 110, kWidth - 30, 260};
constexpr SDL_Rect kSendButton = {10, 385, kWidth / 2 - 15, 30};
// With a width of 500 the send button covers x = 10 to 244 and this one x = 255 to 489, so the two
// never overlap and ButtonAt may test them in either order.
constexpr SDL_Rect kCloseButton = {kWidth / 2 + 5, 385, kWidth / 2 - 15, 30};
constexpr int kBoxPadding = 4;
constexpr int kScrollBarWidth = 10;
constexpr int kWheelLines = 3;

struct Rgb {
  uint8_t r, g, b;
};
constexpr Rgb kFace = {212, 208, 200};      // the window and buttons
constexpr Rgb kWhite = {255, 255, 255};
constexpr Rgb kEdgeLight = {128, 128, 255}; // the window's right and bottom edges
constexpr Rgb kBlack = {0, 0, 0};
constexpr Rgb kShadow = {64, 64, 64};
constexpr Rgb kGreyText = {128, 128, 128};
constexpr Rgb kPanelRed = {255, 0, 0};
constexpr Rgb kPanelBlue = {0, 0, 255};
constexpr Rgb kReportBack = {100, 0, 0};    // dark red
constexpr Rgb kStatusBack = {0, 0, 100};    // dark blue
constexpr Rgb kScrollTrack = {160, 160, 160};

// The right and bottom edges are exclusive: a rectangle at x = 10 that is 235 wide holds x = 244
// but not 245.
bool Inside(const SDL_Rect& rect, int x, int y) {
  return x >= rect.x && y >= rect.y && x < rect.x + rect.w && y < rect.y + rect.h;
}

// Lines of at most `columns` characters: CR LF and LF end a line, long lines
// wrap at the last blank that fits (or hard, for a word that never fits).
std::vector<std::string> Wrap(const char* text, int columns) {
  std::vector<std::string> lines;
  if (columns < 1) columns = 1;
  std::string paragraph;
  // Cuts the collected paragraph into lines and empties it. An empty paragraph still adds one
  // empty line, which keeps the blank lines of the text.
  const auto flush = [&]() {
    while (static_cast<int>(paragraph.size()) > columns) {
      // The search starts at index `columns`, one past the last character that fits, because a
      // blank there lets a full line stand. With 5 columns "hello world" is cut at index 5 into
      // "hello" and "world".
      size_t cut = paragraph.rfind(' ', static_cast<size_t>(columns));
      // A blank at index 0 counts as no break, since cutting there would add an empty line. Both
      // branches remove at least one character, so the loop ends.
      if (cut == std::string::npos || cut == 0) {
        lines.push_back(paragraph.substr(0, static_cast<size_t>(columns)));
        paragraph.erase(0, static_cast<size_t>(columns));
      } else {
        lines.push_back(paragraph.substr(0, cut));
        // The extra character is the blank at the cut; it is dropped so that the next line does
        // not start with it.
        paragraph.erase(0, cut + 1);
      }
    }
    lines.push_back(paragraph);
    paragraph.clear();
  };
  for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p) {
    if (*p == '\r') continue;
    if (*p == '\n') {
      flush();
    } else {
      paragraph.push_back(*p == '\t' ? ' ' : *p);
    }
  }
  // Takes the last line when no line feed ends it. A text that does end in one gets no extra empty
  // line, and a null or empty text gives no lines.
  if (!paragraph.empty()) flush();
  return lines;
}

// A text box's lines and how far it is scrolled.
struct TextBox {
  std::vector<std::string> lines;
  int firstLine = 0;  // the top line shown

  // 470 - 8 - 10 leaves 452 pixels, which is 75 whole cells of 6.
  static int Columns() { return (kBox.w - 2 * kBoxPadding - kScrollBarWidth) / kCrashCellWidth; }
  // 260 - 8 leaves 252 pixels, which is 25 whole lines of 10.
  static int VisibleLines() { return (kBox.h - 2 * kBoxPadding) / kCrashLineHeight; }
  void Set(const char* text) {
    lines = Wrap(text, Columns());
    firstLine = 0;
  }
  // Moves by `delta` lines, down when positive, and stops at both ends. The lower limit must be
  // applied last: with 10 lines and 25 visible, `last` is -15, and only the second test brings the
  // top line back to 0.
  void Scroll(int delta) {
    const int last = static_cast<int>(lines.size()) - VisibleLines();
    firstLine += delta;
    if (firstLine > last) firstLine = last;
    if (firstLine < 0) firstLine = 0;
  }
};

// Owns the SDL window, renderer and glyph texture from Open to Close. Outside that span the
// pointers are null, which Pump and Draw check before they use them.
class SdlCrashWindow final : public CrashWindow {
 public:
  ~SdlCrashWindow() override { Close(); }

  bool Open(const CrashWindowTexts& texts) override {
    Close();
    // SDL's video is started, and later stopped by Close, only when it was not running yet; video
    // that someone else started is left alone.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
      mOwnsVideo = true;
    }
    mWindow = SDL_CreateWindow(texts.caption, kLeft, kTop, kWidth, kHeight, SDL_WINDOW_SHOWN);
    if (mWindow != nullptr) mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
    // The renderer is also null when the window could not be made, so this one test covers all
    // three steps, and Close releases whatever part was made.
    if (mRenderer == nullptr || !MakeFont()) {
      Close();
      return false;
    }
    mMessage = Wrap(texts.message, kMessage.w / kCrashCellWidth);
    mReport.Set(texts.report);
    mStatus.Set("");
    mSendLabel = texts.sendLabel;
    mCloseLabel = texts.closeLabel;
    mSending = false;
    mStatusShown = false;
    mSendEnabled = true;
    Draw();
    return true;
  }

  CrashWindowEvent Pump(uint32_t waitMs) override {
    // Without a window no event could ever arrive, so a caller looping until kClose is told to
    // stop.
    if (mWindow == nullptr) return CrashWindowEvent::kClose;
    CrashWindowEvent event = CrashWindowEvent::kNone;
    SDL_Event input;
    if (SDL_WaitEventTimeout(&input, static_cast<int>(waitMs)) != 0) {
      // Only the first event is waited for; the rest of the queue is then emptied without waiting,
      // so a burst of input costs one redraw.
      Handle(input, event);
      while (SDL_PollEvent(&input) != 0) Handle(input, event);
    }
    Draw();
    return event;
  }

  void SetSending(bool sending) override { mSending = sending; }
  void ShowStatusBox(bool shown) override { mStatusShown = shown; }
  void SetStatusText(const char* text) override { mStatus.Set(text); }
  void EnableSend(bool enabled) override { mSendEnabled = enabled; }

  void Close() override {
    // The order matters: destroying a renderer also frees its textures, so the texture goes first,
    // and the renderer goes before the window it draws to.
    if (mFont != nullptr) SDL_DestroyTexture(mFont);
    if (mRenderer != nullptr) SDL_DestroyRenderer(mRenderer);
    if (mWindow != nullptr) SDL_DestroyWindow(mWindow);
    // Cleared so that a second Close, such as the destructor's after an explicit one, does
    // nothing.
    mFont = nullptr;
    mRenderer = nullptr;
    mWindow = nullptr;
    if (mOwnsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    mOwnsVideo = false;
  }

 private:
  // The glyphs side by side in one texture, white on transparent, tinted
  // when drawn.
  bool MakeFont() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, kCrashGlyphCount * kCrashCellWidth, kCrashGlyphHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return false;
    SDL_LockSurface(surface);
    for (int glyph = 0; glyph < kCrashGlyphCount; ++glyph) {
      const uint8_t* rows = CrashGlyph(static_cast<unsigned char>(glyph + kCrashFirstGlyph));
      for (int y = 0; y < kCrashGlyphHeight; ++y) {
        // Rows are stepped by the pitch, in bytes, because a surface row may be longer than its
        // pixels need.
        auto* line = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                 y * surface->pitch);
        for (int x = 0; x < kCrashCellWidth; ++x) {
          // Column 0 tests bit 4 and column 4 tests bit 0; the sixth column stays transparent as
          // the gap between glyphs.
          const bool on = x < kCrashGlyphWidth && (rows[y] & (0x10 >> x)) != 0;
          line[glyph * kCrashCellWidth + x] = on ? 0xFFFFFFFFu : 0x00FFFFFFu;
        }
      }
    }
    SDL_UnlockSurface(surface);
    mFont = SDL_CreateTextureFromSurface(mRenderer, surface);
    SDL_FreeSurface(surface);
    if (mFont == nullptr) return false;
    SDL_SetTextureBlendMode(mFont, SDL_BLENDMODE_BLEND);
    return true;
  }

  // Acts on one input event and stores its outcome in `event` only while that is still kNone, so
  // the first click or close of a Pump wins over later ones.
  void Handle(const SDL_Event& input, CrashWindowEvent& event) {
    CrashWindowEvent seen = CrashWindowEvent::kNone;
    switch (input.type) {
      case SDL_QUIT:
        seen = CrashWindowEvent::kClose;
        break;
      case SDL_WINDOWEVENT:
        if (input.window.event == SDL_WINDOWEVENT_CLOSE) seen = CrashWindowEvent::kClose;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (input.button.button == SDL_BUTTON_LEFT) mPressed = ButtonAt(input.button.x, input.button.y);
        break;
      case SDL_MOUSEBUTTONUP:
        if (input.button.button == SDL_BUTTON_LEFT) {
          const int button = ButtonAt(input.button.x, input.button.y);
          // A click counts only when press and release hit the same button, so the user can back
          // out by dragging off it. The test for 0 keeps a press and release on empty ground from
          // counting.
          if (button != 0 && button == mPressed) {
            seen = button == 1 ? CrashWindowEvent::kSend : CrashWindowEvent::kClose;
          }
          mPressed = 0;
        }
        break;
      case SDL_MOUSEWHEEL:
        // SDL reports a turn away from the user as positive, which should move towards the top,
        // hence the minus sign.
        ShownBox().Scroll(-input.wheel.y * kWheelLines);
        break;
      case SDL_KEYDOWN:
        switch (input.key.keysym.sym) {
          case SDLK_UP: ShownBox().Scroll(-1); break;
          case SDLK_DOWN: ShownBox().Scroll(1); break;
          case SDLK_PAGEUP: ShownBox().Scroll(-TextBox::VisibleLines()); break;
          case SDLK_PAGEDOWN: ShownBox().Scroll(TextBox::VisibleLines()); break;
          default: break;
        }
        break;
      default:
        break;
    }
    if (event == CrashWindowEvent::kNone) event = seen;
  }

  // 1 the send button (when enabled), 2 the close button, 0 neither.
  int ButtonAt(int x, int y) const {
    if (mSendEnabled && Inside(kSendButton, x, y)) return 1;
    if (Inside(kCloseButton, x, y)) return 2;
    return 0;
  }

  TextBox& ShownBox() { return mStatusShown ? mStatus : mReport; }

  void Color(const Rgb& c) { SDL_SetRenderDrawColor(mRenderer, c.r, c.g, c.b, 255); }
  void Fill(const SDL_Rect& rect, const Rgb& c) {
    Color(c);
    SDL_RenderFillRect(mRenderer, &rect);
  }
  void Line(int x1, int y1, int x2, int y2, const Rgb& c) {
    Color(c);
    SDL_RenderDrawLine(mRenderer, x1, y1, x2, y2);
  }

  void Text(int x, int y, const std::string& text, const Rgb& c) {
    // The tint multiplies the texture's colour, and as the glyphs are white the result is exactly
    // `c`.
    SDL_SetTextureColorMod(mFont, c.r, c.g, c.b);
    for (const char character : text) {
      const auto byte = static_cast<unsigned char>(character);
      int index = static_cast<int>(byte) - kCrashFirstGlyph;
      // Each byte is looked up alone, so a UTF-8 character of three bytes shows as three question
      // marks.
      if (index < 0 || index >= kCrashGlyphCount) index = '?' - kCrashFirstGlyph;
      const SDL_Rect source = {index * kCrashCellWidth, 0, kCrashGlyphWidth, kCrashGlyphHeight};
      const SDL_Rect target = {x, y, kCrashGlyphWidth, kCrashGlyphHeight};
      SDL_RenderCopy(mRenderer, mFont, &source, &target);
      x += kCrashCellWidth;
    }
  }

  void Button(const SDL_Rect& rect, const std::string& label, bool enabled) {
    Fill(rect, kFace);
    const int right = rect.x + rect.w - 1;
    const int bottom = rect.y + rect.h - 1;
    Line(rect.x, rect.y, right, rect.y, kWhite);
    Line(rect.x, rect.y, rect.x, bottom, kWhite);
    Line(rect.x, bottom, right, bottom, kShadow);
    Line(right, rect.y, right, bottom, kShadow);
    const int width = static_cast<int>(label.size()) * kCrashCellWidth;
    Text(rect.x + (rect.w - width) / 2, rect.y + (rect.h - kCrashGlyphHeight) / 2, label,
         enabled ? kBlack : kGreyText);
  }

  void Box(const TextBox& box, const Rgb& back) {
    Fill(kBox, back);
    // A sunken edge.
    const int right = kBox.x + kBox.w - 1;
    const int bottom = kBox.y + kBox.h - 1;
    Line(kBox.x, kBox.y, right, kBox.y, kShadow);
    Line(kBox.x, kBox.y, kBox.x, bottom, kShadow);
    Line(kBox.x, bottom, right, bottom, kWhite);
    Line(right, kBox.y, right, bottom, kWhite);
    const int visible = TextBox::VisibleLines();
    const int count = static_cast<int>(box.lines.size());
    for (int i = 0; i < visible && box.firstLine + i < count; ++i) {
      Text(kBox.x + kBoxPadding, kBox.y + kBoxPadding + i * kCrashLineHeight,
           box.lines[static_cast<size_t>(box.firstLine + i)], kWhite);
    }
    // The scroll bar: the track, and a thumb for the part shown.
    const SDL_Rect track = {right - kScrollBarWidth, kBox.y + 1, kScrollBarWidth, kBox.h - 2};
    Fill(track, kScrollTrack);
    if (count > 0) {
      const int shown = count < visible ? count : visible;
      SDL_Rect thumb = track;
      // The thumb's share of the track is the share of lines shown: with 100 lines, 258 * 25 / 100
      // gives 64 pixels. It fills the track when all lines fit.
      thumb.h = track.h * shown / count;
      if (thumb.h < 8) thumb.h = 8;
      thumb.y = track.y + (track.h - thumb.h) * box.firstLine / (count > visible ? count - visible : 1);
      Fill(thumb, kFace);
    }
  }

  // Paints back to front: the box lies inside the panel, so it has to come after the panel's fill.
  void Draw() {
    if (mRenderer == nullptr) return;
    Color(kFace);
    SDL_RenderClear(mRenderer);
    Line(0, 0, kWidth - 1, 0, kWhite);
    Line(0, 0, 0, kHeight - 1, kWhite);
    Line(kWidth - 1, 0, kWidth - 1, kHeight - 1, kEdgeLight);
    Line(0, kHeight - 1, kWidth - 1, kHeight - 1, kEdgeLight);
    for (size_t i = 0; i < mMessage.size(); ++i) {
      const int y = kMessage.y + static_cast<int>(i) * kCrashLineHeight;
      if (y + kCrashGlyphHeight > kMessage.y + kMessage.h) break;
      Text(kMessage.x, y, mMessage[i], kBlack);
    }
    Fill(kPanel, mSending ? kPanelBlue : kPanelRed);
    Text(kPanelLabelX, kPanelLabelY, mSending ? "Sending Error Report..." : "Error Report:", kWhite);
    if (mStatusShown) {
      Box(mStatus, kStatusBack);
    } else {
      Box(mReport, kReportBack);
    }
    Button(kSendButton, mSendLabel, mSendEnabled);
    Button(kCloseButton, mCloseLabel, true);
    SDL_RenderPresent(mRenderer);
  }

  SDL_Window* mWindow = nullptr;      // owned
  SDL_Renderer* mRenderer = nullptr;  // owned
  SDL_Texture* mFont = nullptr;       // owned; the glyph strip
  bool mOwnsVideo = false;            // Open started SDL's video
  std::vector<std::string> mMessage;  // the message's wrapped lines
  TextBox mReport;
  TextBox mStatus;
  std::string mSendLabel;
  std::string mCloseLabel;
  bool mSending = false;
  bool mStatusShown = false;
  bool mSendEnabled = true;
  int mPressed = 0;                   // the button the left button went down on (ButtonAt)
};

}  // namespace

std::unique_ptr<CrashWindow> CreateSdlCrashWindow() { return std::make_unique<SdlCrashWindow>(); }

}  // namespace plat
