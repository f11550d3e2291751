#include "ClapInstance.h"

// Windows hosts deliver a window's events through their message loop, not through descriptors.
bool clapDescriptorReadable(int) { return false; }
