#pragma once
// The headless harness: runs the real game in a data tree without a screen
// or a sound card, on a script of input and waits, and prints the game's
// state. The game runs on a virtual clock, one pass of its own main loop at
// a time (so updates and draws follow the real schedule exactly), with the
// offscreen GL driver (or the recording device, which keeps no pixels), the
// dummy audio driver, a fixed random seed and a private settings folder.
//
// Script lines (blank lines and lines starting with '#' are skipped) wait,
// press keys, set joysticks, move and click the mouse, start a race or an
// arena fight, take a screenshot, dump the state, expect a gadget and quit;
// ScriptLines() lists each with its form and an example, and --help prints
// them. Keys pressed with Alt held are posted as system keys, as the window
// layer posts them.
// Exit codes: 0 when the script ends (or quits), 1 when an expect fails,
// 2 on a bad script line (reported with its line number) or bad options.
// Once the game has ended by itself only dump, expect and quit still act.
//
// A dump line holds: "updates" (run since start), "frames" (drawn since
// start), "gadgets" (every listed gadget's object name, in list order),
// "modal" and "focus" (object names, or null), "menuRows" and "selected"
// (the focused menu's row ids without its spacers, and the selected row's
// id; null when no menu has the focus), the App's crash texts
// "initStep", "currentObject" and "currentOperation", "loaderProgress" (the
// loading screen's, null once it is gone), "loadComplete" (FinishLoad has
// run) and "messageBoxes" (every box shown so far, caption and text).
// While a game runs it also holds "session" (race number, the practice,
// single-race, party, arena and mirror flags, difficulty, carried bonus)
// and "players" (every taking-part player: time pool, time to add, score,
// FinishState, finished flag), and while a board is in play "board" (object
// name, frame, countdown step and progress, the first player's race clock,
// racing flag, the overlays by class; in an arena fight also "fightTimer",
// "scores", "gameOver" and "tieBreaker"), "balls" (every ball of the board's
// lists: player, position, velocity, broken, falling, held, awaiting input,
// in play, whether it is one of the extra balls) and "machines" (the active
// machines, by class and the name of the spot nearest to where they stand).
// Every line ends with "progress" (the mirror unlock, the time-trial best
// time of each race, null for none, and its awards as "BSGW" letters with
// '-' for one not won) and "ghost" (whether a run is being recorded, its
// frames and run time; whether a best run is kept, its frames, replay
// cursor, run time and race title; whether the board shows it as a ghost).

#include "platform/backend/Platform.h"
#include "platform/clock/Clock.h"
#include "platform/input/ScriptedInputSystem.h"
#include "platform/window/ScriptedWindowSystem.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace harness {

class HarnessGame;

struct Options {
  std::string dataDir;      // working folder of the game; empty: the current one
  std::string scriptFile;   // empty: standard input
  std::string configDir;    // settings folder; empty: a fresh temporary one
  uint32_t seed = 1;        // the random generator's seed
  bool recording = false;   // the recording device instead of offscreen GL
  int32_t joysticks = 0;    // scripted joysticks attached before the game starts, 0..4
  int32_t screenWidth = 0;  // the window's size instead of the settings'; 0: theirs (640 by 480)
  int32_t screenHeight = 0;
  bool help = false;        // --help: print the usage and stop
};

// The kinds of script line.
enum class LineKind { Wait, Key, Joy, Mouse, Click, StartRace, StartArena, Screenshot, Dump, Expect, Quit };

// One kind of script line as the parser reads it and --help shows it.
struct ScriptLine {
  LineKind kind;
  const char* words;    // the leading words that name it ("start race")
  const char* usage;    // its form ("start race N [difficulty D] [practice]")
  const char* about;    // what it does; lines of the help text, '\n' between them
  const char* example;  // a line of this kind that reads
};

// Every kind of script line, in the order --help lists them.
std::span<const ScriptLine> ScriptLines();
// The kind a line's words name; null when none does.
const ScriptLine* ScriptLineOf(const std::vector<std::string>& words);

// The usage text of --help: every option and every script line, each with
// an example.
std::string HelpText();

// Reads the options; false with a message in `error` on a bad one.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);

class Harness {
 public:
  static constexpr int kExitOk = 0;
  static constexpr int kExitExpectFailed = 1;
  static constexpr int kExitBadScript = 2;

  // Dump lines go to `out`, diagnostics to `err`.
  Harness(std::ostream& out, std::ostream& err);
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;
  // Ends the game as the program does (settings saved, then the game
  // destroyed) and removes a temporary settings folder.
  ~Harness();

  // Prepares the environment and the folders, builds and initialises the
  // game. False (with a message) when the data folder cannot be entered.
  [[nodiscard]] bool Start(const Options& options);
  // Runs a whole script; returns the exit code.
  int RunScript(std::istream& script);
  // Runs one script line; returns the exit code, or -1 to go on.
  int RunLine(const std::string& line, int lineNumber);

  // --- the operations behind the script lines ---
  // Runs main-loop passes until `updates` more updates have run (or the game
  // quits). False when the game has quit.
  bool Wait(int32_t updates);
  void Key(int32_t code, bool down);
  // Sets scripted joystick `index` (which must exist) to the stick and the
  // button bit mask.
  void Joystick(int32_t index, int32_t x, int32_t y, uint32_t buttons);
  void MoveMouse(int32_t x, int32_t y);
  void Click(int32_t x, int32_t y, int32_t button);
  bool Screenshot(const std::string& file);
  std::string DumpJson() const;
  // Starts race `race` (1..12) as the front end does: a tournament at the
  // difficulty, or practice. False with a reason when it cannot.
  bool StartRace(int32_t race, int32_t difficulty, bool practice, std::string& error);
  // Starts a fight on arena 1..12 as the arena list does, with the players'
  // controller choices (slots 0..3, computer or off). False with a reason
  // when it cannot: player 1 off, or nobody to fight.
  bool StartArena(int32_t arena, const int32_t choices[4], std::string& error);
  bool HasGadgetNamed(const std::string& name) const;

  HarnessGame& Game() { return *mGame; }
  bool GameQuit() const { return mGameQuit; }

 private:
  // The window position that maps to the logical position (the inverse of
  // the App's mouse scaling).
  int32_t WindowX(int32_t logicalX) const;
  int32_t WindowY(int32_t logicalY) const;

  std::ostream& mOut;                  // dump lines
  std::ostream& mErr;                  // diagnostics
  // The headless platform's game time, window and messages, and key state,
  // controllers and cursor.
  plat::VirtualClock& Clock() { return *mPlatform->Virtual(); }
  plat::ScriptedWindowSystem& Windows() { return *mPlatform->ScriptedWindows(); }
  plat::ScriptedInputSystem& Input() { return *mPlatform->ScriptedInput(); }

  std::unique_ptr<plat::Platform> mPlatform;  // headless or recording; null before Start
  std::unique_ptr<HarnessGame> mGame;  // the game; null before Start
  std::string mCallerFolder;           // the working folder before Start, for relative file names
  std::string mTempConfig;             // a settings folder made here, removed at the end
  bool mGameQuit = false;              // the game's loop has ended
  uint8_t mAltsHeld = 0;               // Alt keys held: bit 0 left, bit 1 right
  int32_t mMouseX = 0;                 // last logical mouse position
  int32_t mMouseY = 0;
};

// Name lookups of the script, exposed for tests.
// The key code of a key-name table name (any case); -1 when none.
int32_t KeyCodeOfName(const std::string& name);
// The window message code of a key code (0 when the key sends none).
int32_t VirtualKeyOfCode(int32_t code);

}  // namespace harness
