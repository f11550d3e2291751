#include "engine/nodes/ZR_Effect_Koef.h"

#include <cmath>

#include "engine/ZR_node_options.h"

int32_t ZR_Effect_Koef::constantFor(float v) {
  const long double k = v * (1.0L / 127) * 2147483648.0L;
  // 127 itself would be 2^31: saturate rather than wrap to the most negative constant.
  return ZR_word_truncated(k);
}

void ZR_Effect_Koef::processBlock(const int32_t* in, int32_t* out, int32_t n) {
  const int32_t entry = oper.load(std::memory_order_relaxed) * ZR_MODE_COUNT + modeIndex();
  ZR_kern_koef[entry](in, out, n, k.load(std::memory_order_relaxed));
}

ZR_value ZR_Effect_Koef::constantOption(ZR_value value) {
  float v;
  if (ZR_number_real(value, &v) && std::isfinite(v)) k.store(constantFor(v), std::memory_order_relaxed);
  return ZR_value::integer(k.load(std::memory_order_relaxed));
}

const ZR_Option ZR_Effect_Koef::table[] = {
    ZR_OPTION_CONSTRUCTOR(ZR_construct<ZR_Effect_Koef>),
    ZR_OPTION("oper", ZR_choice_option<&ZR_Effect_Koef::oper, ZR_oper_names>),
    ZR_OPTION("k", ZR_method_option<&ZR_Effect_Koef::constantOption>),
    ZR_OPTION_NEXT(ZR_Effect_Unary::table),
};
