#include "engine/nodes/ZR_Effect_Ltzero.h"

#include "engine/ZR_node_options.h"

const ZR_Option ZR_Effect_Ltzero::table[] = {
    ZR_OPTION_CONSTRUCTOR(ZR_construct<ZR_Effect_Ltzero>),
    ZR_OPTION_NEXT(ZR_Effect_Clamp::table),
};
