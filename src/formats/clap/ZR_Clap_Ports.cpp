#include <cstdio>

#include "formats/clap/ZR_Clap_Extensions.h"

namespace {

// The application reads the first channel of its input and writes the same signal to both outputs.
bool describe(uint32_t index, bool input, clap_audio_port_info_t* info) {
  if (!info || index != 0) return false;
  *info = clap_audio_port_info_t{};
  info->id = 0;
  std::snprintf(info->name, sizeof info->name, "%s", input ? "Input" : "Output");
  info->flags = CLAP_AUDIO_PORT_IS_MAIN;
  info->channel_count = input ? 1 : 2;
  info->port_type = input ? kClapPortMono : kClapPortStereo;
  info->in_place_pair = kClapInvalidId;
  return true;
}

}  // namespace

const clap_plugin_audio_ports_t ZR_Clap_audioPorts = {
    [](const clap_plugin_t*, bool) { return 1u; },
    [](const clap_plugin_t*, uint32_t index, bool input, clap_audio_port_info_t* info) {
      return describe(index, input, info);
    },
};

const clap_plugin_latency_t ZR_Clap_latency = {[](const clap_plugin_t*) { return 0u; }};
