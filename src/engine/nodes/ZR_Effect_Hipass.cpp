#include "engine/nodes/ZR_Effect_Hipass.h"

#include "engine/ZR_node_options.h"
#include "engine/kernels/ZR_kern_onepole.h"

void ZR_Effect_Hipass::processBlock(const int32_t* in, int32_t* out, int32_t n) {
  ZR_kern_hipass(in, out, n, coefficientInForce(), &state);
}

const ZR_Option ZR_Effect_Hipass::table[] = {
    ZR_OPTION_CONSTRUCTOR(ZR_construct<ZR_Effect_Hipass>),
    ZR_OPTION_NEXT(ZR_Effect_Onepole::table),
};
