#pragma once
#include <atomic>
#include <cstdint>

#include "engine/ZR_Coefficient_Set.h"
#include "engine/ZR_Effect_Unary.h"

/// What the first-order low-pass and high-pass share: cutoff, the one-pole coefficient and its
/// state. Not a class of its own in the command language; the two filters' tables chain to its table.
class ZR_Effect_Onepole : public ZR_Effect_Unary {
 public:
  /// Recomputes the coefficient from the cutoff and the clock and publishes it. [command thread]
  void recompute() override;
  /// [the thread that runs blocks] No allocation, no locks.
  void reset() override { state = 0; }
  void stageCoefficients() override { set_.stage(*this); }
  void commitCoefficients() override { set_.commit(); }

  /// a = floor(f pi 2^32 / (f pi + fs / 2)): the backward-Euler one-pole with corner f, as a
  /// fraction of 2^32. For f > 0 and fs > 0.
  static uint32_t coefficientFor(int32_t f, int32_t fs);

  std::atomic<int32_t> frequency{0};     // "f": a number from 0; then recompute
  std::atomic<uint32_t> coefficient{0};  // pending: blocks take it at their start
  int32_t state = 0;                     // the low-pass output of the last sample

  static const ZR_Option table[];

 protected:
  /// The coefficient of the block being run. [audio]
  uint32_t coefficientInForce() const { return set_.inForce(); }

 private:
  ZR_Coefficient_Set<uint32_t, &ZR_Effect_Onepole::coefficient> set_{*this};
};
