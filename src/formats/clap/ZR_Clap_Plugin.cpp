#include "formats/clap/ZR_Clap_Plugin.h"

#include <algorithm>
#include <cstring>

#include "app/ZR_Product.h"
#include "app/ZR_Version.h"
#include "formats/clap/ZR_Clap_Extensions.h"
#include "formats/common/ZR_Format_Block.h"

namespace {

constexpr const char* kFeatures[] = {"audio-effect", "filter", nullptr};

// The extensions by id, as the host asks for them.
struct Extension {
  const char* id;
  const void* table;
};
const Extension kExtensions[] = {
    {kClapExtAudioPorts, &ZR_Clap_audioPorts},
    {kClapExtParams, &ZR_Clap_params},
    {kClapExtState, &ZR_Clap_state},
    {kClapExtLatency, &ZR_Clap_latency},
    {kClapExtGui, &ZR_Clap_gui},
    {kClapExtTimerSupport, &ZR_Clap_timerSupport},
    {kClapExtPosixFdSupport, &ZR_Clap_posixFdSupport},
};

// A value event of the core space for one of ours, or null.
const clap_event_param_value_t* paramValue(const clap_event_header_t* event) {
  if (!event || event->space_id != kClapCoreEventSpace || event->type != CLAP_EVENT_PARAM_VALUE ||
      event->size < sizeof(clap_event_param_value_t))
    return nullptr;
  return reinterpret_cast<const clap_event_param_value_t*>(event);
}

// What a block that could not run leaves in the outputs it has: silence.
void silence(const clap_process_t& process) {
  for (uint32_t port = 0; process.audio_outputs && port < process.audio_outputs_count; ++port) {
    const clap_audio_buffer_t& buffer = process.audio_outputs[port];
    for (uint32_t channel = 0; buffer.data32 && channel < buffer.channel_count; ++channel)
      if (buffer.data32[channel]) std::fill_n(buffer.data32[channel], process.frames_count, 0.0f);
  }
}

}  // namespace

// The identity hosts list: the id is the maker's domain reversed, then the product.
const clap_plugin_descriptor_t ZR_Clap_Plugin::kDescriptor = {
    kClapVersion,       "org.example.qorm.lowpass", ZR_Product::effectName,
    ZR_Product::vendor, ZR_Product::vendor,         ZR_Product::vendor,
    ZR_Product::vendor, ZR_Version::text,           ZR_Product::effectName,
    kFeatures,
};

ZR_Clap_Plugin::ZR_Clap_Plugin(const clap_host_t* host) : host_(host) {
  record_ = {&kDescriptor,    this,           init,  destroy, activate,     deactivate,
             startProcessing, stopProcessing, reset, process, getExtension, onMainThread};
}

ZR_Clap_Plugin::~ZR_Clap_Plugin() {
  gui_.destroy();
  if (built_) app_.destroy();
}

const void* ZR_Clap_Plugin::hostExtension(const char* id) const {
  return host_ && host_->get_extension ? host_->get_extension(host_, id) : nullptr;
}

bool ZR_Clap_Plugin::init(const clap_plugin_t* plugin) {
  ZR_Clap_Plugin& self = of(plugin);
  if (!self.built_) self.built_ = self.app_.build() == ZR_OK;
  self.gui_.findHost();
  return self.built_;
}

void ZR_Clap_Plugin::destroy(const clap_plugin_t* plugin) { delete &of(plugin); }

// The engine's blocks are cut to 512 samples whatever the host's size, so any range is taken.
bool ZR_Clap_Plugin::activate(const clap_plugin_t* plugin, double rate, uint32_t, uint32_t) {
  ZR_Clap_Plugin& self = of(plugin);
  if (!(rate > 0.0 && rate < 2147483648.0)) return false;
  self.app_.setSampleRate(rate);
  self.app_.clear();
  self.active_.store(true, std::memory_order_release);
  return true;
}

void ZR_Clap_Plugin::deactivate(const clap_plugin_t* plugin) {
  of(plugin).active_.store(false, std::memory_order_release);
}

bool ZR_Clap_Plugin::startProcessing(const clap_plugin_t*) { return true; }

void ZR_Clap_Plugin::stopProcessing(const clap_plugin_t*) {}

void ZR_Clap_Plugin::reset(const clap_plugin_t* plugin) { of(plugin).app_.clear(); }

clap_process_status ZR_Clap_Plugin::process(const clap_plugin_t* plugin, const clap_process_t* process) {
  return process ? of(plugin).run(*process) : CLAP_PROCESS_ERROR;
}

const void* ZR_Clap_Plugin::getExtension(const clap_plugin_t*, const char* id) {
  if (!id) return nullptr;
  for (const Extension& extension : kExtensions)
    if (std::strcmp(extension.id, id) == 0) return extension.table;
  return nullptr;
}

void ZR_Clap_Plugin::onMainThread(const clap_plugin_t*) {}

void ZR_Clap_Plugin::takeEvents(const clap_input_events_t* in, ZR_Format_Block* block, bool wake) {
  const uint32_t count = in && in->size && in->get ? in->size(in) : 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (const clap_event_param_value_t* change = paramValue(in->get(in, i))) {
      if (block) block->runTo(change->header.time);
      params_.setValue(change->param_id, change->value, wake);
    }
  }
}

// Buffers the plug-in cannot read or fill are the host's fault: the block fails, and the outputs it
// has are silent, as a block nobody processed must be.
clap_process_status ZR_Clap_Plugin::run(const clap_process_t& process) {
  const clap_audio_buffer_t* in = process.audio_inputs_count ? process.audio_inputs : nullptr;
  clap_audio_buffer_t* out = process.audio_outputs_count ? process.audio_outputs : nullptr;
  if (!in || !out || in->channel_count < 1 || !in->data32 || !in->data32[0] || out->channel_count < 2 ||
      !out->data32 || !out->data32[0] || !out->data32[1]) {
    silence(process);
    return CLAP_PROCESS_ERROR;
  }
  ZR_Format_Block block(app_, in->data32[0], out->data32[0], out->data32[1], process.frames_count);
  takeEvents(process.in_events, &block, false);
  block.runToEnd();
  out->constant_mask = 0;
  edits_.drainTo(process.out_events, params_);
  return CLAP_PROCESS_CONTINUE;
}
