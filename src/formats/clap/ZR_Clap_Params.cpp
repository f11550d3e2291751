#include <cstdio>

#include "formats/clap/ZR_Clap_Extensions.h"
#include "formats/clap/ZR_Clap_Plugin.h"

// The format-neutral parameters as CLAP's: the bypass flagged as the host's bypass switch, both
// automatable; values plain, the cutoff in hertz.
const clap_plugin_params_t ZR_Clap_params = {
    [](const clap_plugin_t*) { return ZR_Format_Params::kCount; },
    [](const clap_plugin_t* plugin, uint32_t index, clap_param_info_t* info) {
      ZR_Format_Params::Info about{};
      if (!info || !ZR_Clap_Plugin::of(plugin).params().info(index, about)) return false;
      *info = clap_param_info_t{};
      info->id = about.id;
      info->flags = CLAP_PARAM_IS_AUTOMATABLE;
      if (about.flags & ZR_Format_Params::kStepped) info->flags |= CLAP_PARAM_IS_STEPPED;
      if (about.flags & ZR_Format_Params::kIsBypass) info->flags |= CLAP_PARAM_IS_BYPASS;
      std::snprintf(info->name, sizeof info->name, "%s", about.name);
      info->min_value = about.minimum;
      info->max_value = about.maximum;
      info->default_value = about.defaultValue;
      return true;
    },
    [](const clap_plugin_t* plugin, clap_id id, double* value) {
      if (!value || !ZR_Format_Params::known(id)) return false;
      *value = ZR_Clap_Plugin::of(plugin).params().value(id);
      return true;
    },
    [](const clap_plugin_t*, clap_id id, double value, char* text, uint32_t capacity) {
      return text && ZR_Format_Params::toText(id, value, text, capacity);
    },
    [](const clap_plugin_t* plugin, clap_id id, const char* text, double* value) {
      return ZR_Clap_Plugin::of(plugin).params().fromText(id, text, value);
    },
    // Outside a block the editor's pending edits go out here; the host's changes apply at once.
    [](const clap_plugin_t* plugin, const clap_input_events_t* in, const clap_output_events_t* out) {
      ZR_Clap_Plugin& self = ZR_Clap_Plugin::of(plugin);
      self.takeEvents(in, nullptr, !self.active());
      self.edits().drainTo(out, self.params());
    },
};
