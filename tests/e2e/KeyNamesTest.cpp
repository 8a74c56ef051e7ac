// The harness's key names: each reaches the key code of the key-name table
// and the window message code the window layer would send for it.

#include "tools/harness/Harness.h"

#include <gtest/gtest.h>

namespace {

TEST(HarnessKeyNames, NamesGiveKeyCodesAndMessageCodes) {
  struct Case {
    const char* name;
    int32_t code;
    int32_t vk;
  } cases[] = {
      {"ENTER", 28, 13},      {"enter", 28, 13},    {"SPACE", 57, 32},
      {"ESC", 1, 27},         {"UP ARROW", 200, 38}, {"DOWN ARROW", 208, 40},
      {"LEFT ARROW", 203, 37}, {"RIGHT ARROW", 205, 39}, {"Q", 16, 'Q'},
      {"P", 25, 'P'},         {"A", 30, 'A'},       {"L", 38, 'L'},
      {"Z", 44, 'Z'},         {"M", 50, 'M'},       {"1", 2, '1'},
      {"0", 11, '0'},         {"F1", 59, 112},      {"F12", 88, 123},
      {"BACKSPACE", 14, 8},   {"ENTER (KEYPAD)", 156, 13}, {"MUTE", 160, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(harness::KeyCodeOfName(c.name), c.code) << c.name;
    EXPECT_EQ(harness::VirtualKeyOfCode(c.code), c.vk) << c.name;
  }
  EXPECT_EQ(harness::KeyCodeOfName("???"), -1);
  EXPECT_EQ(harness::KeyCodeOfName("NOT A KEY"), -1);
}

}  // namespace
