/*
 * Merges a block's per-parameter change queues into one stream ordered by sample offset. The
 * constructor takes cursors on up to kMerged queues of known parameters, and next returns the
 * earliest pending point among them. Once those are drained, next walks the later queues one by
 * one.
 */
#include "formats/vst3/ZR_Vst3_Changes.h"

#include "formats/common/ZR_Format_Params.h"

ZR_Vst3_Changes::ZR_Vst3_Changes(vst3::IParameterChanges* changes)
    : changes_(changes), queues_(changes ? changes->getParameterCount() : 0) {
  // Unknown or null queues take no slot, so nextQueue_ stops at the first queue not yet examined.
  for (; nextQueue_ < queues_ && mergedCount_ < kMerged; ++nextQueue_)
    if (cursorOf(nextQueue_, merged_[mergedCount_])) ++mergedCount_;
}

bool ZR_Vst3_Changes::cursorOf(int32_t index, Cursor& cursor) const {
  vst3::IParamValueQueue* queue = changes_->getParameterData(index);
  if (!queue || !ZR_Format_Params::known(queue->getParameterId())) return false;
  cursor = {queue, queue->getParameterId(), queue->getPointCount(), 0};
  return true;
}

bool ZR_Vst3_Changes::pointAt(const Cursor& cursor, Point& point) {
  int32_t offset = 0;
  vst3::ParamValue value = 0.0;
  if (cursor.queue->getPoint(cursor.taken, offset, value) != vst3::kResultOk) return false;
  point = {cursor.id, offset > 0 ? static_cast<uint32_t>(offset) : 0u, value};
  return true;
}

bool ZR_Vst3_Changes::next(Point& point) {
  // The earliest of the merged queues' next points; a point a queue will not give is passed over.
  Cursor* earliest = nullptr;
  Point candidate{};
  for (int32_t i = 0; i < mergedCount_; ++i) {
    Cursor& cursor = merged_[i];
    while (cursor.taken < cursor.points && !pointAt(cursor, candidate)) ++cursor.taken;
    if (cursor.taken == cursor.points) continue;
    // Strict less keeps the earlier cursor on ties: offset 16 in slot 0 and offset 16 in slot 2
    // give slot 0's point first.
    if (!earliest || candidate.offset < point.offset) {
      earliest = &cursor;
      point = candidate;
    }
  }
  if (earliest) {
    ++earliest->taken;
    return true;
  }
  // Then the queues beyond those, one after the other.
  for (;;) {
    while (rest_.queue && rest_.taken < rest_.points) {
      const bool given = pointAt(rest_, point);
      ++rest_.taken;
      if (given) return true;
    }
    if (nextQueue_ >= queues_) return false;
    // A queue that is not the product's leaves rest_ empty, so the inner loop is skipped and the
    // next queue is tried.
    if (!cursorOf(nextQueue_++, rest_)) rest_ = {};
  }
}
