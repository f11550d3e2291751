#pragma once
#include <cstdint>

#include "engine/kernels/ZR_kern_mode.h"

// Every kernel family is written once, as a step: a small struct that holds the family's
// coefficients and state, and whose call takes one sample and returns the family's result y for it.
// The loops below make a family's block kernels in the six modes from its step; the soundpipe's
// fused loops (engine/ZR_Fused_Group.cpp) run the steps of several nodes side by side in one sample
// loop. Both inline the same step, so both compute the same bits.

/// y = step(in[i]) merged into out[i] in mode M, for i < count, in ascending order. [audio] No
/// allocation, no locks; in may equal out.
template <int32_t M, typename Step>
inline void ZR_kern_block(Step& step, const int32_t* in, int32_t* out, int32_t count) {
  for (int32_t i = 0; i < count; ++i) ZR_mode_write<M>(out[i], step(in[i]));
}

/// The same for a step of two inputs, y = step(in1[i], in2[i]); out may be either input.
template <int32_t M, typename Step>
inline void ZR_kern_block(Step& step, const int32_t* in1, const int32_t* in2, int32_t* out, int32_t count) {
  for (int32_t i = 0; i < count; ++i) ZR_mode_write<M>(out[i], step(in1[i], in2[i]));
}
