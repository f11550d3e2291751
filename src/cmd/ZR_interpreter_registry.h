#pragma once
// The interpreter over a registry of the caller's choice: the class vocabulary is data, and
// tests run commands against a small registry of their own.
//
// A registry is a list of class tables ended by null, searched table by table in order: each
// layer contributes the table of its own classes, and whoever links the layers strings them
// together, so no layer needs to know the classes of the layers above it.
#include <cstdarg>

#include "cmd/ZR_Option.h"
#include "cmd/ZR_error.h"

ZR_error ZR_command_in(const ZR_Class* const* registry, int flags, char* text, char* out, int* capacity,
                       va_list arguments);
ZR_error ZR_exec_in(const ZR_Class* const* registry, const char* text, ...);
ZR_error ZR_vexec_in(const ZR_Class* const* registry, const char* text, va_list arguments);
