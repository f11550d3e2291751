#include "engine/nodes/ZR_Effect_Ampdet.h"

#include "engine/ZR_Buffer.h"
#include "engine/ZR_node_options.h"
#include "engine/kernels/ZR_kern_ampdet.h"

int32_t ZR_Effect_Ampdet::coefficientFor(float f, int32_t fs) {
  if (f == 0) return INT32_MAX;
  // pi 2^31 and pi as the follower has always used them. A huge f makes the quotient reach 2^31,
  // which saturates rather than wraps to the most negative coefficient.
  return ZR_word_truncated(f * 6746518852.261009 / (f * 3.141592653589793 + fs * 0.5));
}

void ZR_Effect_Ampdet::recompute() {
  const int32_t fs = clock.load(std::memory_order_relaxed);
  if (fs <= 0) return;
  set_.publish(*this, coefficientFor(attackFrequency.load(std::memory_order_relaxed), fs),
               coefficientFor(releaseFrequency.load(std::memory_order_relaxed), fs));
}

void ZR_Effect_Ampdet::process() {
  if (!input || (!output && !magnitude)) return;
  int32_t n = input->blockLength();
  if (output && output->blockLength() < n) n = output->blockLength();
  if (magnitude && magnitude->blockLength() < n) n = magnitude->blockLength();
  if (n <= 0) return;
  int32_t* abs = magnitude ? samples(magnitude) : nullptr;
  int32_t* out = output ? samples(output) : nullptr;
  const int32_t* in = samples(input);
  const Coefficients& c = set_.inForce();
  ZR_kern_ampdet[modeIndex()](in, out, abs, n, c.attack, c.release, &envelope);
}

const ZR_Option ZR_Effect_Ampdet::table[] = {
    ZR_OPTION_CONSTRUCTOR(ZR_construct<ZR_Effect_Ampdet>),
    ZR_OPTION("a", ZR_buffer_option<&ZR_Effect_Ampdet::magnitude>),
    ZR_OPTION(
        "f1",
        ZR_number_option<&ZR_Effect_Ampdet::attackFrequency, ZR_finite_non_negative, ZR_then::recompute>),
    ZR_OPTION(
        "f2",
        ZR_number_option<&ZR_Effect_Ampdet::releaseFrequency, ZR_finite_non_negative, ZR_then::recompute>),
    ZR_OPTION_NEXT(ZR_Effect_Unary::table),
};
