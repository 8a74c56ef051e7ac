/*
 * Rolls a travelling sine wave through a floor by rewriting vertex heights in place. BuildGrid
 * must come first: it sorts pointers to drawn, shadow and collision vertices into rows, and each
 * due Update then moves those rows, reseats the touching balls, uploads the drawn copy and
 * advances the phase. The row lists point into mVertices and the meshes, so none of these may be
 * reallocated while the lists are in use. OnContact feeds the records that the reseating walks,
 * and ForgetBall removes a ball from them.
 */
#include "game/core/WavyFloor.h"

#include "engine/audio/SoundVoice.h"
#include "engine/graphics/Frustum.h"
#include "engine/graphics/Graphics.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshData.h"
#include "engine/mesh/MeshWorldShared.h"
#include "engine/mesh/SubsetMesh.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/report/DebugLog.h"
#include "engine/util/BoundingBox.h"
#include "engine/util/Matrix.h"
#include "game/app/GameApp.h"
#include "game/core/Ball.h"
#include "game/core/BallContactRecord.h"
#include "game/core/Board.h"
#include "game/core/MachineFrame.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kDegrees = kPi / 180.0f;
constexpr int32_t kRecomputeEvery = 3;   // updates
constexpr float kBandFirst = 5.0f;       // z of row 0's near edge, floor units
constexpr float kBandDepth = 10.0f;      // each row's band along z
constexpr float kHalfWidth = 2000.0f;    // x reach of the bands
constexpr float kSurfaceReach = 10.0f;   // the surface band: y within +-10
constexpr float kUndersideTop = -20.0f;  // the underside band: y -30..-20
constexpr float kUndersideBottom = -30.0f;
constexpr float kSeatFrom = 100.0f;      // the seat cast starts this far above the ball
constexpr float kWubbaVolume = 0.5f;

void Collect(const PointerList& found, std::vector<LitVertex*>& into) {
  for (int i = 0; i < found.Count(); ++i) into.push_back(static_cast<LitVertex*>(found.At(i)));
}

// Every node's box of a tree (drawn or collision) grows to the heights.
void GrowBoxes(MeshWorld& node, float top, float bottom) {
  // Children are visited before the null check, so a node without mData still passes the heights
  // down.
  for (int i = 0; i < node.ChildCount(); ++i) GrowBoxes(*node.Child(i), top, bottom);
  if (node.mData == nullptr) return;
  BoundingBox& box = node.mData->mBox;
  box.mMax.y = std::max(box.mMax.y, top);
  box.mMin.y = std::min(box.mMin.y, bottom);
  // The box has just changed, so a sphere computed from the old one must not count as current.
  node.mData->mSphereComputed = false;
}

}  // namespace

WavyFloor::WavyFloor(Board* board, float x, float y, float z, const char* worldName)
    : MeshWorld(board->mGameApp->mGraphics, worldName), mBoard(board), mPosition(x, y, z) {
  mCollision = new MeshCollision(*this);
  PlaceAt(Vec3(x, y, z));
  mBoard->AddBallHolder(this);
}

WavyFloor::~WavyFloor() {
  // Leaves the board's list before the records go, so no ForgetBall can reach a floor half torn
  // down.
  mBoard->RemoveBallHolder(this);
  DeleteContactRecords(mRecords);
}

void WavyFloor::BuildGrid(int32_t rows, float amplitude, float waves, float phaseStep) {
  if (rows > kMaxRows) {
    if (DebugLog* log = DebugLog::Current()) {
      log->Print("WavyFloor: %d rows asked, %d kept\n", rows, kMaxRows);
    }
    rows = kMaxRows;
  }
  // A negative count becomes 0, which leaves the loops over the rows empty and makes RowHeight
  // return 0.
  mRows = std::max(rows, 0);
  mAmplitude = amplitude;
  // The fraction is dropped: 2.7 waves become 2.
  mWaves = static_cast<int32_t>(waves);
  mPhaseStep = phaseStep;
  SubsetMesh* drawn = Level()->mOptimisedMesh.get();
  mVertices = drawn != nullptr ? drawn->Vertices() : std::vector<LitVertex>();

  // All 50 rows are cleared, not just those in use, because a second call may ask for fewer rows
  // and the old pointers into mVertices are stale by now.
  for (int32_t i = 0; i < kMaxRows; ++i) {
    mSurfaceRows[static_cast<size_t>(i)].clear();
    mUndersideRows[static_cast<size_t>(i)].clear();
  }
  for (int32_t i = 0; i < mRows; ++i) {
    // Bands are centred on z = -25 * i: row 0 spans -5..5, row 2 spans -55..-45. With 15 units
    // between bands no vertex falls into two rows, and one lying between them is never moved.
    // Sorting goes by the heights at rest, so it belongs before the first MoveRows; a surface
    // vertex already lifted above 10 would match no band.
    const float zTop = kBandFirst - kRowSpacing * static_cast<float>(i);
    const BoundingBox surface(Vec3(-kHalfWidth, -kSurfaceReach, zTop - kBandDepth),
                              Vec3(kHalfWidth, kSurfaceReach, zTop));
    const BoundingBox underside(Vec3(-kHalfWidth, kUndersideBottom, zTop - kBandDepth),
                                Vec3(kHalfWidth, kUndersideTop, zTop));
    const BoundingBox* boxes[2] = {&surface, &underside};
    std::vector<LitVertex*>* lists[2] = {&mSurfaceRows[static_cast<size_t>(i)],
                                         &mUndersideRows[static_cast<size_t>(i)]};
    for (int band = 0; band < 2; ++band) {
      const BoundingBox& box = *boxes[band];
      PointerList found;
      mCollision->TrianglesInBox(box, &found);
      TrianglesInBox(box, &found);
      // A vertex found twice does no harm, since MoveRows assigns heights rather than adding to
      // them.
      Collect(found, *lists[band]);
      for (LitVertex& v : mVertices) {
        if (v.x >= box.mMin.x && v.x <= box.mMax.x && v.y >= box.mMin.y && v.y <= box.mMax.y &&
            v.z >= box.mMin.z && v.z <= box.mMax.z) {
          lists[band]->push_back(&v);
        }
      }
    }
  }
  // The boxes must hold the wave's extremes, or a raised row could be missed by a test against
  // them. An amplitude of 20 gives a top of 20 and a bottom of -45, the underside's lowest point.
  GrowBoxes(*this, mAmplitude, -(mAmplitude + kUndersideDrop));
  GrowBoxes(*mCollision, mAmplitude, -(mAmplitude + kUndersideDrop));
}

void WavyFloor::OnContact(Ball* ball) {
  if (ball != nullptr) TouchContactRecord(mRecords, ball);
}

float WavyFloor::RowHeight(int32_t row) const {
  if (mRows <= 0) return 0.0f;
  // Real division: every row has its own place along the wave.
  const float t = static_cast<float>(row) / static_cast<float>(mRows);
  // The second sine fades the wave out toward the ends of the floor. With 40 rows, 2 waves,
  // amplitude 10 and phase 0, row 5 has t = 0.125 and rowPhase 90, so its height is 1 * 0.383 * 10
  // = 3.83.
  const float rowPhase = static_cast<float>(mWaves) * 360.0f * t + mPhase;
  return std::sin(rowPhase * kDegrees) * std::sin(kPi * t) * mAmplitude;
}

int32_t WavyFloor::SurfaceCount(int32_t row) const {
  // Rows past mRows but below 50 have empty lists and so also count 0.
  return row >= 0 && row < kMaxRows ? static_cast<int32_t>(mSurfaceRows[static_cast<size_t>(row)].size())
                                    : 0;
}

int32_t WavyFloor::UndersideCount(int32_t row) const {
  return row >= 0 && row < kMaxRows
             ? static_cast<int32_t>(mUndersideRows[static_cast<size_t>(row)].size())
             : 0;
}

bool WavyFloor::InView() {
  if (mGraphics == nullptr) return true;
  // Leaves the floor's matrix set in the renderer; the frustum is updated after it so that the
  // test follows the floor's pose.
  mGraphics->SetWorldMatrix(mMatrix);
  if (mGraphics->mFrustum != nullptr) mGraphics->mFrustum->Update();
  return IsVisible();
}

void WavyFloor::MoveRows() {
  for (int32_t i = 0; i < mRows; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(mRows);
    const float rowPhase = static_cast<float>(mWaves) * 360.0f * t + mPhase;
    const float y = RowHeight(i);
    // A quarter turn ahead of the height, this is the wave's slope: where the floor rises toward
    // -z, the upward normals lean toward +z.
    const float tilt = std::sin(kPi * t) * std::sin((rowPhase + 90.0f) * kDegrees);
    for (LitVertex* v : mSurfaceRows[static_cast<size_t>(i)]) {
      v->y = y;
      if (v->ny > 0.0f) v->nz = tilt;
    }
    for (LitVertex* v : mUndersideRows[static_cast<size_t>(i)]) v->y = y - kUndersideDrop;
  }
}

// A ball whose surface point lies farther than the wave's height from it
// (one in the air) is left alone.
void WavyFloor::SeatBalls() {
  // Records age once per recompute here, not once per Update.
  AgeContactRecords(mRecords);
  for (int i = 0; i < mRecords.Count(); ++i) {
    Ball* ball = static_cast<BallContactRecord*>(mRecords.At(i))->mBall;
    const Vec3 down = ball->mBody->mGravityDirection;
    // Starting 100 units against gravity puts the cast above the surface even when the wave has
    // risen past the ball's centre.
    const Vec3 from(ball->mPosition.x - down.x * kSeatFrom, ball->mPosition.y - down.y * kSeatFrom,
                    ball->mPosition.z - down.z * kSeatFrom);
    const Vec3 hit = mCollision->Cast(from, down, ball->mRadius);
    if (std::fabs(hit.y - ball->mPosition.y) < mAmplitude) ball->mPosition.y = hit.y + ball->mRadius;
  }
}

bool WavyFloor::Update() {
  const int32_t before = mFrameCounter++;
  // The counter starts at 20, so the first Update is already due. Out of view it keeps counting,
  // so the wave moves on the first update back in view.
  if (before < kRecomputeEvery - 1 || !InView()) return true;
  mFrameCounter = 0;
  MoveRows();
  // Must follow MoveRows, because the cast has to meet the collision triangles at their new
  // heights.
  SeatBalls();
  if (SubsetMesh* drawn = Level()->mOptimisedMesh.get()) {
    // Copies only into a mesh of unchanged size; the row pointers stay with mVertices, the master
    // copy.
    if (drawn->Vertices().size() == mVertices.size()) {
      drawn->Vertices() = mVertices;
      drawn->UploadVertices();
    }
  }
  mPhase += mPhaseStep;
  // The whole part of the phase must be a multiple of 360: from 0 with a step of 5 that comes
  // after 72 recomputes, or 216 updates.
  if (static_cast<int32_t>(mPhase) % 360 == 0) {
    if (SoundVoice* voice = NextMachineVoice(*mBoard, GameSound::Wubba)) {
      voice->Play(kWubbaVolume * MachineVolumeAt(*mBoard, mPosition));
    }
  }
  return true;
}

void WavyFloor::ForgetBall(Ball* ball) { ForgetContactRecords(mRecords, ball); }
