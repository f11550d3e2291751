#pragma once
#include <cstdint>

#include "formats/vst3/ZR_Vst3_Abi.h"

/// A block's parameter changes as a VST 3 host gives them (per parameter a queue of values at sample
/// offsets), taken in the order of their offsets across the parameters, so that each applies at
/// its own sample. Queues of parameters the product has not are passed over. A host gives one
/// queue per parameter; should it give more than fit here, their points follow those of the
/// others, each applied no earlier than where the block stands. [audio] No allocation, no locks.
class ZR_Vst3_Changes {
 public:
  struct Point {
    vst3::ParamID id;
    uint32_t offset;  // within the block; a negative one as 0
    vst3::ParamValue normalised;
  };

  /// The changes of changes, which may be null (none).
  explicit ZR_Vst3_Changes(vst3::IParameterChanges* changes);
  /// The next point in order of offset (the earlier queue's first where offsets are equal); false
  /// when every point has been taken.
  bool next(Point& point);

 private:
  struct Cursor {
    vst3::IParamValueQueue* queue;
    vst3::ParamID id;
    int32_t points;
    int32_t taken;
  };
  static constexpr int32_t kMerged = 8;

  /// The queue at index of the host's list as a cursor, if it is one of the product's parameters.
  bool cursorOf(int32_t index, Cursor& cursor) const;
  /// The point a cursor stands at; false when the queue will not give it.
  static bool pointAt(const Cursor& cursor, Point& point);

  vst3::IParameterChanges* changes_;
  int32_t queues_ = 0;      // in the host's list
  Cursor merged_[kMerged];  // the first mergedCount_ hold cursors; the block path skips clearing the rest
  int32_t mergedCount_ = 0;
  int32_t nextQueue_ = 0;  // the host's queue after those merged, taken one after the other
  Cursor rest_ = {};
};
