#include "engine/nodes/ZR_Effect_Gtzero.h"

#include "engine/ZR_node_options.h"

const ZR_Option ZR_Effect_Gtzero::table[] = {
    ZR_OPTION_CONSTRUCTOR(ZR_construct<ZR_Effect_Gtzero>),
    ZR_OPTION_NEXT(ZR_Effect_Clamp::table),
};
