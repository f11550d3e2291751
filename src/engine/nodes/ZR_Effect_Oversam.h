#pragma once
#include <atomic>
#include <cstdint>

#include "engine/ZR_Effect_Unary.h"

/// Eightfold upsampler: each input sample becomes eight output samples on a curve through the
/// input's samples (divided by 8) with slopes from central differences; the output lags the input by
/// two input samples. The output buffer's own fixed length says how many samples a block writes; a
/// buffer that follows the block length receives nothing. Written as mode "set" whatever the mode.
class ZR_Effect_Oversam : public ZR_Effect_Unary {
 public:
  /// [audio] No allocation, no locks.
  void process() override;
  /// [the thread that runs blocks] No allocation, no locks.
  void reset() override { p0 = p1 = p2 = m0 = m1 = 0; }

  std::atomic<int32_t> k{1};  // "k": any number, kept and answered; the factor is always 8
  int32_t p0 = 0, p1 = 0, p2 = 0, m0 = 0, m1 = 0;

  static const ZR_Option table[];
};
