#pragma once
#include <atomic>
#include <cstdint>

#include "engine/ZR_Effect_Unary.h"
#include "engine/kernels/ZR_kern_oper.h"

/// Combines a buffer with a fixed-point constant k (in op k) and merges the result in the output
/// mode.
class ZR_Effect_Koef : public ZR_Effect_Unary {
 public:
  /// k = v * (1/127) * 2^31 truncated, with 1/127 in extended precision; v outside +-127 gives the
  /// nearest constant that fits.
  static int32_t constantFor(float v);

  std::atomic<int32_t> oper{ZR_OPER_ADD};  // "oper": one of ZR_oper_names
  std::atomic<int32_t> k{0};

  static const ZR_Option table[];

 protected:
  /// [audio] No allocation, no locks.
  void processBlock(const int32_t* in, int32_t* out, int32_t n) override;

 private:
  /// "k": a finite real v, or an integer taken as that number; k = constantFor(v). Answers k.
  ZR_value constantOption(ZR_value value);
};
