// The DSP file's one export: the descriptor of the product's one plug-in.
#include <lv2/core/lv2.h>

#include <cstring>
#include <new>

#include "formats/lv2/ZR_Lv2_Plugin.h"

namespace {

ZR_Lv2_Plugin& of(LV2_Handle instance) { return *static_cast<ZR_Lv2_Plugin*>(instance); }

// The plug-in needs none of the host's features.
LV2_Handle instantiate(const LV2_Descriptor*, double rate, const char*, const LV2_Feature* const*) {
  if (!(rate > 0.0 && rate < 2147483648.0)) return nullptr;
  auto* plugin = new (std::nothrow) ZR_Lv2_Plugin(rate);
  if (plugin && !plugin->built()) {
    delete plugin;
    return nullptr;
  }
  return plugin;
}

const LV2_Descriptor kDescriptor = {
    ZR_Lv2::kPluginUri,
    instantiate,
    [](LV2_Handle instance, uint32_t port, void* data) { of(instance).connect(port, data); },
    [](LV2_Handle instance) { of(instance).activate(); },
    [](LV2_Handle instance, uint32_t frames) { of(instance).run(frames); },
    [](LV2_Handle) {},
    [](LV2_Handle instance) { delete &of(instance); },
    [](const char*) -> const void* { return nullptr; },
};

}  // namespace

// Exported under its C name by the version script (qorm_lv2_dsp.map).
LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index) {
  return index == 0 ? &kDescriptor : nullptr;
}
