// What a Windows host calls once it has loaded a VST 3 module, and before it frees it.
#include "formats/vst3/ZR_Vst3_Factory.h"

extern "C" {
bool InitDll();
bool ExitDll();

bool InitDll() { return ZR_Vst3_Factory::openModule(); }
bool ExitDll() { return ZR_Vst3_Factory::closeModule(); }
}
