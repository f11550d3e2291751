#pragma once
#include <atomic>
#include <cstdint>

#include "engine/ZR_Effect_Unary.h"

/// What the two frequency multipliers share: the factor k and the ring positions of the period
/// being recorded. Not a class of its own in the command language; the tables of ZR_Effect_Freqmul
/// and ZR_Effect_Nefreqmul chain to its table.
class ZR_Effect_Multiplier : public ZR_Effect_Unary {
 public:
  /// The output trails the recorded periods by this much (seconds), plus what the block needs.
  static constexpr float kDelay = 0.02f;

  /// fs delay, in single precision as the multipliers have always taken it: 882 samples at 44.1 kHz,
  /// 960 at 48 kHz.
  static float delaySamples(int32_t fs) { return static_cast<float>(fs) * kDelay; }

  std::atomic<int32_t> k{2};  // "k": an integer, or a real truncated; a factor below 1 is refused

  static const ZR_Option table[];

 protected:
  uint32_t writeIndex = 0;   // w
  uint32_t readIndex = 0;    // r
  uint32_t periodStart = 0;  // where the period being recorded began
  int32_t previous = -1;     // the last input sample
};
