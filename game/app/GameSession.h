#pragma once
// GameSession: the game in progress (a tournament, a practice race, a time
// trial, a party race or an arena fight). It knows which race or arena
// comes next, holds the board in play, the tournament's carried time bonus
// and the per-race snapshots of player 1's time pool and score that the
// standings screen rolls back to, and it saves and restores a tournament in
// "DATA\TOURNAMENT.SAV". GameApp creates it through its start operations and
// deletes it when the game ends.
//
// The saved tournament is one packed little-endian record of 151 bytes, no
// header; offsets in bytes:
//     0  int32    race number           68  int32[15] score snapshots
//     4  float32  carried bonus        128  int32    standings scroll
//     8  int32[15] pool snapshots      132  uint8    disqualified (0 or 1)
//   133  uint8    lost (0 or 1)        134  uint8    mirrored (0 or 1)
//   135  int32    difficulty           139  int32    player 1's time pool
//   143  float32  player 1's score     147  int32    player 1's broken balls
// Only player 1 is saved: a continued tournament has one player. Values read
// back are checked before they are used as a time, an index or a number:
// the race number (0..11), the difficulty (0..2), the marks (0 or 1), a
// finite carried bonus of 0..100000 units, a scroll within -100000..100000,
// time pools and their snapshots within -100000000..100000000, broken
// balls of 0..100000000 and a finite score within -2000000000..2000000000;
// a file with anything else is no saved tournament.

#include <cstddef>
#include <cstdint>

class Board;
class GameApp;

class GameSession {
 public:
  static constexpr int32_t kRaceCount = 12;     // races (and arenas) 1..12
  static constexpr int32_t kSnapshotCount = 15; // snapshots kept, race numbers 1..15
  static constexpr size_t kSaveSize = 151;      // bytes of the saved tournament
  static constexpr const char* kSaveFile = "DATA\\TOURNAMENT.SAV";

  // A new session: race number 0, no board, the party flag stored, every
  // snapshot, bonus and mark cleared; player slots' score, time pool and
  // time to add reset to 0.
  GameSession(GameApp* app, bool party);
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;
  // Kills the board in play, if any (the gadget manager deletes it).
  virtual ~GameSession();

  // The next step of the game. The board in play is killed; in an arena
  // fight the arena is built. With toStandings the standings screen opens
  // (after the snapshot of the race just run); otherwise the race number
  // steps on, the next race's board is built, loaded and added, and the
  // tournament's time rules are applied: each race adds a step of carried
  // bonus (1000 at PIPSQUEAK, 500 at NORMAL, none at FRENZIED; race 2 starts
  // the count again) to the par and weasel times and to its time T; races 1
  // and 2 start the time pool at T, later races pour T in.
  void Advance(bool toStandings);
  // Builds the arena of the race number (1..12), loads it and adds it; any
  // other number builds nothing.
  void StartArena();
  // Reads the saved tournament (Load) and opens its standings; a file that
  // is no saved tournament leaves the new session as it is, whose standings
  // open all the same.
  void Continue(const char* fileName);
  // After a lost race's high-score screens: the tournament is marked lost,
  // the race number goes back by one and the standings open.
  void Resume();

  // Writes the saved tournament: the session's fields, the app's mirror flag
  // and difficulty, player 1's time pool, score and broken balls. The file
  // is written whole under a temporary name and renamed, so an interrupted
  // save never leaves a short file. False when it could not be written.
  [[nodiscard]] bool Save(const char* fileName) const;
  // Reads the saved tournament into the session, the app and player 1.
  // Only a file of exactly 151 bytes whose race number (0..11), difficulty
  // (0..2) and marks (0 or 1) are in range is a saved tournament; anything
  // else changes nothing and gives false.
  [[nodiscard]] bool Load(const char* fileName);
  // Whether the file holds a saved tournament that Load would accept.
  static bool HasSavedTournament(const char* fileName);
  // Removes the saved tournament, if any. One that is there and cannot be
  // removed is logged with the reason; the game goes on either way.
  static void RemoveSave(const char* fileName);

  // The race number's snapshot (slot n - 1) of player 1's time pool and
  // truncated score; race number 0 keeps no entry, and race numbers past
  // the arrays keep none either.
  void TakeSnapshot(int32_t raceNumber);

  GameApp* mApp;                               // the application; not owned
  int32_t mRaceNumber = 0;                     // current or last race (arena) 1..12; 0 before race 1
  Board* mBoard = nullptr;                     // the board in play; owned by the gadget manager
  bool mPractice = false;                      // a practice race
  bool mSingleRace = false;                    // a time trial, party race or arena fight
  bool mParty;                                 // copied from GameApp::mParty
  float mCarriedBonus = 0.0f;                  // time bonus added to par and weasel times, game time units
  int32_t mPoolSnapshots[kSnapshotCount] = {}; // player 1's time pool, slot k = race number k + 1
  int32_t mScoreSnapshots[kSnapshotCount] = {};// player 1's score, truncated, same slots
  int32_t mScroll = 0;                         // the standings screen's list scroll
  bool mDisqualified = false;                  // rolled back: no high-score entry at the end
  bool mLost = false;                          // time ran out
  bool mFinished = false;                      // all twelve races done (not saved)
};
