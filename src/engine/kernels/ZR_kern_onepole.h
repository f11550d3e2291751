#pragma once
#include <cstdint>

/// One step of the one-pole recursion b += (x - b) a / 2^32, with a single unsigned 32 x 32-bit
/// product. The difference is offset by 2^31 so that it is an unsigned number whatever its sign;
/// the high half of the product is floor(u a / 2^32), and taking a / 2 back off removes the
/// offset's share (2^31 a / 2^32). The state wraps: inputs within the engine's headroom never make
/// it wrap. The offset is added to the input as a flip of its top bit, the same sum modulo 2^32,
/// which the compiler keeps apart from the state: one subtraction, not two, then stands before
/// the product on the way from one state to the next.
struct ZR_kern_lopass_step {
  uint32_t a;  // the coefficient: a / 2^32 is the smoothing factor
  uint32_t b;  // the state: the low-pass output
  /// Takes one input sample; returns the low-pass output, the new state.
  int32_t operator()(int32_t x) {
    const uint32_t u = (static_cast<uint32_t>(x) ^ 0x80000000u) - b;
    const uint32_t h = static_cast<uint32_t>((static_cast<uint64_t>(u) * a) >> 32);
    b = b + h - (a >> 1);
    return static_cast<int32_t>(b);
  }
};

/// The high-pass: the input minus the low-pass of the same recursion (32-bit wrap).
struct ZR_kern_hipass_step {
  ZR_kern_lopass_step lowpass;
  int32_t operator()(int32_t x) {
    return static_cast<int32_t>(static_cast<uint32_t>(x) - static_cast<uint32_t>(lowpass(x)));
  }
};

/// One-pole low-pass block: in, out, count, coefficient a (a / 2^32 is the smoothing factor),
/// state b (the filter output). [audio] No allocation, no locks; in may equal out.
typedef void (*ZR_kern_lopass_fn)(const int32_t* in, int32_t* out, int32_t count, const uint32_t* a,
                                  int32_t* b);
/// One-pole high-pass block: out = in - low-pass(in), always written as mode "set".
/// [audio] No allocation, no locks; in may equal out.
typedef void (*ZR_kern_hipass_fn)(const int32_t* in, int32_t* out, int32_t count, uint32_t a, int32_t* b);

/// The low-pass in the six output modes, indexed by mode.
extern const ZR_kern_lopass_fn ZR_kern_lopass[6];
/// The high-pass has a single kernel.
extern const ZR_kern_hipass_fn ZR_kern_hipass;
