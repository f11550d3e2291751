#include "engine/nodes/ZR_Effect_Nshift.h"

#include <cstring>

#include "cmd/ZR_word.h"
#include "engine/ZR_node_options.h"

namespace {

// The ring read q phase units behind the newest sample: the two neighbours are shifted down by 14
// bits before they are weighted, so the sum of both weights (16384) keeps it within 32 bits.
int32_t lerp(const int32_t* ring, uint32_t w, int64_t q) {
  const uint32_t c = static_cast<uint32_t>(q >> 14);
  const int32_t f = static_cast<int32_t>(q & (ZR_Effect_Shifter::kOne - 1));
  const int32_t older = ring[(w + c + 1) & (ZR_Effect_Shifter::kRing - 1)] >> 14;
  const int32_t newer = ring[(w + c) & (ZR_Effect_Shifter::kRing - 1)] >> 14;
  return f * older + (ZR_Effect_Shifter::kOne - f) * newer;
}

}  // namespace

void ZR_Effect_Nshift::processBlock(const int32_t* in, int32_t* out, int32_t n) {
  const int32_t p = windowInForce();
  shift(in, out, n, speed.load(std::memory_order_relaxed), [&](uint32_t w, int32_t at, double g1, double g2) {
    return ZR_word_truncated(g1 * lerp(x, w, at) + g2 * lerp(x, w, int64_t{at} + p));
  });
}

void ZR_Effect_Nshift::reset() { std::memset(x, 0, sizeof x); }

const ZR_Option ZR_Effect_Nshift::table[] = {
    ZR_OPTION_CONSTRUCTOR(ZR_construct<ZR_Effect_Nshift>),
    ZR_OPTION_NEXT(ZR_Effect_Shifter::table),
};
