#pragma once
// BallContactRecord: a ball standing on a machine that carries or moves it,
// with a countdown from 10 refreshed by every contact report; the machine
// drops the record when the count runs out. Machines keep a list of them
// and, as BallHolders, drop the records of a ball the board deletes.

#include "engine/util/PointerList.h"

#include <cstdint>

class Ball;

struct BallContactRecord {
  static constexpr int32_t kFreshCount = 10;  // updates a contact keeps the ball on

  Ball* mBall = nullptr;  // the ball; not owned
  int32_t mCount = 0;     // updates left, 1..10
};

// The contact operation of the carrying machines: refreshes the ball's
// record to 10, or appends a new record {ball, 10}. `records` holds
// BallContactRecord objects owned by the list's keeper.
void TouchContactRecord(PointerList& records, Ball* ball);
// Ageing, once per machine update: every count falls by 1; records at 0
// are removed and deleted.
void AgeContactRecords(PointerList& records);
// Removes and deletes the records of the ball (the keeper's ForgetBall).
void ForgetContactRecords(PointerList& records, const Ball* ball);
// Deletes every record and empties the list.
void DeleteContactRecords(PointerList& records);
