// What a Linux host calls once it has opened a VST 3 module, and before it closes it.
#include "formats/vst3/ZR_Vst3_Factory.h"

extern "C" {
bool ModuleEntry(void* sharedLibraryHandle);
bool ModuleExit();

bool ModuleEntry(void*) { return ZR_Vst3_Factory::openModule(); }
bool ModuleExit() { return ZR_Vst3_Factory::closeModule(); }
}
