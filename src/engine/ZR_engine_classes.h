#pragma once
#include "cmd/ZR_Option.h"

/// The engine's scriptable classes: the soundpipe, buffers, the effect base and every node.
extern const ZR_Class ZR_engine_classes[];
