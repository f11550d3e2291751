#include "engine/nodes/ZR_Effect_Shifter.h"

#include <cmath>

#include "engine/ZR_node_options.h"

int32_t ZR_Effect_Shifter::windowFor(int32_t fs) {
  return ZR_word_truncated(fs * 8388608.0L * (1.0L / 48000));
}

int32_t ZR_Effect_Shifter::advance(int32_t from, int32_t sigma, int32_t window) {
  int64_t next = int64_t{from} + sigma;
  if (next < 0)
    next += window;
  else if (next >= window)
    next -= window;
  if (next < 0 || next >= window) {
    next %= window;
    if (next < 0) next += window;
  }
  return static_cast<int32_t>(next);
}

void ZR_Effect_Shifter::weights(int32_t at, int32_t window, double* g1, double* g2) {
  const double pi = 3.141592653589793;
  const double s1 = std::sin(pi * at / (2.0 * window));
  const double s2 = std::sin(pi * (static_cast<double>(at) + window) / (2.0 * window));
  *g1 = s1 * s1;
  *g2 = s2 * s2;
}

void ZR_Effect_Shifter::recompute() {
  const int32_t fs = clock.load(std::memory_order_relaxed);
  if (fs <= 0) return;
  set_.publish(*this, windowFor(fs));
}

ZR_value ZR_Effect_Shifter::phaseOption(ZR_value value) {
  int32_t requested;
  if (ZR_number_truncated(value, &requested)) {
    requestedPhase.store(requested, std::memory_order_relaxed);
    phaseSet.store(true, std::memory_order_release);
    phase.store(requested, std::memory_order_relaxed);
  }
  return ZR_value::integer(phase.load(std::memory_order_relaxed));
}

const ZR_Option ZR_Effect_Shifter::table[] = {
    ZR_OPTION_CONSTRUCTOR(nullptr),
    ZR_OPTION("s", ZR_number_option<&ZR_Effect_Shifter::speed>),
    ZR_OPTION("p", ZR_method_option<&ZR_Effect_Shifter::phaseOption>),
    ZR_OPTION_NEXT(ZR_Effect_Unary::table),
};
