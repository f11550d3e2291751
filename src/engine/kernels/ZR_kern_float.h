#pragma once
#include <cstdint>

// The engine's boundary with float audio: full scale 1.0 is the sample 2^30, which leaves one bit
// of headroom. Both directions are steps of one sample, for the block loops at the edges of a
// soundpipe's pass and for the fused loops that take the edges into their own sample loop.

/// A float into a sample: beyond [-1, 1] clipped; not a number fails the lower test and becomes -1;
/// then scaled by 2^30 and truncated toward zero.
inline int32_t ZR_kern_float_in(float x) {
  x = x > 1.0f ? 1.0f : x;
  x = x >= -1.0f ? x : -1.0f;
  return static_cast<int32_t>(x * 1073741824.0f);
}

/// A sample as a float, scaled by 2^-30: the conversion rounds to the float's 24 bits, the scaling
/// by a power of two is exact.
inline float ZR_kern_float_out(int32_t y) { return static_cast<float>(y) * 0x1p-30f; }
