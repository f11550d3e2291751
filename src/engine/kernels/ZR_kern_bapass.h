#pragma once
#include <cstdint>

/// One step of the second-order band-pass y = c3'(x - x2) + (2 - c1') y1 - (1 - c2') y2, with
/// c1' = c1 / 2^30, c2' = c2 / 2^31, c3' = c3 / 2^31. Each product is floored in whole sample units
/// and the recursion wraps in 32 bits, so the integer form is exact and independent of the target.
/// The one exception to 32-bit arithmetic is x - x2: a full-scale input swing makes it 2^31, which
/// would flip sign in 32 bits, so it is taken in 64 bits before the product. The state keeps y
/// itself; a mode only shapes what is written.
struct ZR_kern_bapass_step {
  int32_t c1, c2, c3;      // the coefficients
  int32_t x1, x2, y1, y2;  // the state: the last two inputs and outputs
  /// Takes one input sample; returns y.
  int32_t operator()(int32_t x) {
    // Every term is reduced modulo 2^32 by the final cast, as if each were added in 32 bits.
    const int64_t t = scale31(int64_t{x} - x2, c3);
    const int32_t y = static_cast<int32_t>(t - y2 + scale31(y2, c2) + 2 * int64_t{y1} - 2 * scale31(y1, c1));
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
  /// floor(v c / 2^31) of a signed 64-bit product: a sample times a fraction of 2^31.
  static int64_t scale31(int64_t v, int32_t c) { return (v * c) >> 31; }
};

/// Second-order band-pass block with the step above; the states are the last two inputs and
/// outputs. Returns a status word, 0 for every block. [audio] No allocation, no locks; in may
/// equal out.
typedef int32_t (*ZR_kern_bapass_fn)(const int32_t* in, int32_t* out, int32_t count, int32_t c1, int32_t c2,
                                     int32_t c3, int32_t* x1, int32_t* x2, int32_t* y1, int32_t* y2);

/// The band-pass in the six output modes, indexed by mode.
extern const ZR_kern_bapass_fn ZR_kern_bapass[6];
