#include "engine/nodes/ZR_Effect_Dist.h"

#include "engine/ZR_node_options.h"
#include "engine/kernels/ZR_kern_dist.h"

// The set is in force from the first block on, whether or not a block has taken an edit yet.
ZR_Effect_Dist::ZR_Effect_Dist() {
  recompute();
  stageCoefficients();
  commitCoefficients();
}

int32_t ZR_Effect_Dist::rateFor(float k, int32_t fs) {
  // k = 1 below 48 kHz gives more than 2^31 (2337397166 at 44.1 kHz): the nearest word is taken.
  return ZR_word_truncated(double{k} * 48000 / fs * 2147483647);
}

void ZR_Effect_Dist::levelsFor(int32_t d, double s, int32_t* b, int32_t* h) {
  *b = ZR_word_truncated(d * (1 - s));
  *h = static_cast<int32_t>((int64_t{d} - *b) / 2);
}

// Without a clock the rate stays as it is (at first 2^26).
void ZR_Effect_Dist::recompute() {
  Coefficients c;
  levelsFor(drive.load(std::memory_order_relaxed), softness.load(std::memory_order_relaxed), &c.clipLevel,
            &c.halfWidth);
  const int32_t fs = clock.load(std::memory_order_relaxed);
  c.rate = fs > 0 ? rateFor(k.load(std::memory_order_relaxed), fs) : rate.load(std::memory_order_relaxed);
  set_.publish(*this, c.clipLevel, c.halfWidth, c.rate);
}

void ZR_Effect_Dist::processBlock(const int32_t* in, int32_t* out, int32_t n) {
  const Coefficients& c = set_.inForce();
  ZR_kern_dist(in, out, n, &offset, c.clipLevel, c.halfWidth, c.rate, kKneeShift,
               flags.load(std::memory_order_relaxed));
}

ZR_value ZR_Effect_Dist::driveOption(ZR_value value) {
  float v;
  if (ZR_number_real(value, &v)) {
    drive.store(ZR_word_truncated(v * 536870912.0L), std::memory_order_relaxed);
    recompute();
  }
  return ZR_value::real(static_cast<float>(drive.load(std::memory_order_relaxed) / 1073741824.0));
}

const ZR_Option ZR_Effect_Dist::table[] = {
    ZR_OPTION_CONSTRUCTOR(ZR_construct<ZR_Effect_Dist>),
    ZR_OPTION("d", ZR_method_option<&ZR_Effect_Dist::driveOption>),
    ZR_OPTION("s", ZR_number_option<&ZR_Effect_Dist::softness, nullptr, ZR_then::recompute>),
    ZR_OPTION("k", ZR_number_option<&ZR_Effect_Dist::k, ZR_non_negative, ZR_then::recompute>),
    ZR_OPTION("l", ZR_number_option<&ZR_Effect_Dist::flags>),
    ZR_OPTION_NEXT(ZR_Effect_Unary::table),
};
