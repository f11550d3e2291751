// The file's one export: the entry, and through it the factory of the product's one plug-in.
#include <cstring>
#include <new>

#include "formats/clap/ZR_Clap_Plugin.h"

namespace {

// Nothing needs setting up before the factory is asked, nor taking down after: init and deinit may
// come in any number of pairs.
bool init(const char*) { return true; }

void deinit() {}

const clap_plugin_factory_t kFactory = {
    [](const clap_plugin_factory_t*) { return 1u; },
    [](const clap_plugin_factory_t*, uint32_t index) {
      return index == 0 ? &ZR_Clap_Plugin::kDescriptor : nullptr;
    },
    [](const clap_plugin_factory_t*, const clap_host_t* host, const char* id) -> const clap_plugin_t* {
      if (!host || !id || std::strcmp(id, ZR_Clap_Plugin::kDescriptor.id) != 0) return nullptr;
      ZR_Clap_Plugin* plugin = new (std::nothrow) ZR_Clap_Plugin(host);
      return plugin ? plugin->record() : nullptr;
    },
};

const void* factory(const char* id) {
  return id && std::strcmp(id, kClapPluginFactoryId) == 0 ? &kFactory : nullptr;
}

}  // namespace

// Exported under its C name by the platform's export list (qorm_clap.def, qorm_clap.map).
extern "C" {
extern const clap_plugin_entry_t clap_entry;
const clap_plugin_entry_t clap_entry = {kClapVersion, init, deinit, factory};
}
