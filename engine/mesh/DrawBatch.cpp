/*
 * Copies a strip's vertices into storage the batch owns; mTriangleCount must be set first, because
 * it sizes the copy.
 */
#include "engine/mesh/DrawBatch.h"

#include <algorithm>

DrawBatch::~DrawBatch() = default;

void DrawBatch::SetVertices(const LitVertex* vertices) {
  const int32_t count = mTriangleCount + 2;
  mVertices = std::make_unique<LitVertex[]>(static_cast<size_t>(count));
  std::copy(vertices, vertices + count, mVertices.get());
}
