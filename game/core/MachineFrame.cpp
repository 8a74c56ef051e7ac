/*
 * Gives machines their common helpers: tying a collision tree to a machine's matrix, testing
 * contacts against such a tree, playing sounds through the board's app, and finding the centres of
 * named mesh groups. The functions keep no state of their own. The sound helpers do nothing, or
 * return zero or null, when the app or the sound is absent.
 */
#include "game/core/MachineFrame.h"

#include "engine/audio/Sound.h"
#include "engine/audio/SoundManager.h"
#include "engine/mesh/DrawBatch.h"
#include "engine/mesh/MeshCollision.h"
#include "engine/mesh/MeshData.h"
#include "engine/mesh/MeshGroup.h"
#include "engine/mesh/MeshWorldShared.h"
#include "engine/physics/GroupContact.h"
#include "engine/util/SameText.h"
#include "game/app/GameApp.h"
#include "game/core/Board.h"

#include <algorithm>
#include <cstring>

// Walks the tree recursively, since each node holds its own matrix pointer. Only the pointer is
// stored, so the matrix must stay valid for as long as the tree uses it.
void ShareMachineMatrix(MeshCollision& collision, Matrix* matrix) {
  collision.mMatrix = matrix;
  collision.mOwnsMatrix = false;
  for (int i = 0; i < collision.CollisionChildCount(); ++i) {
    if (MeshCollision* child = collision.CollisionChild(i)) ShareMachineMatrix(*child, matrix);
  }
}

bool ContactTouches(const GroupContact& contact, const MeshCollision* tree) {
  if (contact.mNode == nullptr || tree == nullptr) return false;
  return contact.mNode == tree || contact.mNode->mRoot == tree->mRoot;
}

void PlayMachineSound(const Board& board, GameSound sound, const Vec3& at, float volume) {
  if (board.mGameApp == nullptr) return;
  if (Sound* s = board.mGameApp->GetSound(sound)) s->PlayAt(at.x, at.y, at.z, volume);
}

// No distance is applied here; a machine can scale the volume by MachineVolumeAt first.
void PlayMachineSound(const Board& board, GameSound sound, float volume) {
  if (board.mGameApp == nullptr) return;
  if (Sound* s = board.mGameApp->GetSound(sound)) s->Play(volume);
}

float MachineVolumeAt(const Board& board, const Vec3& at) {
  const GameApp* app = board.mGameApp;
  if (app == nullptr || app->mSound == nullptr) return 0.0f;
  return app->mSound->VolumeAt(at.x, at.y, at.z);
}

SoundVoice* NextMachineVoice(const Board& board, GameSound sound) {
  if (board.mGameApp == nullptr) return nullptr;
  Sound* s = board.mGameApp->GetSound(sound);
  return s != nullptr ? s->NextVoice() : nullptr;
}

namespace {

void CollectCentres(MeshWorld& node, const char* prefix, std::vector<Vec3>& centres) {
  // Children come before the node's own groups and before the early returns, so a node without
  // mesh data still yields the centres found below it.
  for (int i = 0; i < node.ChildCount(); ++i) CollectCentres(*node.Child(i), prefix, centres);
  if (node.mData == nullptr) return;
  const MeshWorldShared* level = node.Level();
  if (level == nullptr || !level->mPoolMode) return;
  const size_t length = std::strlen(prefix);
  for (int g = 0; g < node.mData->GroupCount(); ++g) {
    const MeshGroup* group = node.mData->Group(g);
    if (group == nullptr || !group->HasName() ||
        !SameTextPrefix(group->mName.Text(), prefix, length)) {
      continue;
    }
    // The box starts inside out, so the first vertex sets both corners.
    Vec3 low(1e30f, 1e30f, 1e30f);
    Vec3 high(-1e30f, -1e30f, -1e30f);
    bool any = false;
    for (int b = 0; b < group->BatchCount(); ++b) {
      const DrawBatch* batch = group->Batch(b);
      const int64_t first = batch->mFirstVertex;
      // A batch is a strip, where n triangles use n + 2 vertices: first 10 with 4 triangles covers
      // 10 to 15, and end is 16. The sum is made in 64 bits so it cannot overflow before the check
      // against the pool size.
      const int64_t end = first + batch->mTriangleCount + 2;
      if (batch->mTriangleCount <= 0 || first < 0 || end > static_cast<int64_t>(level->mPool.size())) {
        continue;
      }
      for (int64_t v = first; v < end; ++v) {
        const LitVertex& p = level->mPool[static_cast<size_t>(v)];
        low = Vec3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high = Vec3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
        any = true;
      }
    }
    // Without this test a group with no usable vertices would give a false centre at the origin,
    // as 1e30 and -1e30 cancel out.
    if (any) {
      centres.push_back(Vec3((low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f, (low.z + high.z) * 0.5f));
    }
  }
}

}  // namespace

std::vector<Vec3> GroupCentres(MeshWorld& world, const char* prefix) {
  std::vector<Vec3> centres;
  if (prefix != nullptr) CollectCentres(world, prefix, centres);
  return centres;
}
