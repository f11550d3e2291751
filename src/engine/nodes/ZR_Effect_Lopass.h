#pragma once
#include "engine/nodes/ZR_Effect_Onepole.h"

/// First-order low-pass: its output is merged into the output buffer in the node's output mode.
class ZR_Effect_Lopass : public ZR_Effect_Onepole {
 public:
  static const ZR_Option table[];

 protected:
  /// [audio] No allocation, no locks.
  void processBlock(const int32_t* in, int32_t* out, int32_t n) override;
};
