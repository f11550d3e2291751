/*
 * Reports no descriptor as readable, since Windows delivers window events through messages.
 */
#include "Descriptor.h"

bool descriptorReadable(int) { return false; }
