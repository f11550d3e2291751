#include "engine/nodes/ZR_Effect_Multiplier.h"

#include "engine/ZR_node_options.h"

const ZR_Option ZR_Effect_Multiplier::table[] = {
    ZR_OPTION_CONSTRUCTOR(nullptr),
    ZR_OPTION("k", ZR_number_option<&ZR_Effect_Multiplier::k, ZR_at_least<1>>),
    ZR_OPTION_NEXT(ZR_Effect_Unary::table),
};
