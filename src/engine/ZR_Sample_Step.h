#pragma once
#include <cstdint>

class ZR_Buffer;

/// A node's work as one step per sample, as the node describes it to its soundpipe for a fused
/// loop (ZR_Effect::describeStep): the kernel family whose step it runs, its output mode and
/// buffers, the coefficients in force for the block and where its state words live. A fused loop
/// loads the state from those words at the block's start and writes it back at its end, as the
/// family's block kernel does.
struct ZR_Sample_Step {
  enum Family : int32_t {
    kCopy,    // y = x (ZR_kern_copy_step), unit strides
    kLopass,  // one-pole low-pass (ZR_kern_lopass_step): coefficient a; state b
    kBapass,  // integer band-pass (ZR_kern_bapass_step): coefficients c1 c2 c3; states x1 x2 y1 y2
  };

  Family family;
  int32_t mode;  // the output mode, 0 to 5
  ZR_Buffer* input;
  ZR_Buffer* output;
  int32_t coefficients[3];
  int32_t* state[4];
};
