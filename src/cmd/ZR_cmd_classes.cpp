/*
 * Lists the command layer's classes for a program's registry.
 */
#include "cmd/ZR_cmd_classes.h"

#include "cmd/ZR_Object.h"

const ZR_Class ZR_cmd_classes[] = {
    {"ZR_Object", ZR_Object::table},
    {nullptr, nullptr},
};
