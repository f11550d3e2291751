#include "app/ZR_Preset.h"
#include "formats/clap/ZR_Clap_Extensions.h"
#include "formats/clap/ZR_Clap_Plugin.h"

namespace {

// Streams may move fewer bytes than asked: both loops go on until all is moved, the stream ends,
// or it fails.
bool save(const clap_plugin_t* plugin, const clap_ostream_t* stream) {
  if (!stream || !stream->write) return false;
  uint8_t bytes[ZR_Preset::kBytes];
  ZR_Preset::write(ZR_Clap_Plugin::of(plugin).application(), bytes);
  for (uint64_t done = 0; done < sizeof bytes;) {
    const int64_t written = stream->write(stream, bytes + done, sizeof bytes - done);
    if (written <= 0 || static_cast<uint64_t>(written) > sizeof bytes - done) return false;
    done += static_cast<uint64_t>(written);
  }
  return true;
}

// One byte more than a state holds is read, so a longer stream is refused as a longer file is. A
// refused state changes nothing.
bool load(const clap_plugin_t* plugin, const clap_istream_t* stream) {
  if (!stream || !stream->read) return false;
  uint8_t bytes[ZR_Preset::kBytes + 1];
  uint64_t done = 0;
  while (done < sizeof bytes) {
    const int64_t read = stream->read(stream, bytes + done, sizeof bytes - done);
    if (read < 0 || static_cast<uint64_t>(read) > sizeof bytes - done) return false;
    if (read == 0) break;
    done += static_cast<uint64_t>(read);
  }
  ZR_Clap_Plugin& self = ZR_Clap_Plugin::of(plugin);
  if (ZR_Preset::read(self.application(), bytes, done) != nullptr) return false;
  // The host reads the values again; they are no automation of the user's.
  if (const auto* params = static_cast<const clap_host_params_t*>(self.hostExtension(kClapExtParams)))
    if (params->rescan) params->rescan(self.host(), CLAP_PARAM_RESCAN_VALUES);
  return true;
}

}  // namespace

const clap_plugin_state_t ZR_Clap_state = {save, load};
