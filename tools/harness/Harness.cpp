/*
 * Runs the game without a player: a text script stands in for the keyboard, mouse and joysticks,
 * and the state is read back as JSON or PNG. Start prepares the folders, the platform and the
 * game, and must succeed before a script runs, since the operations use mGame unchecked. RunScript
 * hands each line to RunLine, which matches it against the line table, checks its arguments and
 * calls an operation. Operations put input into the platform's input and window layers, and the
 * game moves on only when one runs passes. Once a pass reports the end, mGameQuit stays set and
 * just dump, expect and quit still act.
 */
#include "tools/harness/Harness.h"

#include "engine/gui/Gadget.h"
#include "engine/gui/GadgetManager.h"
#include "engine/gui/LoaderGadget.h"
#include "engine/input/Keyboard.h"
#include "engine/mesh/MeshWorld.h"
#include "engine/mesh/MeshWorldShared.h"
#include "engine/mesh/Spot.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/util/Matrix.h"
#include "engine/util/Random.h"
#include "engine/util/SameText.h"
#include "game/app/ArenaMenu.h"
#include "game/app/GameSession.h"
#include "game/app/MenuItem.h"
#include "game/app/PartyGamesMenu.h"
#include "game/app/PlayerSlot.h"
#include "game/app/SimpleMenu.h"
#include "game/app/TourneyMenu.h"
#include "game/boards/RumbleBoard.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GhostRecord.h"
#include "game/core/Overlay.h"
#include "platform/window/MessageBox.h"
#include "tools/harness/HarnessGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cxxabi.h>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stb_image_write.h>
#include <typeinfo>
#include <unistd.h>

namespace harness {

namespace {

// How long a screenshot waits for the next drawn frame, virtual ms.
constexpr int32_t kScreenshotWaitMs = 2000;

// Window message codes of the keys that send one, by key code.
struct KeyVk {
  // Index into Keyboard::NameTable(), and the same number that Input().SetKey takes.
  int32_t code;
  // The code posted in window messages. Several key codes can share one (28 and 156 both give 13),
  // so the table cannot be read backwards.
  int32_t vk;
};
// Holds just the keys VirtualKeyOfCode does not work out by arithmetic; digits, F1 to F10 and
// letters are answered before this table is searched. A key found in neither gets 0, and Key then
// posts no message for it.
constexpr KeyVk kKeyVks[] = {
    {1, 27},    {12, 189},  {13, 187},  {14, 8},    {15, 9},    {26, 219},  {27, 221},
    {28, 13},   {29, 17},   {39, 186},  {40, 222},  {41, 192},  {42, 16},   {43, 220},
    {51, 188},  {52, 190},  {53, 191},  {54, 16},   {55, 106},  {56, 18},   {57, 32},
    {58, 20},   {69, 144},  {70, 145},  {71, 103},  {72, 104},  {73, 105},  {74, 109},
    {75, 100},  {76, 101},  {77, 102},  {78, 107},  {79, 97},   {80, 98},   {81, 99},
    {82, 96},   {83, 110},  {87, 122},  {88, 123},  {156, 13},  {157, 17},  {181, 111},
    {184, 18},  {197, 19},  {199, 36},  {200, 38},  {201, 33},  {203, 37},  {205, 39},
    {207, 35},  {208, 40},  {209, 34},  {210, 45},  {211, 46},
};
// Letters in key-code order, one string per run of consecutive codes. The width of 11 is ten
// letters and the terminator; shorter rows are measured with strlen.
constexpr const char kLetterRows[][11] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
// Key code of the first letter of the row with the same index, so both arrays must change
// together. Code 18 is 18 - 16 = 2 places into row 0, which is E.
constexpr int32_t kLetterRowStart[] = {16, 30, 44};
// Both Alt key codes map to this one value in kKeyVks, which is how Key recognises either of them.
constexpr int32_t kVkAlt = 18;
constexpr int32_t kKeyLeftAlt = 56;    // key codes of the two Alt keys
constexpr int32_t kKeyRightAlt = 184;
// The help text and the --joysticks error spell this 4 out, so they must change with it.
constexpr int64_t kMostJoysticks = 4;   // joysticks the input layer can attach
constexpr int32_t kStickMost = 1000;    // a joystick axis runs -1000..1000

// The options part of the help, written by hand; ParseOptions does not read it, so a new option
// must be added in both places. HelpText adds the script lines after it from kScriptLines.
constexpr const char kHelp[] =
    "usage: tumblewisp-harness [options]\n"
    "Runs the game headless on a script of input and waits, printing state.\n"
    "\n"
    "options:\n"
    "  --data DIR\n"
    "      the data tree to run in (else the current folder)\n"
    "      e.g. --data build/data\n"
    "  --script FILE\n"
    "      the script (else standard input)\n"
    "      e.g. --script run.txt\n"
    "  --seed N\n"
    "      the random seed (default 1)\n"
    "      e.g. --seed 7\n"
    "  --config DIR\n"
    "      the settings folder, with the saves in DIR/data and caches in DIR/cache\n"
    "      (else a fresh temporary one)\n"
    "      e.g. --config /tmp/settings\n"
    "  --recording\n"
    "      the recording device instead of offscreen GL (no pixels)\n"
    "      e.g. --recording\n"
    "  --joysticks N\n"
    "      attach N scripted joysticks before the game starts, 0 to 4\n"
    "      e.g. --joysticks 1\n"
    "  --screen WxH\n"
    "      the window's size instead of the settings' (640 by 480 by default)\n"
    "      e.g. --screen 800x600\n"
    "  --help\n"
    "      this text, then exit\n"
    "      e.g. --help\n"
    "\n";

// The script lines; RunLine reads exactly these, and --help lists them.
constexpr ScriptLine kScriptLines[] = {
    {LineKind::Wait, "wait", "wait N", "run N updates (88 a second)", "wait 88"},
    {LineKind::Key, "key", "key NAME down|up|tap",
     "a key by its key-name table name (any case); tap holds it one update.\n"
     "Keys pressed while LEFT ALT or RIGHT ALT is held are system keys, as the\n"
     "window layer posts them: they reach no menu and no game control (so Alt\n"
     "can't be a game key); ENTER with Alt held switches full screen",
     "key UP ARROW down"},
    {LineKind::Joy, "joy", "joy N X Y BUTTONS",
     "joystick N (of --joysticks) holds its stick at X, Y (-1000..1000, forward\n"
     "is -Y) and the buttons of the bit mask (bit n: button n) until changed",
     "joy 0 0 -1000 1"},
    {LineKind::Mouse, "mouse", "mouse X Y", "move the mouse on the logical 800 by 600 screen",
     "mouse 400 300"},
    {LineKind::Click, "click", "click X Y [left|right|middle]",
     "move, press, run one update, release (left by default)", "click 400 300 left"},
    {LineKind::StartRace, "start race", "start race N [difficulty D] [practice]",
     "once loaded, start race N (1-12) as the front end does: a tournament at\n"
     "difficulty D (0 PIPSQUEAK, 1 NORMAL, 2 FRENZIED; default 1), or a practice run",
     "start race 2 difficulty 0"},
    {LineKind::StartArena, "start arena", "start arena N players C1 C2 C3 C4",
     "once loaded, an arena fight on arena N (1-12) as the arena list starts one;\n"
     "each player plays with a controller slot (0 keyboard, 1 mouse, 2 and 3 the\n"
     "joysticks), \"computer\" or \"off\"; player 1 takes part, and at least\n"
     "one other player must",
     "start arena 3 players 0 computer computer off"},
    {LineKind::Screenshot, "screenshot", "screenshot FILE.png", "the next drawn frame as a PNG",
     "screenshot race.png"},
    {LineKind::Dump, "dump", "dump",
     "one JSON line of the state: gadgets, menus, loading, message boxes,\n"
     "best times, awards and ghost runs; in a race also session, board,\n"
     "players, balls and machines; in an arena fight the board also holds\n"
     "the fight timer, scores and flags",
     "dump"},
    {LineKind::Expect, "expect", "expect NAME", "fail unless a listed gadget has that object name",
     "expect Main Menu"},
    {LineKind::Quit, "quit", "quit", "stop here", "quit"},
};

void AppendJsonString(std::string& out, const char* text) {
  out += '"';
  for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p) {
    // Without the cast, bytes from 0x80 up are negative where char is signed, would pass the test
    // for c < 0x20 and be escaped as control characters.
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      // The escape takes six characters and the terminator, so eight bytes hold it.
      char escaped[8];
      std::snprintf(escaped, sizeof(escaped), "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

// Tells "no gadget" from "a gadget without a name": the first is a JSON null, the second an empty
// string.
void AppendGadgetName(std::string& out, const Gadget* gadget) {
  if (gadget == nullptr) {
    out += "null";
  } else {
    AppendJsonString(out, gadget->mName);
  }
}

// A whole decimal number of the text; false when it is not one.
bool ParseInt(const std::string& text, int64_t& out) {
  // strtoll reads nothing from an empty text and leaves end on the terminator, which the test
  // below would take for success.
  if (text.empty()) return false;
  char* end = nullptr;
  // A number too large for 64 bits comes back as the nearest limit, not as a failure, so rejecting
  // it is left to the caller's range check. The result is written even when the text turns out to
  // be bad, so a caller's default does not survive a failed parse.
  out = std::strtoll(text.c_str(), &end, 10);
  // The whole text must have been used: "12x" stops at the x and is refused.
  return end != nullptr && *end == '\0';
}

// Splits at any run of white space, so indentation, tabs and the carriage return of a DOS line
// ending vanish. A blank line gives an empty list.
std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream stream(line);
  std::string word;
  while (stream >> word) words.push_back(word);
  return words;
}

// Joins words[from] up to but not including words[to] with single spaces, so a name typed with
// several spaces between its words still matches. An empty range gives an empty string.
std::string JoinWords(const std::vector<std::string>& words, size_t from, size_t to) {
  std::string text;
  for (size_t i = from; i < to; ++i) {
    if (i > from) text += ' ';
    text += words[i];
  }
  return text;
}

// The class name of an object (the dump names overlays and machines by
// their class, which is what a later machine adds without telling the
// harness).
template <typename T>
std::string ClassName(const T& object) {
  // For a polymorphic class typeid looks at the object behind the reference, so an Overlay
  // reference yields the derived class and not Overlay.
  const char* mangled = typeid(object).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // If demangling fails, the raw type name is used, so the dump still tells classes apart.
  std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
  // The demangler allocates its result with malloc, so it goes back through free; after a failure
  // the pointer is null, which free accepts.
  std::free(demangled);
  return name;
}

// Six significant digits: 1234567 is written as 1.23457e+06, which JSON still reads as a number
// but no longer exactly.
void AppendNumber(std::string& out, double value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.6g", value);
  out += text;
}

void AppendBool(std::string& out, bool value) { out += value ? "true" : "false"; }

// Writes a JSON array of x, y and z rounded to two decimals, so movements smaller than a hundredth
// may not show between two dumps.
void AppendVec(std::string& out, const Vec3& v) {
  char text[96];
  std::snprintf(text, sizeof(text), "[%.2f,%.2f,%.2f]", static_cast<double>(v.x),
                static_cast<double>(v.y), static_cast<double>(v.z));
  out += text;
}

// The name of the world spot nearest in plan to the point, or "" when the
// world has none.
std::string NearestSpotName(const MeshWorld& world, const Vec3& p) {
  const PointerList& spots = world.Level()->mSpots;
  std::string best;
  float bestDistance = 0.0f;
  for (int32_t i = 0; i < spots.Count(); ++i) {
    const Spot* spot = static_cast<const Spot*>(spots.At(i));
    const float dx = spot->mPosition.x - p.x;
    const float dz = spot->mPosition.z - p.z;
    // The squared distance orders the spots just as the distance would, so no root is taken.
    // Height is left out: a spot far above or below the point can still be the nearest.
    const float distance = dx * dx + dz * dz;
    // An empty name means that nothing has been found yet, so the first spot is taken whatever its
    // distance. After that only a strictly nearer one replaces it, and the earlier of two equal
    // spots stays.
    if (best.empty() || distance < bestDistance) {
      best = spot->mName.Text();
      bestDistance = distance;
    }
  }
  return best;
}

// Writes two members of the top-level object, session and players, each with its leading comma, so
// something must already stand before them. The flags and the difficulty come from the game, the
// race number and carried bonus from the session.
void AppendSession(std::string& json, const GameApp& game, const GameSession& session) {
  json += ",\"session\":{\"race\":" + std::to_string(session.mRaceNumber);
  json += ",\"practice\":";
  AppendBool(json, session.mPractice);
  json += ",\"singleRace\":";
  AppendBool(json, session.mSingleRace);
  json += ",\"party\":";
  AppendBool(json, game.mParty);
  json += ",\"arena\":";
  AppendBool(json, game.mArena);
  json += ",\"mirror\":";
  AppendBool(json, game.mMirror);
  json += ",\"difficulty\":" + std::to_string(game.mDifficulty);
  json += ",\"carriedBonus\":";
  AppendNumber(json, session.mCarriedBonus);
  json += "},\"players\":[";
  // Slots that are off are skipped, so the loop position cannot tell whether a comma is due; this
  // flag can.
  bool first = true;
  for (const PlayerSlot& slot : game.mPlayerSlots) {
    if (slot.mOff) continue;
    if (!first) json += ',';
    first = false;
    json += "{\"player\":" + std::to_string(slot.mPlayerNumber);
    json += ",\"time\":" + std::to_string(slot.mTimePool);
    json += ",\"timeToAdd\":" + std::to_string(slot.mTimeToAdd);
    json += ",\"score\":";
    AppendNumber(json, slot.mScore);
    json += ",\"finishState\":" + std::to_string(slot.mFinishState);
    json += ",\"finished\":";
    AppendBool(json, slot.mFinished);
    json += '}';
  }
  json += ']';
}

// Called once for the board's balls and once for its extra balls to fill a single JSON array. The
// caller owns `first`, so the second call knows whether the first wrote something and a comma is
// needed.
void AppendBalls(std::string& json, const PointerList& balls, bool extra, bool& first) {
  for (int32_t i = 0; i < balls.Count(); ++i) {
    const Ball* ball = static_cast<const Ball*>(balls.At(i));
    if (!first) json += ',';
    first = false;
    json += "{\"player\":" + std::to_string(ball->mPlayer) + ",\"position\":";
    AppendVec(json, ball->mPosition);
    json += ",\"velocity\":";
    // Velocity belongs to the physics body; a ball without one gets a default Vec3 instead of a
    // read through null.
    AppendVec(json, ball->mBody != nullptr ? ball->mBody->mVelocity : Vec3());
    json += ",\"broken\":";
    AppendBool(json, ball->mBroken);
    json += ",\"falling\":";
    AppendBool(json, ball->mFalling);
    json += ",\"held\":";
    AppendBool(json, ball->mHeld);
    json += ",\"awaitingInput\":";
    AppendBool(json, ball->mAwaitingInput);
    json += ",\"inPlay\":";
    AppendBool(json, ball->mInPlay);
    json += ",\"extra\":";
    AppendBool(json, extra);
    json += '}';
  }
}

// Progress held by the game: the mirror unlock, the time-trial best time
// of each race (null for none) and its awards as four letters, B S G W for
// bronze, silver, gold and the weasel, '-' where one is not won.
void AppendProgress(std::string& json, const GameApp& game) {
  json += ",\"progress\":{\"mirrorUnlocked\":";
  AppendBool(json, game.mMirrorUnlocked);
  json += ",\"bestTimes\":[";
  for (int32_t race = 0; race < GameApp::kRaceCount; ++race) {
    if (race > 0) json += ',';
    const int32_t time = game.mBestTime[race];
    // kNoBestTime is a marker and not a time; writing it as a number would look like a real
    // result.
    json += time == GameApp::kNoBestTime ? std::string("null") : std::to_string(time);
  }
  json += "],\"medals\":[";
  for (int32_t race = 0; race < GameApp::kRaceCount; ++race) {
    if (race > 0) json += ',';
    // Each letter keeps its own place, so medals 1, 0, 1, 0 read "B-G-". The string and the letter
    // list both hold four entries, so kMedalKinds may not grow past four without them.
    std::string letters = "----";
    for (int32_t medal = 0; medal < GameApp::kMedalKinds; ++medal) {
      if (game.mMedals[race][medal] != 0) letters[static_cast<size_t>(medal)] = "BSGW"[medal];
    }
    AppendJsonString(json, letters.c_str());
  }
  json += "]}";
}

// The time-trial runs: the one being recorded and the best one kept (run
// times null while a run has none), and whether the board in play shows
// the best run as its ghost.
void AppendGhost(std::string& json, const GameApp& game) {
  // Shared by both runs so that kNoTime comes out as null for either.
  auto runTime = [](const GhostRecord& run) {
    return run.mTime == GhostRecord::kNoTime ? std::string("null") : std::to_string(run.mTime);
  };
  json += ",\"ghost\":{\"recording\":";
  const GhostRecord* recording = game.mGhostRun.get();
  AppendBool(json, recording != nullptr);
  // The details of a run are left out altogether when there is no run, so a reader should test
  // "recording" or "best" before looking for them.
  if (recording != nullptr) {
    json += ",\"recordedFrames\":" + std::to_string(recording->FrameCount());
    json += ",\"recordedRunTime\":" + runTime(*recording);
  }
  const GhostRecord* best = game.mBestGhost.get();
  json += ",\"best\":";
  AppendBool(json, best != nullptr);
  if (best != nullptr) {
    json += ",\"bestFrames\":" + std::to_string(best->FrameCount());
    json += ",\"bestCursor\":" + std::to_string(best->mReplayCursor);
    json += ",\"bestRunTime\":" + runTime(*best);
    json += ",\"bestTitle\":";
    AppendJsonString(json, best->mRaceTitle.Text());
  }
  // Between races there may be no session, and a session may have no board; both cases leave this
  // null and "replaying" false.
  const Board* board = game.mSession != nullptr ? game.mSession->mBoard : nullptr;
  json += ",\"replaying\":";
  // A stored best run alone is not enough: the board must be a time trial and must also have made
  // its ghost ball.
  AppendBool(json, board != nullptr && best != nullptr && board->IsTimeTrial() && board->mGhostBall != nullptr);
  json += '}';
}

// Writes three members of the top-level object: board, balls and machines. The board object is
// closed before the balls begin, so they are found beside it and not inside it.
void AppendBoard(std::string& json, const Board& board) {
  json += ",\"board\":{\"name\":";
  AppendJsonString(json, board.mName);
  json += ",\"frame\":" + std::to_string(board.mFrame);
  json += ",\"countdownStep\":" + std::to_string(board.mCountdownStep);
  json += ",\"countdownProgress\":";
  AppendNumber(json, board.mCountdownProgress);
  json += ",\"clock\":";
  // The clock is the time pool of the first player listed on the board; a board without players
  // has none, hence null.
  if (board.mPlayers.Count() > 0) {
    json += std::to_string(static_cast<const PlayerSlot*>(board.mPlayers.At(0))->mTimePool);
  } else {
    json += "null";
  }
  json += ",\"racing\":";
  AppendBool(json, board.mRacing);
  // Only a rumble board has a fight timer, scores and end flags, so these keys are absent from the
  // dump of other boards.
  if (const auto* fight = dynamic_cast<const RumbleBoard*>(&board)) {
    json += ",\"fightTimer\":" + std::to_string(fight->mFightTimer);
    json += ",\"scores\":[";
    // Writes all kMaxPlayers scores by seat, whether or not the seat is played, so an index means
    // the same player in each dump.
    for (int32_t i = 0; i < Board::kMaxPlayers; ++i) {
      if (i > 0) json += ',';
      json += std::to_string(fight->mScores[i]);
    }
    json += "],\"gameOver\":";
    AppendBool(json, fight->mGameOver);
    json += ",\"tieBreaker\":";
    AppendBool(json, fight->mTieBreaker);
  }
  json += ",\"overlays\":[";
  for (int32_t i = 0; i < board.mOverlays.Count(); ++i) {
    if (i > 0) json += ',';
    // The list gives untyped pointers, so the cast rests on mOverlays holding nothing but Overlay
    // objects; ClassName then finds the real class.
    AppendJsonString(json, ClassName(*static_cast<const Overlay*>(board.mOverlays.At(i))).c_str());
  }
  json += "]},\"balls\":[";
  bool first = true;
  AppendBalls(json, board.mBalls, false, first);
  AppendBalls(json, board.mExtraBalls, true, first);
  json += "],\"machines\":[";
  for (int32_t i = 0; i < board.mActiveMachines.Count(); ++i) {
    const MeshWorld* machine = static_cast<const MeshWorld*>(board.mActiveMachines.At(i));
    if (i > 0) json += ',';
    json += "{\"kind\":";
    AppendJsonString(json, ClassName(*machine).c_str());
    json += ",\"spot\":";
    Vec3 at;
    // Elements 12 to 14 of the matrix are its translation, which is where the machine stands. A
    // machine without a matrix is looked up from a default Vec3, so its spot name then says
    // nothing about its place.
    if (machine->mMatrix != nullptr) {
      at = Vec3(machine->mMatrix->mData[12], machine->mMatrix->mData[13],
                machine->mMatrix->mData[14]);
    }
    const std::string spot = board.mWorld != nullptr ? NearestSpotName(*board.mWorld, at) : "";
    AppendJsonString(json, spot.c_str());
    json += '}';
  }
  json += ']';
}

// Expects width times height pixels; Screenshot checks that before calling. Returns false when the
// file cannot be written.
bool WritePng(const std::string& file, const std::vector<uint32_t>& argb, int32_t width,
              int32_t height) {
  std::vector<uint8_t> rgba(argb.size() * 4);
  for (size_t i = 0; i < argb.size(); ++i) {
    // Shifts pick the channels by value, so the result does not depend on byte order: 0xFF102030
    // becomes the bytes 10 20 30 FF.
    rgba[4 * i + 0] = static_cast<uint8_t>(argb[i] >> 16);
    rgba[4 * i + 1] = static_cast<uint8_t>(argb[i] >> 8);
    rgba[4 * i + 2] = static_cast<uint8_t>(argb[i]);
    rgba[4 * i + 3] = 0xFF;  // the frame as shown
  }
  // The last argument is the length of a row in bytes, four per pixel with no padding.
  return stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Names

int32_t KeyCodeOfName(const std::string& name) {
  const char* const* names = Keyboard::NameTable();
  for (int32_t code = 0; code < plat::kKeyCount; ++code) {
    if (std::strcmp(names[code], "???") == 0) continue;
    if (SameText(names[code], name.c_str())) return code;
  }
  return -1;
}

// Tries the regular runs first (digits, F1 to F10, letters) and then the table; 0 means that the
// key has no message code.
int32_t VirtualKeyOfCode(int32_t code) {
  // Key codes follow the keyboard's digit row, which starts at 1 and ends with 0: code 2 gives
  // '1', code 10 gives '9', and 11 needs its own line.
  if (code >= 2 && code <= 10) return '1' + (code - 2);
  if (code == 11) return '0';
  if (code >= 59 && code <= 68) return 112 + (code - 59);  // F1..F10
  for (int row = 0; row < 3; ++row) {
    const int32_t length = static_cast<int32_t>(std::strlen(kLetterRows[row]));
    if (code >= kLetterRowStart[row] && code < kLetterRowStart[row] + length) {
      // A letter's message code is its capital's character code, so code 30 gives 'A', or 65.
      return kLetterRows[row][code - kLetterRowStart[row]];
    }
  }
  for (const KeyVk& pair : kKeyVks) {
    if (pair.code == code) return pair.vk;
  }
  return 0;
}

// Reads the arguments from left to right and stops at the first bad one with the reason in error.
// Options read before that are already stored, and those not given keep the values they came with.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as the option's value and moves i past it, so the loop does not read
    // it as an option. It is taken whatever it looks like, even if it starts with dashes.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    if (arg == "--data") {
      if (!value(options.dataDir)) return false;
    } else if (arg == "--script") {
      if (!value(options.scriptFile)) return false;
    } else if (arg == "--config") {
      if (!value(options.configDir)) return false;
    } else if (arg == "--seed") {
      std::string text;
      int64_t seed = 0;
      if (!value(text)) return false;
      // The value is parsed as 64 bits and checked before the cast, since a negative or larger
      // number would otherwise wrap into a different seed.
      if (!ParseInt(text, seed) || seed < 0 || seed > UINT32_MAX) {
        error = "--seed needs a whole number from 0 to 4294967295";
        return false;
      }
      options.seed = static_cast<uint32_t>(seed);
    } else if (arg == "--recording") {
      options.recording = true;
    } else if (arg == "--joysticks") {
      std::string text;
      int64_t count = 0;
      if (!value(text)) return false;
      if (!ParseInt(text, count) || count < 0 || count > kMostJoysticks) {
        error = "--joysticks needs a count from 0 to 4";
        return false;
      }
      options.joysticks = static_cast<int32_t>(count);
    } else if (arg == "--screen") {
      std::string text;
      if (!value(text)) return false;
      const size_t cross = text.find('x');
      int64_t width = 0, height = 0;
      // Splits at the first x, and each side must be a whole number: "800x600" gives 800 and 600,
      // while "800x600x2" fails because "600x2" is not one.
      if (cross == std::string::npos || !ParseInt(text.substr(0, cross), width) ||
          !ParseInt(text.substr(cross + 1), height) || width < 320 || height < 200 ||
          width > 4096 || height > 4096) {
        error = "--screen needs a size such as 800x600 (320x200 to 4096x4096)";
        return false;
      }
      options.screenWidth = static_cast<int32_t>(width);
      options.screenHeight = static_cast<int32_t>(height);
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a bad option later in the line is still reported.
      options.help = true;
    } else {
      error = "unknown option " + arg;
      return false;
    }
  }
  return true;
}

// The table is a constant that lasts as long as the program, so the span and pointers into it stay
// valid.
std::span<const ScriptLine> ScriptLines() { return kScriptLines; }

// Finds the table entry whose naming words begin the line, comparing whole words with case. "start
// race 2" matches "start race", but "start" alone matches nothing and gives null.
const ScriptLine* ScriptLineOf(const std::vector<std::string>& words) {
  for (const ScriptLine& line : kScriptLines) {
    const std::vector<std::string> naming = SplitWords(line.words);
    // The size test must come first, because std::equal reads as many script words as the entry
    // has.
    if (words.size() >= naming.size() && std::equal(naming.begin(), naming.end(), words.begin())) {
      return &line;
    }
  }
  return nullptr;
}

std::string HelpText() {
  std::string text = kHelp;
  text += "script lines (blank lines and lines starting with # are skipped):\n";
  for (const ScriptLine& line : kScriptLines) {
    text += std::string("  ") + line.usage + "\n";
    std::istringstream about(line.about);
    // A description can have several rows; each is indented on its own so that they line up under
    // the usage.
    for (std::string row; std::getline(about, row);) text += "      " + row + "\n";
    text += std::string("      e.g. ") + line.example + "\n";
  }
  text +=
      "\n"
      "a line that cannot be read stops the script with its number, what was\n"
      "wrong and the form expected\n"
      "exit codes: 0 the script ended, 1 an expect failed, 2 a bad script line or option\n";
  return text;
}

// ---------------------------------------------------------------------------
// Start and end

Harness::Harness(std::ostream& out, std::ostream& err) : mOut(out), mErr(err) {}

// Takes things down in the reverse order of Start: the game, then the platform it was given, then
// the temporary folder. mGame is null if Start failed early or was not called, and then there is
// nothing to save.
Harness::~Harness() {
  if (mGame != nullptr) {
    // As the program ends: the quit flag, the settings saved, the game gone.
    mGame->mQuit = true;
    mGame->SaveSettings();
    mGame.reset();
  }
  // The game holds on to this platform through UsePlatform, so it has to outlive the game.
  mPlatform.reset();
  // Set only when Start made the folder itself, so one given with --config is left in place. The
  // removal waits until here because SaveSettings above may still write into it.
  if (!mTempConfig.empty()) {
    const std::string command = "rm -rf '" + mTempConfig + "'";
    if (std::system(command.c_str()) != 0) mErr << "could not remove " << mTempConfig << "\n";
  }
}

// The order matters: the environment is set before the platform and game exist, the joysticks and
// seed are in place before the game is built, and the window size is given before Initialize. On
// failure the reason goes to mErr, and the destructor still cleans up what was made.
bool Harness::Start(const Options& options) {
  std::string config = options.configDir;
  if (config.empty()) {
    // mkdtemp writes the folder's final name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/tumblewisp-harness-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
      mErr << "cannot make a settings folder\n";
      return false;
    }
    mTempConfig = pattern;
    config = pattern;
  }
  // The settings go to the private folder only; there is no machine-wide
  // key to find either.
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  setenv("XDG_CONFIG_DIRS", (config + "/machine-wide").c_str(), 1);
  // The high scores, saves, runs and caches go there too, so a run leaves
  // the data tree and the caller's own folders as they were.
  setenv("XDG_DATA_HOME", (config + "/data").c_str(), 1);
  setenv("XDG_CACHE_HOME", (config + "/cache").c_str(), 1);
  // Noted before the change to the data folder, because Screenshot needs it for relative file
  // names. If it cannot be read, mCallerFolder stays empty and names are used as given.
  char cwd[4096];
  if (getcwd(cwd, sizeof(cwd)) != nullptr) mCallerFolder = cwd;
  if (!options.dataDir.empty() && chdir(options.dataDir.c_str()) != 0) {
    mErr << "cannot enter the data folder " << options.dataDir << "\n";
    return false;
  }
  mPlatform = std::make_unique<plat::Platform>(
      options.recording ? plat::PlatformKind::Recording : plat::PlatformKind::Headless);
  for (int32_t i = 0; i < options.joysticks; ++i) {
    // Names count from 1 but script lines count from 0, so "joy 0" moves "Scripted Joystick 1".
    const std::string name = "Scripted Joystick " + std::to_string(i + 1);
    Input().AddController(name.c_str());
  }
  // Seeded before the game is made, so random numbers drawn while it is built and initialised
  // follow the seed too.
  Random::Global().Seed(options.seed);

  mGame = std::make_unique<HarnessGame>();
  mGame->mForcedWidth = options.screenWidth;
  mGame->mForcedHeight = options.screenHeight;
  mGame->UsePlatform(*mPlatform);
  mGame->Initialize(nullptr, "");
  // Has to follow Initialize, as it needs the game's window.
  Windows().SetWindowUnderCursor(mGame->mWindow);
  mGame->BeginLoop();
  return true;
}

// ---------------------------------------------------------------------------
// The script

int Harness::RunScript(std::istream& script) {
  std::string line;
  int lineNumber = 0;
  while (std::getline(script, line)) {
    // Blank lines and comments count as well, so the number in a message is the line's number in
    // the script.
    ++lineNumber;
    const int result = RunLine(line, lineNumber);
    // RunLine gives -1 to go on; zero or more ends the script and is the program's exit code.
    if (result >= 0) return result;
  }
  // Running out of lines is as good an end as "quit".
  return kExitOk;
}

// Carries out one line. Argument checks come before the operation, so a malformed line changes
// nothing in the game.
int Harness::RunLine(const std::string& line, int lineNumber) {
  const std::vector<std::string> words = SplitWords(line);
  if (words.empty() || words[0][0] == '#') return -1;
  const ScriptLine* kind = ScriptLineOf(words);
  // A line that does not read: its number, what was wrong and, when it is
  // malformed, the form expected. `refuse` is for a line that reads but
  // cannot be carried out.
  auto refuse = [&](const std::string& why) {
    mErr << "line " << lineNumber << ": " << why << ": " << line << "\n";
    return kExitBadScript;
  };
  // Reads the usage through kind, so it may only be called after the null check below.
  auto bad = [&](const std::string& why) {
    return refuse(why + " (expected " + kind->usage + ", e.g. " + kind->example + ")");
  };
  if (kind == nullptr) {
    // The kinds the first word could have begun, else every kind.
    std::string expected;
    // For "start fight" the first word fits two entries, so the message offers the forms of both
    // start race and start arena.
    for (const ScriptLine& known : kScriptLines) {
      if (SplitWords(known.words)[0] == words[0]) expected += std::string(" or ") + known.usage;
    }
    // Drops the four characters of the leading " or "; the list of all commands below drops its
    // leading comma and space in the same way.
    if (!expected.empty()) return refuse("expected " + expected.substr(4));
    for (const ScriptLine& known : kScriptLines) expected += std::string(", ") + known.words;
    return refuse("unknown command; a line starts with one of " + expected.substr(2));
  }
  // Lines that would drive the ended game are passed over without an error and without checking
  // their arguments. An unknown command has already been refused above.
  if (mGameQuit && kind->kind != LineKind::Dump && kind->kind != LineKind::Expect &&
      kind->kind != LineKind::Quit) {
    return -1;  // the game has ended; only its last state can be looked at
  }

  switch (kind->kind) {
    case LineKind::Wait: {
      int64_t count = 0;
      if (words.size() != 2 || !ParseInt(words[1], count) || count < 0 || count > INT32_MAX) {
        return bad("wait needs one count of updates");
      }
      (void)Wait(static_cast<int32_t>(count));
      return -1;
    }
    case LineKind::Key: {
      if (words.size() < 3) return bad("key needs a name and down, up or tap");
      const std::string& action = words.back();
      // The name is everything between the first and last word, since key names can have spaces:
      // "key UP ARROW down" looks up "UP ARROW".
      const int32_t code = KeyCodeOfName(JoinWords(words, 1, words.size() - 1));
      if (code < 0) return bad("no key of that name");
      if (action == "down") {
        Key(code, true);
      } else if (action == "up") {
        Key(code, false);
      } else if (action == "tap") {
        Key(code, true);
        (void)Wait(1);
        // Nothing runs after the release, so the game gets to handle it when a later line runs it
        // on.
        Key(code, false);
      } else {
        return bad("key action must be down, up or tap");
      }
      return -1;
    }
    case LineKind::Joy: {
      int64_t index = 0, x = 0, y = 0, buttons = 0;
      if (words.size() != 5 || !ParseInt(words[1], index) || !ParseInt(words[2], x) ||
          !ParseInt(words[3], y) || !ParseInt(words[4], buttons)) {
        return bad("joy needs a joystick number, X, Y and a button mask");
      }
      // Checked here because Joystick indexes the controllers directly. It is refused without the
      // usage text, as the line itself is well formed.
      if (index < 0 || index >= static_cast<int64_t>(Input().mControllers.size())) {
        return refuse("no such joystick (attach them with --joysticks)");
      }
      if (std::llabs(x) > kStickMost || std::llabs(y) > kStickMost) {
        return bad("the stick runs from -1000 to 1000");
      }
      if (buttons < 0 || buttons > UINT32_MAX) return bad("the button mask is 32 bits");
      Joystick(static_cast<int32_t>(index), static_cast<int32_t>(x), static_cast<int32_t>(y),
               static_cast<uint32_t>(buttons));
      return -1;
    }
    case LineKind::StartArena: {
      int64_t arena = 0;
      // Eight words are "start arena", the number, "players" and four choices; the choices
      // therefore begin at word 4.
      if (words.size() != 8 || !ParseInt(words[2], arena) || arena < 1 ||
          arena > GameSession::kRaceCount || words[3] != "players") {
        return bad("start arena needs an arena number from 1 to 12, then players and four choices");
      }
      int32_t choices[kPlayerCount] = {};
      for (int32_t i = 0; i < kPlayerCount; ++i) {
        const std::string& word = words[4 + static_cast<size_t>(i)];
        int64_t slot = 0;
        if (word == "computer") {
          choices[i] = kChoiceComputer;
        } else if (word == "off") {
          choices[i] = kChoiceOff;
        } else if (ParseInt(word, slot) && slot >= 0 && slot < kControllerSlotCount) {
          choices[i] = static_cast<int32_t>(slot);
        } else {
          return bad("a player plays with a controller slot 0 to 3, computer or off");
        }
      }
      std::string error;
      // StartArena checks the mix of players and the game's state, which the form of the line
      // cannot show.
      if (!StartArena(static_cast<int32_t>(arena), choices, error)) return refuse(error);
      return -1;
    }
    case LineKind::StartRace: {
      int64_t race = 0;
      // NORMAL unless the line says otherwise.
      int64_t difficulty = 1;
      bool practice = false;
      bool difficultyGiven = false;
      if (words.size() < 3 || !ParseInt(words[2], race) || race < 1 ||
          race > GameSession::kRaceCount) {
        return bad("start race needs a race number from 1 to 12");
      }
      // The two extras may come in either order. A "difficulty" at the end of the line or with a
      // bad number falls through to the error.
      for (size_t i = 3; i < words.size(); ++i) {
        if (words[i] == "practice") {
          practice = true;
        } else if (words[i] == "difficulty" && i + 1 < words.size() &&
                   ParseInt(words[i + 1], difficulty) && difficulty >= 0 && difficulty <= 2) {
          difficultyGiven = true;
          // Steps over the number just used, which would otherwise be read as an extra of its own.
          ++i;
        } else {
          return bad("after the race number: difficulty 0, 1 or 2, or practice");
        }
      }
      // A flag is needed because the value cannot tell: "difficulty 1" looks the same as the
      // default, yet is refused with practice too.
      if (practice && difficultyGiven) return bad("practice always runs at NORMAL");
      std::string error;
      if (!StartRace(static_cast<int32_t>(race), static_cast<int32_t>(difficulty), practice,
                     error)) {
        return refuse(error);
      }
      return -1;
    }
    case LineKind::Mouse:
    case LineKind::Click: {
      const bool click = kind->kind == LineKind::Click;
      int64_t x = 0, y = 0;
      const size_t most = click ? 4 : 3;
      // Positions beyond the logical screen are allowed, up to 100000 either way, so a script can
      // take the mouse off the window.
      if (words.size() < 3 || words.size() > most || !ParseInt(words[1], x) ||
          !ParseInt(words[2], y) || std::llabs(x) > 100000 || std::llabs(y) > 100000) {
        return bad(words[0] + " needs a logical X and Y");
      }
      if (!click) {
        MoveMouse(static_cast<int32_t>(x), static_cast<int32_t>(y));
        return -1;
      }
      int32_t button = plat::kMouseLeft;
      if (words.size() == 4) {
        if (words[3] == "left") button = plat::kMouseLeft;
        else if (words[3] == "right") button = plat::kMouseRight;
        else if (words[3] == "middle") button = plat::kMouseMiddle;
        else return bad("the button must be left, right or middle");
      }
      Click(static_cast<int32_t>(x), static_cast<int32_t>(y), button);
      return -1;
    }
    case LineKind::Screenshot:
      if (words.size() != 2) return bad("screenshot needs one file name");
      // A missing picture is reported but does not stop the script or change its exit code.
      if (!Screenshot(words[1])) mErr << "line " << lineNumber << ": no screenshot written\n";
      return -1;
    case LineKind::Dump:
      if (words.size() != 1) return bad("dump takes nothing");
      // endl also flushes, so a program reading the output gets this dump before the script goes
      // on.
      mOut << DumpJson() << std::endl;
      return -1;
    case LineKind::Expect: {
      if (words.size() < 2) return bad("expect needs an object name");
      const std::string name = JoinWords(words, 1, words.size());
      if (HasGadgetNamed(name)) return -1;
      mErr << "line " << lineNumber << ": no listed gadget is named \"" << name << "\"\n";
      // Has its own exit code, so a caller can tell a failed check from a script that could not be
      // read.
      return kExitExpectFailed;
    }
    case LineKind::Quit:
      if (words.size() != 1) return bad("quit takes nothing");
      return kExitOk;
  }
  return -1;
}

// ---------------------------------------------------------------------------
// Operations

bool Harness::Wait(int32_t updates) {
  // The sum is made in 64 bits, as a long run plus a large wait could pass the 32-bit limit. A
  // wait of 0 is met at once and runs no pass.
  const int64_t target = static_cast<int64_t>(mGame->mUpdateCount) + updates;
  while (!mGameQuit && mGame->mUpdateCount < target) {
    // Updates are counted, not passes, so the loop holds whether a pass runs none, one or several.
    // A false return means that the game has ended and stops this and later waits.
    if (!mGame->RunPass()) mGameQuit = true;
  }
  return !mGameQuit;
}

void Harness::Key(int32_t code, bool down) {
  // As the window and input layers do: Alt, and every key pressed while Alt
  // is held, are system keys, which never enter the key state.
  const int32_t vk = VirtualKeyOfCode(code);
  // Worked out before mAltsHeld changes, and with Alt itself included, so both the press and the
  // release of Alt are system keys.
  const bool system = vk == kVkAlt || mAltsHeld != 0;
  if (code == kKeyLeftAlt || code == kKeyRightAlt) {
    // One bit for each Alt key, so letting go of one while the other is down still leaves Alt
    // held.
    const uint8_t bit = code == kKeyLeftAlt ? 1 : 2;
    mAltsHeld = static_cast<uint8_t>(down ? (mAltsHeld | bit) : (mAltsHeld & ~bit));
  }
  // System presses are kept out of the key state, but releases go through regardless. A key
  // pressed before Alt and let go while Alt is down would otherwise stay pressed.
  if (!down || !system) Input().SetKey(code, down);
  if (vk == 0) return;
  using plat::MessageKind;
  const MessageKind kind = system ? (down ? MessageKind::SysKeyDown : MessageKind::SysKeyUp)
                                  : (down ? MessageKind::KeyDown : MessageKind::KeyUp);
  Windows().Post(plat::ScriptedWindowSystem::Key(kind, vk));
  // As the window layer does: control keys give their code as a character
  // too, and letters, digits and the space bar give the character typed
  // (unshifted).
  if (!down || kind != MessageKind::KeyDown) return;
  int32_t character = 0;
  // For these keys the message code and the character code are the same number. Letters are moved
  // to lower case (81, Q, becomes 113, q), and other keys, punctuation included, post no
  // character.
  if (vk == 8 || vk == 9 || vk == 13 || vk == 27 || vk == ' ' || (vk >= '0' && vk <= '9')) {
    character = vk;
  } else if (vk >= 'A' && vk <= 'Z') {
    character = vk - 'A' + 'a';
  }
  if (character != 0) Windows().Post(plat::ScriptedWindowSystem::Key(MessageKind::Char, character));
}

// Sets the state and runs nothing; the values hold until another call replaces them.
void Harness::Joystick(int32_t index, int32_t x, int32_t y, uint32_t buttons) {
  plat::JoystickState& state = Input().ControllerAt(index).mState;
  state.x = x;
  state.y = y;
  // Bit b drives button b, with 0x80 for pressed and 0 for released: a mask of 5 presses buttons 0
  // and 2 and releases the rest.
  for (int b = 0; b < 32; ++b) state.buttons[b] = (buttons >> b & 1u) != 0 ? 0x80 : 0;
}

// Finds a window column that the game maps back to the logical one. The scaled value is rounded
// down and may fall just short, so it is stepped up: at a scale of 1.28, 401 starts at 513, and if
// that maps back to 400 the answer is 514. This relies on LogicalX growing with its argument.
int32_t Harness::WindowX(int32_t logicalX) const {
  int32_t x = static_cast<int32_t>(std::floor(static_cast<float>(logicalX) * mGame->mScaleX));
  while (mGame->LogicalX(x) < logicalX) ++x;
  return x;
}

// The same search with the vertical scale, which differs from the horizontal one when the window
// is not 4 by 3.
int32_t Harness::WindowY(int32_t logicalY) const {
  int32_t y = static_cast<int32_t>(std::floor(static_cast<float>(logicalY) * mGame->mScaleY));
  while (mGame->LogicalY(y) < logicalY) ++y;
  return y;
}

void Harness::MoveMouse(int32_t x, int32_t y) {
  mMouseX = x;
  mMouseY = y;
  const int32_t wx = WindowX(x);
  const int32_t wy = WindowY(y);
  // The position is given both to the input layer and as a window message, in the same window
  // coordinates, so code that reads either sees one place.
  Input().MoveCursor(wx, wy);
  Windows().Post(plat::ScriptedWindowSystem::Mouse(plat::MessageKind::MouseMove, wx, wy));
}

// The move comes first so that the pointer is already there when the button goes down. One update
// runs between press and release to let the game see the button held; the release is left for the
// next pass.
void Harness::Click(int32_t x, int32_t y, int32_t button) {
  MoveMouse(x, y);
  const int32_t wx = WindowX(x);
  const int32_t wy = WindowY(y);
  Windows().Post(plat::ScriptedWindowSystem::Mouse(plat::MessageKind::ButtonDown, wx, wy, button));
  (void)Wait(1);
  Windows().Post(plat::ScriptedWindowSystem::Mouse(plat::MessageKind::ButtonUp, wx, wy, button));
}

bool Harness::Screenshot(const std::string& file) {
  HarnessGame& game = *mGame;
  // Emptied first so that an older picture cannot be saved as the new one when no frame arrives.
  game.mCapture.clear();
  game.mCapturePending = true;
  const int64_t framesBefore = game.mFramesDrawn;
  // Measured on the platform's virtual clock. The passes that bring the frame also move the game
  // on, so a screenshot can change the state a later dump shows.
  const uint32_t deadline = Clock().Ticks() + kScreenshotWaitMs;
  while (!mGameQuit && game.mFramesDrawn == framesBefore &&
         plat::TickDiff(deadline, Clock().Ticks()) > 0) {
    if (!game.RunPass()) mGameQuit = true;
  }
  // The request is withdrawn even after a timeout, so it does not linger into later passes.
  game.mCapturePending = false;
  // Refuses an empty or partly filled picture, since WritePng trusts the size it is told. The
  // recording device yields no pixels and so ends here.
  if (game.mCapture.empty() ||
      game.mCapture.size() != static_cast<size_t>(game.mCaptureWidth) * game.mCaptureHeight) {
    return false;
  }
  // A relative name is the caller's, not the data folder's.
  const std::string path =
      file.empty() || file[0] == '/' || mCallerFolder.empty() ? file : mCallerFolder + "/" + file;
  return WritePng(path, game.mCapture, game.mCaptureWidth, game.mCaptureHeight);
}

// Builds one JSON object by hand on a single line, without a line break at its end. The helpers
// that write members start with a comma, so they must follow the first members written here.
// Nothing in the game is changed.
std::string Harness::DumpJson() const {
  const HarnessGame& game = *mGame;
  std::string json = "{\"updates\":" + std::to_string(game.mUpdateCount) +
                     ",\"frames\":" + std::to_string(game.mFramesDrawn) + ",\"gadgets\":[";
  const PointerList& gadgets = game.mGadgets->mGadgets;
  for (int32_t i = 0; i < gadgets.Count(); ++i) {
    if (i > 0) json += ',';
    AppendGadgetName(json, static_cast<const Gadget*>(gadgets.At(i)));
  }
  json += "],\"modal\":";
  AppendGadgetName(json, game.mGadgets->mModalGadget);
  json += ",\"focus\":";
  AppendGadgetName(json, game.mGadgets->mFocusGadget);
  // The focused menu's rows (their ids, spacers left out) and its selection.
  const auto* menu = dynamic_cast<const SimpleMenu*>(game.mGadgets->mFocusGadget);
  json += ",\"menuRows\":";
  // An empty list means a focused menu without text rows; null means that the focus is not on a
  // menu.
  if (menu != nullptr) {
    json += '[';
    bool first = true;
    for (int32_t i = 0; i < menu->ItemCount(); ++i) {
      const MenuItem* item = menu->ItemAt(i);
      if (!item->HasText()) continue;
      if (!first) json += ',';
      first = false;
      AppendJsonString(json, item->Id());
    }
    json += ']';
  } else {
    json += "null";
  }
  json += ",\"selected\":";
  // A menu can have no selection, and a selected item no id; both come out as null.
  if (menu != nullptr && menu->mSelected != nullptr && menu->mSelected->Id() != nullptr) {
    AppendJsonString(json, menu->mSelected->Id());
  } else {
    json += "null";
  }
  json += ",\"initStep\":";
  AppendJsonString(json, game.mInitStep);
  json += ",\"currentObject\":";
  AppendJsonString(json, game.mCurrentObject);
  json += ",\"currentOperation\":";
  AppendJsonString(json, game.mCurrentOperation);
  json += ",\"loaderProgress\":";
  if (game.mLoadingScreen != nullptr) {
    char progress[32];
    std::snprintf(progress, sizeof(progress), "%.6g",
                  static_cast<double>(static_cast<const LoaderGadget*>(game.mLoadingScreen)->mProgress));
    json += progress;
  } else {
    json += "null";
  }
  json += ",\"loadComplete\":";
  json += game.LoadingComplete() ? "true" : "false";
  json += ",\"messageBoxes\":[";
  // Read without being cleared, so a box already reported appears again in the next dump.
  const std::vector<plat::MessageBoxRecord>& boxes = plat::RecordedMessageBoxes();
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (i > 0) json += ',';
    json += "{\"caption\":";
    AppendJsonString(json, boxes[i].caption.c_str());
    json += ",\"text\":";
    AppendJsonString(json, boxes[i].text.c_str());
    json += '}';
  }
  json += ']';
  // Without a session its keys and the board's are missing, not null; progress and ghost are
  // written in either case.
  if (const GameSession* session = game.mSession) {
    AppendSession(json, game, *session);
    if (session->mBoard != nullptr) AppendBoard(json, *session->mBoard);
  }
  AppendProgress(json, game);
  AppendGhost(json, game);
  json += '}';
  return json;
}

// Returns false with the reason in error when loading is not over or no board results. Practice
// and tournament take different ways in but share the last check.
bool Harness::StartRace(int32_t race, int32_t difficulty, bool practice, std::string& error) {
  HarnessGame& game = *mGame;
  if (!game.LoadingComplete()) {
    error = "the game has not finished loading (wait, then confirm the loading screen)";
    return false;
  }
  game.mParty = false;
  if (practice) {
    // Practice counts races from 0, so race 1 is passed as 0.
    game.StartPractice(race - 1);
  } else {
    // The difficulty menu's start, then PLAY! on the standings it opens,
    // with the race number moved on to the race before this one.
    game.mMirror = false;
    // Set before StartTournament, so the tournament begins with the asked difficulty and
    // unmirrored.
    game.mDifficulty = difficulty;
    game.StartTournament();
    const PointerList& gadgets = game.mGadgets->mGadgets;
    for (int32_t i = 0; i < gadgets.Count(); ++i) {
      // The standings are found by class, not by name. They are removed here because no click will
      // close them, and Advance below takes over what PLAY! would do.
      if (auto* standings = dynamic_cast<TourneyMenu*>(static_cast<Gadget*>(gadgets.At(i)))) {
        standings->Kill();
      }
    }
    if (game.mSession == nullptr) {
      error = "no tournament began";
      return false;
    }
    // Advance moves on by one: for race 5 the number is set to 4 and becomes 5.
    game.mSession->mRaceNumber = race - 1;
    game.mSession->Advance(false);
  }
  // Starting the game's own way reports no result here, so success is judged by whether a session
  // with a board now exists.
  if (game.mSession == nullptr || game.mSession->mBoard == nullptr) {
    error = "no board was built";
    return false;
  }
  return true;
}

// choices has one entry per player: a controller slot from 0 to 3, kChoiceComputer or kChoiceOff.
// The checks run before the game is touched, so a refused call leaves it as it was.
bool Harness::StartArena(int32_t arena, const int32_t choices[kPlayerCount], std::string& error) {
  HarnessGame& game = *mGame;
  if (!game.LoadingComplete()) {
    error = "the game has not finished loading (wait, then confirm the loading screen)";
    return false;
  }
  if (choices[0] == kChoiceOff) {
    error = "player 1 always takes part";
    return false;
  }
  if (choices[1] == kChoiceOff && choices[2] == kChoiceOff && choices[3] == kChoiceOff) {
    error = "a fight needs at least two players";
    return false;
  }
  // As the arena list starts a fight: the list goes.
  const PointerList& gadgets = game.mGadgets->mGadgets;
  for (int32_t i = 0; i < gadgets.Count(); ++i) {
    if (auto* list = dynamic_cast<ArenaMenu*>(static_cast<Gadget*>(gadgets.At(i)))) list->Kill();
  }
  // Stored before PrepareParty and StartRumble run, so both find the new choices.
  for (int32_t i = 0; i < kPlayerCount; ++i) game.mControllerChoice[i] = choices[i];
  PartyGamesMenu::PrepareParty(game);
  game.mArena = true;
  // The arena number goes in as the script gives it, from 1, unlike the race number for practice.
  game.StartRumble(arena);
  if (game.mSession == nullptr || game.mSession->mBoard == nullptr) {
    error = "no arena was built";
    return false;
  }
  return true;
}

// Looks for an exact match, case included, in the manager's own list.
bool Harness::HasGadgetNamed(const std::string& name) const {
  const PointerList& gadgets = mGame->mGadgets->mGadgets;
  for (int32_t i = 0; i < gadgets.Count(); ++i) {
    const Gadget* gadget = static_cast<const Gadget*>(gadgets.At(i));
    // Gadgets may have no name, and comparing a string with a null pointer is undefined, so the
    // null test comes first.
    if (gadget->mName != nullptr && name == gadget->mName) return true;
  }
  return false;
}

}  // namespace harness
