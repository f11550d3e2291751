#pragma once
#include "cmd/ZR_Option.h"

/// The widget layer's scriptable classes: the widget base and every widget.
extern const ZR_Class ZR_wid_classes[];
