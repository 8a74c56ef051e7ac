/*
 * Keeps a countdown for each ball in a caller's list: a touch restarts it and ageing lowers it, so
 * a ball drops out once touches stop.
 */
#include "game/core/BallContactRecord.h"

namespace {

BallContactRecord* RecordAt(PointerList& records, int index) {
  return static_cast<BallContactRecord*>(records.At(index));
}

}  // namespace

void TouchContactRecord(PointerList& records, Ball* ball) {
  for (int i = 0; i < records.Count(); ++i) {
    BallContactRecord* record = RecordAt(records, i);
    if (record->mBall == ball) {
      record->mCount = BallContactRecord::kFreshCount;
      return;
    }
  }
  auto* record = new BallContactRecord;
  record->mBall = ball;
  record->mCount = BallContactRecord::kFreshCount;
  records.Add(record);
}

void AgeContactRecords(PointerList& records) {
  // Runs from the end so that removing the current record leaves the indexes still to visit valid.
  for (int i = records.Count() - 1; i >= 0; --i) {
    BallContactRecord* record = RecordAt(records, i);
    // A record touched once at 10 survives nine ageings and is deleted by the tenth.
    if (--record->mCount <= 0) {
      records.Remove(record);
      delete record;
    }
  }
}

void ForgetContactRecords(PointerList& records, const Ball* ball) {
  for (int i = records.Count() - 1; i >= 0; --i) {
    BallContactRecord* record = RecordAt(records, i);
    if (record->mBall == ball) {
      records.Remove(record);
      delete record;
    }
  }
}

void DeleteContactRecords(PointerList& records) {
  while (records.Count() > 0) {
    BallContactRecord* record = RecordAt(records, records.Count() - 1);
    // Unlinked before the delete, so the list never holds a dangling pointer.
    records.Remove(record);
    delete record;
  }
}
