// SDL events to the App's window messages, with Windows virtual-key codes:
// stored key names, gadgets and the high-score entry all compare against
// those numbers, so they are kept exactly (US layout).

#include "platform/window/SdlWindow.h"

namespace plat {
namespace {

// Virtual-key codes the gadgets and the full-screen toggle compare against.
constexpr int32_t kVkBack = 8;
constexpr int32_t kVkTab = 9;
constexpr int32_t kVkReturn = 13;
constexpr int32_t kVkAlt = 18;
constexpr int32_t kVkEscape = 27;

constexpr int32_t kWheelNotch = 120;  // wheel delta of one notch

struct KeyPair {
  SDL_Keycode sdl;
  int32_t vk;
};

constexpr KeyPair kKeys[] = {
    {SDLK_BACKSPACE, 8},      {SDLK_TAB, 9},           {SDLK_CLEAR, 12},
    {SDLK_RETURN, 13},        {SDLK_KP_ENTER, 13},     {SDLK_RETURN2, 13},
    {SDLK_LSHIFT, 16},        {SDLK_RSHIFT, 16},       {SDLK_LCTRL, 17},
    {SDLK_RCTRL, 17},         {SDLK_LALT, 18},         {SDLK_RALT, 18},
    {SDLK_PAUSE, 19},         {SDLK_CAPSLOCK, 20},     {SDLK_ESCAPE, 27},
    {SDLK_SPACE, 32},         {SDLK_PAGEUP, 33},       {SDLK_PAGEDOWN, 34},
    {SDLK_END, 35},           {SDLK_HOME, 36},         {SDLK_LEFT, 37},
    {SDLK_UP, 38},            {SDLK_RIGHT, 39},        {SDLK_DOWN, 40},
    {SDLK_PRINTSCREEN, 44},   {SDLK_INSERT, 45},       {SDLK_DELETE, 46},
    {SDLK_LGUI, 91},          {SDLK_RGUI, 92},         {SDLK_APPLICATION, 93},
    {SDLK_KP_0, 96},          {SDLK_KP_1, 97},         {SDLK_KP_2, 98},
    {SDLK_KP_3, 99},          {SDLK_KP_4, 100},        {SDLK_KP_5, 101},
    {SDLK_KP_6, 102},         {SDLK_KP_7, 103},        {SDLK_KP_8, 104},
    {SDLK_KP_9, 105},         {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107},
    {SDLK_KP_MINUS, 109},     {SDLK_KP_PERIOD, 110},   {SDLK_KP_DIVIDE, 111},
    {SDLK_NUMLOCKCLEAR, 144}, {SDLK_SCROLLLOCK, 145},  {SDLK_SEMICOLON, 186},
    {SDLK_EQUALS, 187},       {SDLK_COMMA, 188},       {SDLK_MINUS, 189},
    {SDLK_PERIOD, 190},       {SDLK_SLASH, 191},       {SDLK_BACKQUOTE, 192},
    {SDLK_LEFTBRACKET, 219},  {SDLK_BACKSLASH, 220},   {SDLK_RIGHTBRACKET, 221},
    {SDLK_QUOTE, 222},
};

// Decodes one UTF-8 sequence at `text`; returns its length (at least 1).
int DecodeUtf8(const unsigned char* text, uint32_t& codepoint) {
  const unsigned char c = text[0];
  int length = 1;
  if (c < 0x80) {
    codepoint = c;
    return 1;
  }
  if ((c & 0xE0) == 0xC0) {
    codepoint = c & 0x1F;
    length = 2;
  } else if ((c & 0xF0) == 0xE0) {
    codepoint = c & 0x0F;
    length = 3;
  } else if ((c & 0xF8) == 0xF0) {
    codepoint = c & 0x07;
    length = 4;
  } else {
    codepoint = 0xFFFD;
    return 1;
  }
  for (int i = 1; i < length; ++i) {
    if ((text[i] & 0xC0) != 0x80) {  // truncated sequence
      codepoint = 0xFFFD;
      return i;
    }
    codepoint = (codepoint << 6) | (text[i] & 0x3F);
  }
  return length;
}

int TranslateKey(const SDL_KeyboardEvent& key, Message out[2]) {
  const int32_t vk = VirtualKeyFromSdl(key.keysym.sym);
  if (vk == 0) return 0;
  const bool down = key.type == SDL_KEYDOWN;
  // With Alt held (and for Alt itself) keys are system keys: they never
  // reach the gadgets, and Alt+Enter toggles full screen.
  const bool system = vk == kVkAlt || (key.keysym.mod & KMOD_ALT) != 0;
  Message& m = out[0];
  m.window = key.windowID;
  m.param = vk;
  if (system) {
    m.kind = down ? MessageKind::SysKeyDown : MessageKind::SysKeyUp;
    return 1;
  }
  m.kind = down ? MessageKind::KeyDown : MessageKind::KeyUp;
  // Keys whose character is a control code give it as a character message
  // too; printable characters come from text input.
  if (down && (vk == kVkBack || vk == kVkTab || vk == kVkReturn || vk == kVkEscape)) {
    out[1].kind = MessageKind::Char;
    out[1].window = key.windowID;
    out[1].param = vk;
    return 2;
  }
  return 1;
}

int TranslateWindowEvent(const SDL_WindowEvent& window, Message out[2]) {
  Message& m = out[0];
  m.window = window.windowID;
  switch (window.event) {
    case SDL_WINDOWEVENT_MOVED: m.kind = MessageKind::Move; return 1;
    case SDL_WINDOWEVENT_SIZE_CHANGED: m.kind = MessageKind::Size; return 1;
    case SDL_WINDOWEVENT_CLOSE: m.kind = MessageKind::Close; return 1;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      m.kind = MessageKind::Activate;
      m.param = 1;
      return 1;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      m.kind = MessageKind::Activate;
      m.param = 0;
      return 1;
    default: return 0;
  }
}

int32_t ButtonNumber(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return kMouseLeft;
    case SDL_BUTTON_RIGHT: return kMouseRight;
    case SDL_BUTTON_MIDDLE: return kMouseMiddle;
    default: return -1;
  }
}

}  // namespace

int32_t VirtualKeyFromSdl(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + (key - SDLK_F1);
  if (key >= SDLK_F13 && key <= SDLK_F24) return 124 + (key - SDLK_F13);
  for (const KeyPair& pair : kKeys) {
    if (pair.sdl == key) return pair.vk;
  }
  return 0;
}

int TranslateSdlEvent(const SDL_Event& event, Message out[2]) {
  out[0] = Message{};
  out[1] = Message{};
  switch (event.type) {
    case SDL_QUIT:
      out[0].kind = MessageKind::Close;
      return 1;
    case SDL_WINDOWEVENT:
      return TranslateWindowEvent(event.window, out);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return TranslateKey(event.key, out);
    case SDL_TEXTINPUT: {
      // One character message for the first character of the text that has
      // an 8-bit code; the rest of a longer text (rare: an input method
      // committing several characters) gives a second message at most.
      const auto* text = reinterpret_cast<const unsigned char*>(event.text.text);
      int count = 0;
      for (int i = 0; text[i] != 0 && i < SDL_TEXTINPUTEVENT_TEXT_SIZE && count < 2;) {
        uint32_t codepoint = 0;
        i += DecodeUtf8(text + i, codepoint);
        if (codepoint == 0 || codepoint > 255) continue;
        out[count].kind = MessageKind::Char;
        out[count].window = event.text.windowID;
        out[count].param = static_cast<int32_t>(codepoint);
        ++count;
      }
      return count;
    }
    case SDL_MOUSEMOTION:
      out[0].kind = MessageKind::MouseMove;
      out[0].window = event.motion.windowID;
      out[0].x = event.motion.x;
      out[0].y = event.motion.y;
      return 1;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Every press is delivered, the second press of a double click too.
      const int32_t button = ButtonNumber(event.button.button);
      if (button < 0) return 0;
      out[0].kind = event.type == SDL_MOUSEBUTTONDOWN ? MessageKind::ButtonDown
                                                      : MessageKind::ButtonUp;
      out[0].window = event.button.windowID;
      out[0].param = button;
      out[0].x = event.button.x;
      out[0].y = event.button.y;
      return 1;
    }
    case SDL_MOUSEWHEEL: {
      int32_t notches = event.wheel.y;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches == 0) return 0;
      out[0].kind = MessageKind::MouseWheel;
      out[0].window = event.wheel.windowID;
      out[0].param = notches * kWheelNotch;
      return 1;
    }
    default:
      return 0;
  }
}

}  // namespace plat
