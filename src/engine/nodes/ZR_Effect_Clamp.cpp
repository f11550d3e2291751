#include "engine/nodes/ZR_Effect_Clamp.h"

#include "engine/ZR_node_options.h"

template <bool Above>
void ZR_Effect_Clamp::clamp(const int32_t* in, int32_t* out, int32_t n) {
  const int32_t l = limit.load(std::memory_order_relaxed);
  for (int32_t i = n - 1; i >= 0; --i) {
    const int32_t x = in[i];
    out[i] = (Above ? x > l : x < l) ? x : l;
  }
}

template void ZR_Effect_Clamp::clamp<true>(const int32_t*, int32_t*, int32_t);
template void ZR_Effect_Clamp::clamp<false>(const int32_t*, int32_t*, int32_t);

const ZR_Option ZR_Effect_Clamp::table[] = {
    ZR_OPTION_CONSTRUCTOR(nullptr),
    ZR_OPTION("l", ZR_number_option<&ZR_Effect_Clamp::limit>),
    ZR_OPTION_NEXT(ZR_Effect_Unary::table),
};
