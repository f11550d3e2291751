#pragma once
#include "engine/nodes/ZR_Effect_Clamp.h"

/// Passes the signal below the limit l and holds it at l above: out = min(in, l). With l = 0 it keeps
/// only the negative half.
class ZR_Effect_Ltzero : public ZR_Effect_Clamp {
 public:
  static const ZR_Option table[];

 protected:
  void processBlock(const int32_t* in, int32_t* out, int32_t n) override { clamp<false>(in, out, n); }
};
