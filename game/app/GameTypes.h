#pragma once
// Small shared records of the game: the difficulty of a tournament, the
// player's controller choice and the four controller slots. They are stored
// as int32 (in the settings store and in "DATA\TOURNAMENT.SAV"), so they are
// kept as numbers with named values.

#include <cstdint>

// The difficulty of the game in progress (GameApp::mDifficulty). The menus
// name them "EASY", "NORMAL" and "HARD".
enum class Difficulty : int32_t {
  Pipsqueak = 0,
  Normal = 1,
  Frenzied = 2,
};

// The four controller slots (GameApp::mControllers), by index.
enum class ControllerSlot : int32_t {
  Keyboard = 0,
  Mouse = 1,      // mouse or trackball
  Joystick1 = 2,  // the first joystick
  Joystick2 = 3,  // the second joystick
};

inline constexpr int32_t kControllerSlotCount = 4;
inline constexpr int32_t kPlayerCount = 4;

// What a player plays with (GameApp::mControllerChoice, saved as
// "2PController1" to "2PController4"): 0 to 3 a controller slot, or one of
// these two.
inline constexpr int32_t kChoiceComputer = 99;  // a computer player (arena fight only)
inline constexpr int32_t kChoiceOff = 100;      // the player does not take part
