#pragma once
#include <atomic>
#include <cstdint>

#include "engine/ZR_Effect.h"
#include "engine/kernels/ZR_kern_oper.h"

class ZR_Buffer;

/// Combines two buffers sample by sample (in1 op in2) and merges the result in the output mode.
class ZR_Effect_Oper : public ZR_Effect {
 public:
  /// [audio] No allocation, no locks.
  void process() override;

  ZR_Buffer* input1 = nullptr;             // "i1"; set while the graph is built; not owned
  ZR_Buffer* input2 = nullptr;             // "i2"
  ZR_Buffer* output = nullptr;             // "o"
  std::atomic<int32_t> oper{ZR_OPER_ADD};  // "oper": one of ZR_oper_names

  static const ZR_Option table[];
};
