#pragma once
#include "engine/nodes/ZR_Effect_Onepole.h"

/// First-order high-pass: out = in - low-pass(in). It always overwrites its output buffer, whatever
/// its output mode.
class ZR_Effect_Hipass : public ZR_Effect_Onepole {
 public:
  static const ZR_Option table[];

 protected:
  /// [audio] No allocation, no locks.
  void processBlock(const int32_t* in, int32_t* out, int32_t n) override;
};
