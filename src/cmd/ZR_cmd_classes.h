#pragma once
#include "cmd/ZR_Option.h"

/// The command layer's own scriptable class: the object base, whose table every chain ends in.
extern const ZR_Class ZR_cmd_classes[];
