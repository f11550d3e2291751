#pragma once
#include <atomic>
#include <cstdint>

#include "engine/ZR_Effect_Unary.h"

/// Soft limiter in double precision: a level s integrates how far the signal rises above the
/// threshold c, and the output is pulled from the input toward c by e = 0.01 / (s + 0.01). Written
/// as mode "set" whatever the mode.
class ZR_Effect_Lgd : public ZR_Effect_Unary {
 public:
  /// [the thread that runs blocks] No allocation, no locks.
  void reset() override { level = 0; }

  double level = 0;  // s: how far above c the signal has been, never negative
  // "c", in units of 2^31: a finite number. A threshold outside +-1 is taken; the output then
  // saturates at the 32-bit limits.
  std::atomic<double> threshold{0.1};

  static const ZR_Option table[];

 protected:
  /// [audio] No allocation, no locks.
  void processBlock(const int32_t* in, int32_t* out, int32_t n) override;
};
