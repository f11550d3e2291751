#include "classes/ZR_exec.h"
#include "cmd/ZR_cmd_classes.h"
#include "engine/ZR_engine_classes.h"
#include "wid/ZR_wid_classes.h"

// The product's vocabulary: the classes of every layer it links, in the order the language has
// always listed them.
const ZR_Class* const _ZR[] = {ZR_cmd_classes, ZR_engine_classes, ZR_wid_classes, nullptr};
