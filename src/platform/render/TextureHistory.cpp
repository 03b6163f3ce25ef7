// The dirty-block history: the blocks changed since the last Apply, and the last few Applies'
// blocks, for readers (the GPU copy, a composite) that catch up block by block.
#include <algorithm>

#include "platform/render/Texture2D.h"

namespace sc {

namespace {
// How many Applies a late reader (the GPU copy, a composite) can catch up on block by block.
constexpr size_t kHistory = 32;
// More blocks than this between two Applies are merged into their bounding box.
constexpr size_t kMaxPending = 16;
}  // namespace

RectInt RectInt::Intersect(const RectInt& a, const RectInt& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

RectInt RectInt::Union(const RectInt& a, const RectInt& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

void Texture2D::Record(RectInt block) {
  block = RectInt::Intersect(block, bounds());
  if (block.empty()) return;
  if (block == bounds()) {
    pending_.assign(1, block);
    return;
  }
  for (auto& p : pending_)
    if (RectInt::Intersect(p, block) == block) return;  // already covered
  pending_.push_back(block);
  if (pending_.size() > kMaxPending) {
    RectInt all;
    for (auto& p : pending_) all = RectInt::Union(all, p);
    pending_.assign(1, all);
  }
}

void Texture2D::MarkChanged(RectInt block) { Record(block); }

void Texture2D::Apply() {
  ++version_;
  history_.push_back({version_, std::move(pending_)});
  pending_.clear();
  if (history_.size() > kHistory) {
    historyFloor_ = history_.front().version;
    history_.erase(history_.begin());
  }
  if (static_cast<size_t>(width_) * height_ <= kSolidCheckAtApply) IsSolidOpaque();
}

bool Texture2D::ChangesSince(uint64_t since, std::vector<RectInt>& out) const {
  out.clear();
  if (since >= version_) return true;
  if (since < historyFloor_) return false;
  for (auto& a : history_)
    if (a.version > since) out.insert(out.end(), a.blocks.begin(), a.blocks.end());
  return true;
}

}  // namespace sc
