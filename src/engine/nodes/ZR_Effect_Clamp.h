#pragma once
#include <atomic>
#include <cstdint>

#include "engine/ZR_Effect_Unary.h"

/// What the two one-sided limiters share: the limit l. Not a class of its own in the command
/// language; the tables of ZR_Effect_Gtzero and ZR_Effect_Ltzero chain to its table.
class ZR_Effect_Clamp : public ZR_Effect_Unary {
 public:
  std::atomic<int32_t> limit{0};  // "l": any number

  static const ZR_Option table[];

 protected:
  /// out = max(in, l) (Above) or min(in, l), written as mode "set" whatever the mode.
  /// [audio] No allocation, no locks.
  template <bool Above>
  void clamp(const int32_t* in, int32_t* out, int32_t n);
};
