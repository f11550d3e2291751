#include "formats/clap/ZR_Clap_Extensions.h"
#include "formats/clap/ZR_Clap_Plugin.h"
#include "formats/common/ZR_Format_State.h"

namespace {

// The state's moves through a host's stream, which is given by the address of its pointer.
int64_t writeTo(void* stream, uint8_t* data, size_t size) {
  const clap_ostream_t* out = *static_cast<const clap_ostream_t**>(stream);
  return out->write(out, data, size);
}

int64_t readFrom(void* stream, uint8_t* data, size_t size) {
  const clap_istream_t* in = *static_cast<const clap_istream_t**>(stream);
  return in->read(in, data, size);
}

bool save(const clap_plugin_t* plugin, const clap_ostream_t* stream) {
  if (!stream || !stream->write) return false;
  return ZR_Format_State::save(ZR_Clap_Plugin::of(plugin).application(), writeTo, &stream);
}

// A refused state changes nothing.
bool load(const clap_plugin_t* plugin, const clap_istream_t* stream) {
  if (!stream || !stream->read) return false;
  ZR_Clap_Plugin& self = ZR_Clap_Plugin::of(plugin);
  if (!ZR_Format_State::load(self.application(), readFrom, &stream)) return false;
  // The host reads the values again; they are no automation of the user's.
  if (const auto* params = static_cast<const clap_host_params_t*>(self.hostExtension(kClapExtParams)))
    if (params->rescan) params->rescan(self.host(), CLAP_PARAM_RESCAN_VALUES);
  return true;
}

}  // namespace

const clap_plugin_state_t ZR_Clap_state = {save, load};
