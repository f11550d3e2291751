#include "engine/nodes/ZR_Effect_Onepole.h"

#include "engine/ZR_node_options.h"

uint32_t ZR_Effect_Onepole::coefficientFor(int32_t f, int32_t fs) {
  // pi 2^32 and pi as the constants the filter has always used; the quotient is below 2^32.
  const double a = f * 13493037704.522018 / (f * 3.141592653589793 + fs * 0.5);
  return static_cast<uint32_t>(static_cast<uint64_t>(a));
}

void ZR_Effect_Onepole::recompute() {
  // Until both are known (and for nonsense rates) the previous coefficient stays in force.
  const int32_t f = frequency.load(std::memory_order_relaxed);
  const int32_t fs = clock.load(std::memory_order_relaxed);
  if (f > 0 && fs > 0) set_.publish(*this, coefficientFor(f, fs));
}

const ZR_Option ZR_Effect_Onepole::table[] = {
    ZR_OPTION_CONSTRUCTOR(nullptr),
    ZR_OPTION("f", ZR_number_option<&ZR_Effect_Onepole::frequency, ZR_at_least<0>, ZR_then::recompute>),
    ZR_OPTION_NEXT(ZR_Effect_Unary::table),
};
