#include "classes/ZR_exec.h"
#include "cmd/ZR_cmd_classes.h"
#include "engine/ZR_engine_classes.h"

// The vocabulary of a program of the signal engine alone (the engine's tests and benchmarks): no
// widget class, so such a program links no widget code.
const ZR_Class* const _ZR[] = {ZR_cmd_classes, ZR_engine_classes, nullptr};
