/*
 * Runs a game from race to race and keeps a tournament on disk between sittings. Advance is the
 * hub: it kills the old board, then starts an arena, opens the standings, or builds the next race
 * and sets its times. The race number ties the steps together, choosing the board, the snapshot
 * slot and the time rule. Save and Load share one table of byte offsets, and IsValidRecord guards
 * both Load and HasSavedTournament, so the menu offers only what Load would accept.
 */
#include "game/app/GameSession.h"

#include "engine/gui/GadgetManager.h"
#include "engine/report/DebugLog.h"
#include "engine/util/FileReport.h"
#include "game/app/GameApp.h"
#include "game/app/GameTypes.h"
#include "game/app/PlayerSlot.h"
#include "game/app/TourneyMenu.h"
#include "game/boards/BeginnerArenaBoard.h"
#include "game/boards/BeginnerRaceBoard.h"
#include "game/boards/DizzyArenaBoard.h"
#include "game/boards/DizzyRaceBoard.h"
#include "game/boards/ExpertArenaBoard.h"
#include "game/boards/ExpertRaceBoard.h"
#include "game/boards/IntermediateArenaBoard.h"
#include "game/boards/IntermediateRaceBoard.h"
#include "game/boards/MasterArenaBoard.h"
#include "game/boards/MasterRaceBoard.h"
#include "game/boards/OddArenaBoard.h"
#include "game/boards/OddRaceBoard.h"
#include "game/boards/SkyArenaBoard.h"
#include "game/boards/SkyRaceBoard.h"
#include "game/boards/ToobArenaBoard.h"
#include "game/boards/ToobRaceBoard.h"
#include "game/boards/TowerArenaBoard.h"
#include "game/boards/TowerRaceBoard.h"
#include "game/boards/UpArenaBoard.h"
#include "game/boards/UpRaceBoard.h"
#include "game/boards/WarmUpArenaBoard.h"
#include "game/boards/WarmUpRaceBoard.h"
#include "game/boards/WobblyArenaBoard.h"
#include "game/boards/WobblyRaceBoard.h"
#include "game/core/Board.h"
#include "platform/base/LittleEndian.h"
#include "platform/files/Files.h"

#include <cmath>
#include <memory>
#include <cstring>
#include <vector>

namespace {

// Offsets of the saved tournament's fields, bytes.
constexpr size_t kOffRace = 0;
constexpr size_t kOffBonus = 4;
constexpr size_t kOffPools = 8;
// Fifteen 4-byte pool snapshots come first: 8 + 15 * 4 = 68. The scores take as much again, which
// puts the scroll at 128.
constexpr size_t kOffScores = 68;
constexpr size_t kOffScroll = 128;
constexpr size_t kOffDisqualified = 132;
constexpr size_t kOffLost = 133;
constexpr size_t kOffMirror = 134;
// The three one-byte marks before it leave this and the later fields off 4-byte alignment, so they
// go through the le:: helpers rather than a struct laid over the bytes. The last field ends at 147
// + 4 = 151, which is kSaveSize.
constexpr size_t kOffDifficulty = 135;
constexpr size_t kOffPool = 139;
constexpr size_t kOffScore = 143;
constexpr size_t kOffBroken = 147;

// The last race number a saved tournament can stand at: the standings
// screen indexes its twelve race tables by it, and PLAY builds race n + 1.
constexpr int32_t kMaxSavedRace = GameSession::kRaceCount - 1;

// Truncates toward zero into int32, held to the int32 range (NaN gives 0).
int32_t TruncToInt(float value) {
  // NaN is the one value that differs from itself. It must be caught first, since it would fail
  // both range tests below and reach the cast.
  if (!(value == value)) return 0;
  // This is the largest float below 2^31. Converting a float outside the int32 range is undefined
  // in C++, so both ends are clamped before the cast.
  if (value >= 2147483520.0f) return INT32_MAX;
  if (value <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// Limits of the values a saved tournament may hold; they keep every use of
// them (times added up, a list scrolled by pixels, a score shown as an
// integer) inside int32.
constexpr float kMaxCarriedBonus = 100000.0f;
constexpr int32_t kMaxScroll = 100000;
constexpr int32_t kMaxCount = 100000000;  // time pools, snapshots, broken balls
// Below INT32_MAX (2147483647), so an accepted score converts to an integer without clamping.
constexpr float kMaxScore = 2000000000.0f;

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// Whether the bytes are a saved tournament the game can continue.
bool IsValidRecord(const std::vector<uint8_t>& bytes) {
  // Must stay the first test: the reads below index fixed offsets and rely on all 151 bytes being
  // there.
  if (bytes.size() != GameSession::kSaveSize) return false;
  const float bonus = le::ReadF32(&bytes[kOffBonus]);
  // The isfinite test is needed because NaN compares false with both limits and would otherwise
  // pass.
  if (!std::isfinite(bonus) || bonus < 0.0f || bonus > kMaxCarriedBonus) return false;
  if (!InRange(le::ReadI32(&bytes[kOffScroll]), -kMaxScroll, kMaxScroll)) return false;
  // Score snapshots come back as a float score, which holds any int32.
  for (int32_t i = 0; i < GameSession::kSnapshotCount; ++i) {
    if (!InRange(le::ReadI32(&bytes[kOffPools + 4 * i]), -kMaxCount, kMaxCount)) return false;
  }
  if (!InRange(le::ReadI32(&bytes[kOffPool]), -kMaxCount, kMaxCount)) return false;
  if (!InRange(le::ReadI32(&bytes[kOffBroken]), 0, kMaxCount)) return false;
  const float score = le::ReadF32(&bytes[kOffScore]);
  if (!std::isfinite(score) || std::fabs(score) > kMaxScore) return false;
  const int32_t race = le::ReadI32(&bytes[kOffRace]);
  if (race < 0 || race > kMaxSavedRace) return false;
  const int32_t difficulty = le::ReadI32(&bytes[kOffDifficulty]);
  if (difficulty < static_cast<int32_t>(Difficulty::Pipsqueak) ||
      difficulty > static_cast<int32_t>(Difficulty::Frenzied)) {
    return false;
  }
  for (size_t flag : {kOffDisqualified, kOffLost, kOffMirror}) {
    // Only 0 and 1 get through, so Load can compare with 1 and lose nothing.
    if (bytes[flag] > 1) return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction

GameSession::GameSession(GameApp* app, bool party) : mApp(app), mParty(party) {
  // Every slot starts from zero, not just player 1's. Load runs on a session already built, so the
  // restored values overwrite these.
  for (PlayerSlot& slot : mApp->mPlayerSlots) {
    slot.mScore = 0.0f;
    slot.mTimePool = 0;
    slot.mTimeToAdd = 0;
  }
}

GameSession::~GameSession() {
  // Kill() only marks the end of the board here; the gadget manager owns it, so it is not deleted.
  if (mBoard != nullptr) mBoard->Kill();
  mBoard = nullptr;
}

// ---------------------------------------------------------------------------
// The game's steps

namespace {

// The board of race 1..12; none for any other number.
std::unique_ptr<Board> MakeRaceBoard(GameApp* app, int32_t race) {
  switch (race) {
    case 1: return std::make_unique<WarmUpRaceBoard>(app);
    case 2: return std::make_unique<BeginnerRaceBoard>(app);
    case 3: return std::make_unique<IntermediateRaceBoard>(app);
    case 4: return std::make_unique<DizzyRaceBoard>(app);
    case 5: return std::make_unique<TowerRaceBoard>(app);
    case 6: return std::make_unique<UpRaceBoard>(app);
    case 7: return std::make_unique<ExpertRaceBoard>(app);
    case 8: return std::make_unique<OddRaceBoard>(app);
    case 9: return std::make_unique<ToobRaceBoard>(app);
    case 10: return std::make_unique<WobblyRaceBoard>(app);
    case 11: return std::make_unique<SkyRaceBoard>(app);
    case 12: return std::make_unique<MasterRaceBoard>(app);
    default: return nullptr;
  }
}

// The arena 1..12; none for any other number.
std::unique_ptr<Board> MakeArenaBoard(GameApp* app, int32_t arena) {
  switch (arena) {
    case 1: return std::make_unique<WarmUpArenaBoard>(app);
    case 2: return std::make_unique<BeginnerArenaBoard>(app);
    case 3: return std::make_unique<IntermediateArenaBoard>(app);
    case 4: return std::make_unique<DizzyArenaBoard>(app);
    case 5: return std::make_unique<TowerArenaBoard>(app);
    case 6: return std::make_unique<UpArenaBoard>(app);
    case 7: return std::make_unique<ExpertArenaBoard>(app);
    case 8: return std::make_unique<OddArenaBoard>(app);
    case 9: return std::make_unique<ToobArenaBoard>(app);
    case 10: return std::make_unique<WobblyArenaBoard>(app);
    case 11: return std::make_unique<SkyArenaBoard>(app);
    case 12: return std::make_unique<MasterArenaBoard>(app);
    default: return nullptr;
  }
}

// The carried bonus of one race at the difficulty.
float BonusStep(int32_t difficulty) {
  // Frenzied, and any number outside the enum, falls to the default and earns no bonus.
  switch (static_cast<Difficulty>(difficulty)) {
    case Difficulty::Pipsqueak: return 1000.0f;
    case Difficulty::Normal: return 500.0f;
    default: return 0.0f;
  }
}

}  // namespace

void GameSession::Advance(bool toStandings) {
  if (mBoard != nullptr) mBoard->Kill();
  mBoard = nullptr;
  // Tested before toStandings, so an arena fight starts its arena whatever the caller asked for,
  // and the race number does not move.
  if (mApp->mArena) {
    StartArena();
    return;
  }
  if (toStandings) {
    // False at race number 0, when the standings open before any race has been run. TakeSnapshot
    // ignores that number too.
    const bool afterRace = mRaceNumber > 0;
    TakeSnapshot(mRaceNumber);
    mApp->mGadgets->AddGadget(new TourneyMenu(mApp, true, afterRace));
    return;
  }
  // After race 12 there is no next board, so the call ends with the old board gone and the race
  // number unchanged.
  if (mRaceNumber < 0 || mRaceNumber >= kRaceCount) return;
  const int32_t race = ++mRaceNumber;
  // Taken before the time rules below touch the pool, so the slot holds what player 1 brought into
  // the race. When the standings open for the same race number, the slot is overwritten with the
  // values at that point.
  TakeSnapshot(race);
  std::unique_ptr<Board> board = MakeRaceBoard(mApp, race);
  if (board == nullptr) return;
  board->LoadLevel();
  mBoard = board.get();
  mApp->mGadgets->AddGadget(board.release());
  for (PlayerSlot& slot : mApp->mPlayerSlots) {
    slot.mRacesFinished = race - 1;
    slot.mNemesis.Assign(mBoard->mTitle.Text());
  }

  int32_t time = mBoard->mTimeLimit;
  // Race 1's step is dropped here. At PIPSQUEAK the bonus is 1000 in race 1, 1000 again in race 2,
  // 2000 in race 3 and 11000 in race 12.
  if (race == 2) mCarriedBonus = 0.0f;
  if (!mSingleRace) {
    const float step = BonusStep(mApp->mDifficulty);
    mCarriedBonus += step;
    // The time gains one step only, while par and weasel time gain the whole carried sum. In race
    // 4 at NORMAL that is 500 for the time and 1500 for the other two.
    time += static_cast<int32_t>(step);
    mBoard->mWeaselTime = static_cast<int32_t>(std::trunc(static_cast<float>(mBoard->mWeaselTime) + mCarriedBonus));
    mBoard->mPar = static_cast<int32_t>(std::trunc(static_cast<float>(mBoard->mPar) + mCarriedBonus));
  }
  // A practice race still gets the bonus on its par and weasel times above, but it has no time
  // pool.
  const bool tournament = !mPractice && !mSingleRace;
  for (PlayerSlot& slot : mApp->mPlayerSlots) {
    if (!tournament) {
      slot.mTimePool = 0;
      slot.mTimeToAdd = 0;
    } else if (race <= 2) {
      // Assigned, not added: what is left from race 1 does not carry into race 2.
      slot.mTimePool = time;
      slot.mTimeToAdd = 0;
    } else {
      // The pool itself is left alone from race 3 on; the new time waits in mTimeToAdd to be added
      // to what the player has left.
      slot.mTimeToAdd = time;
    }
  }
}

void GameSession::StartArena() {
  // Uses the race number as it stands, without stepping it. It does not kill a board already in
  // play; Advance has done that before calling.
  std::unique_ptr<Board> board = MakeArenaBoard(mApp, mRaceNumber);
  if (board == nullptr) return;
  board->LoadLevel();
  mBoard = board.get();
  mApp->mGadgets->AddGadget(board.release());
}

void GameSession::Continue(const char* fileName) {
  (void)Load(fileName);
  // A failed Load has assigned nothing, because the record is checked before the first field is
  // copied.
  mApp->mGadgets->AddGadget(new TourneyMenu(mApp, true));
}

void GameSession::Resume() {
  mLost = true;
  // Advance steps the number up before building, so going back by one replays the lost race:
  // losing race 5 leaves 4, and the next Advance builds race 5. A loss in race 12 leaves 11, still
  // within the range a save may hold.
  if (mRaceNumber > 0) --mRaceNumber;
  mApp->mGadgets->AddGadget(new TourneyMenu(mApp, false));
}

void GameSession::TakeSnapshot(int32_t raceNumber) {
  if (raceNumber < 1 || raceNumber > kSnapshotCount) return;
  const PlayerSlot& player = mApp->mPlayerSlots[0];
  mPoolSnapshots[raceNumber - 1] = player.mTimePool;
  // The fraction is dropped toward zero, so 1234.9 is kept as 1234. Rolling back to a snapshot
  // therefore gives a whole score, unlike the float that Save writes.
  mScoreSnapshots[raceNumber - 1] = TruncToInt(std::trunc(player.mScore));
}

// ---------------------------------------------------------------------------
// The saved tournament

bool GameSession::Save(const char* fileName) const {
  uint8_t bytes[kSaveSize] = {};
  const PlayerSlot& player = mApp->mPlayerSlots[0];
  // Fields are written as they stand; the range limits are applied on reading, in IsValidRecord. A
  // new field needs an offset, a line here, one in Load and a check there.
  le::WriteI32(&bytes[kOffRace], mRaceNumber);
  le::WriteF32(&bytes[kOffBonus], mCarriedBonus);
  for (int32_t i = 0; i < kSnapshotCount; ++i) {
    le::WriteI32(&bytes[kOffPools + 4 * i], mPoolSnapshots[i]);
    le::WriteI32(&bytes[kOffScores + 4 * i], mScoreSnapshots[i]);
  }
  le::WriteI32(&bytes[kOffScroll], mScroll);
  bytes[kOffDisqualified] = mDisqualified ? 1 : 0;
  bytes[kOffLost] = mLost ? 1 : 0;
  bytes[kOffMirror] = mApp->mMirror ? 1 : 0;
  le::WriteI32(&bytes[kOffDifficulty], mApp->mDifficulty);
  le::WriteI32(&bytes[kOffPool], player.mTimePool);
  le::WriteF32(&bytes[kOffScore], player.mScore);
  le::WriteI32(&bytes[kOffBroken], player.mBrokenBalls);
  if (plat::WriteFileAtomic(fileName, bytes, sizeof(bytes))) return true;
  DebugPrint("Tournament not saved: %s", plat::LastFileError().c_str());
  return false;
}

void GameSession::RemoveSave(const char* fileName) {
  // A failed removal counts only if the file is still there, so having no save to remove is not
  // logged.
  if (!plat::RemoveFile(fileName) && plat::FileExists(fileName)) {
    DebugPrint("Tournament not removed: %s", plat::LastFileError().c_str());
  }
}

bool GameSession::Load(const char* fileName) {
  std::vector<uint8_t> bytes;
  if (!plat::ReadWholeFile(fileName, bytes)) {
    LogUnreadableFile("Tournament", fileName);
    return false;
  }
  // The whole record is checked before anything is assigned, so a bad file cannot leave the
  // session, the app and player 1 half restored.
  if (!IsValidRecord(bytes)) {
    DebugPrint("%s is no saved tournament (%zu bytes, or a field out of range); not continued",
               fileName, bytes.size());
    return false;
  }
  PlayerSlot& player = mApp->mPlayerSlots[0];
  mRaceNumber = le::ReadI32(&bytes[kOffRace]);
  mCarriedBonus = le::ReadF32(&bytes[kOffBonus]);
  for (int32_t i = 0; i < kSnapshotCount; ++i) {
    mPoolSnapshots[i] = le::ReadI32(&bytes[kOffPools + 4 * i]);
    mScoreSnapshots[i] = le::ReadI32(&bytes[kOffScores + 4 * i]);
  }
  mScroll = le::ReadI32(&bytes[kOffScroll]);
  mDisqualified = bytes[kOffDisqualified] == 1;
  mLost = bytes[kOffLost] == 1;
  mApp->mMirror = bytes[kOffMirror] == 1;
  // Mirror flag and difficulty belong to the app, not the session, so loading replaces whatever
  // was chosen in the menus.
  mApp->mDifficulty = le::ReadI32(&bytes[kOffDifficulty]);
  player.mTimePool = le::ReadI32(&bytes[kOffPool]);
  player.mScore = le::ReadF32(&bytes[kOffScore]);
  player.mBrokenBalls = le::ReadI32(&bytes[kOffBroken]);
  return true;
}

bool GameSession::HasSavedTournament(const char* fileName) {
  std::vector<uint8_t> bytes;
  // Unlike Load, this logs nothing and changes nothing, so a menu can ask before any session
  // exists. A missing file is simply a no.
  return plat::ReadWholeFile(fileName, bytes) && IsValidRecord(bytes);
}
