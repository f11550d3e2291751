#include "engine/nodes/ZR_Effect_Lopass.h"

#include "engine/ZR_node_options.h"
#include "engine/kernels/ZR_kern_onepole.h"

void ZR_Effect_Lopass::processBlock(const int32_t* in, int32_t* out, int32_t n) {
  const uint32_t a = coefficientInForce();
  ZR_kern_lopass[modeIndex()](in, out, n, &a, &state);
}

const ZR_Option ZR_Effect_Lopass::table[] = {
    ZR_OPTION_CONSTRUCTOR(ZR_construct<ZR_Effect_Lopass>),
    ZR_OPTION_NEXT(ZR_Effect_Onepole::table),
};
