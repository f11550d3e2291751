#include "engine/nodes/ZR_Effect_Lgd.h"

#include <cmath>

#include "engine/ZR_node_options.h"

// Samples are read as fractions of 2^31. Above c the level rises by a tenth of the excess per
// sample; below it falls back with a weight that shrinks toward 0.01 as s nears zero, so the
// limiter lets go slowly. At s = 0 (e = 1) the input passes unchanged.
void ZR_Effect_Lgd::processBlock(const int32_t* in, int32_t* out, int32_t n) {
  const double c = threshold.load(std::memory_order_relaxed);
  double s = level;
  for (int32_t i = 0; i < n; ++i) {
    const double x = in[i] * (1.0 / 2147483648.0);
    const double e = 0.01 / (s + 0.01);
    const double y = (1 - e) * c + x * e;
    const double delta = x - c;
    const double g = delta > 0 || s > 0.1 ? 1.0 : std::sqrt(1.0001 - (s - 0.1) * (s - 0.1) / 0.1 / 0.1);
    s = g * delta * 0.1 + s;
    if (!(s >= 0)) s = 0;
    out[i] = ZR_word_truncated(y * 2147483648.0);
  }
  level = s;
}

const ZR_Option ZR_Effect_Lgd::table[] = {
    ZR_OPTION_CONSTRUCTOR(ZR_construct<ZR_Effect_Lgd>),
    ZR_OPTION("c", ZR_number_option<&ZR_Effect_Lgd::threshold, ZR_finite>),
    ZR_OPTION_NEXT(ZR_Effect_Unary::table),
};
