// The export every host asks first: the module's factory. The platform's module functions, which
// hosts call on opening and closing the module, are beside it (ZR_Vst3_Module_<platform>.cpp).
#include "formats/vst3/ZR_Vst3_Factory.h"

// Exported under its C name by the platform's export list (qorm_vst3.def, qorm_vst3.map).
extern "C" {
vst3::IPluginFactory* ZR_COM_CALL GetPluginFactory();
vst3::IPluginFactory* ZR_COM_CALL GetPluginFactory() { return &ZR_Vst3_Factory::instance(); }
}
