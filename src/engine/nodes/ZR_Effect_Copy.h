#pragma once
#include <atomic>
#include <cstdint>

#include "engine/ZR_Effect_Unary.h"

/// Copies one buffer into another in the node's output mode, optionally every n-th sample read or
/// written (strides), so it can also interleave, pick, sum, subtract and invert.
class ZR_Effect_Copy : public ZR_Effect_Unary {
 public:
  /// Copies as many samples as the input's block holds at its stride and the output's block takes
  /// at its own. [audio] No allocation, no locks.
  void process() override;

  // "is", "os": a stride below 1 is refused (it would divide by zero or write before the array).
  std::atomic<int32_t> inStride{1};
  std::atomic<int32_t> outStride{1};

  static const ZR_Option table[];
};
