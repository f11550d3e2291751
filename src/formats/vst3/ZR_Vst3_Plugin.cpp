#include "formats/vst3/ZR_Vst3_Plugin.h"

#include <cstring>

#include "formats/common/ZR_Format_State.h"
#include "formats/vst3/ZR_Vst3_Text.h"
#include "formats/vst3/ZR_Vst3_View.h"

namespace {

// The audio buses: one input of one channel, one output of two, both main and active.
bool isAudioBus(vst3::MediaType type, vst3::BusDirection dir, int32_t index) {
  return type == vst3::kAudio && (dir == vst3::kInput || dir == vst3::kOutput) && index == 0;
}

// The state's moves through a host's stream, which may move fewer bytes than asked.
int64_t writeTo(void* stream, uint8_t* data, size_t size) {
  int32_t written = 0;
  if (static_cast<vst3::IBStream*>(stream)->write(data, static_cast<int32_t>(size), &written) !=
      vst3::kResultOk)
    return -1;
  return written;
}

// Some streams tell their end by failing to read more; a failure after bytes is one.
int64_t readFrom(void* stream, uint8_t* data, size_t size) {
  int32_t got = 0;
  if (static_cast<vst3::IBStream*>(stream)->read(data, static_cast<int32_t>(size), &got) != vst3::kResultOk)
    return got == 0 ? 0 : -1;
  return got;
}

}  // namespace

ZR_Vst3_Plugin::~ZR_Vst3_Plugin() { terminate(); }

void ZR_Vst3_Plugin::forget(ZR_Vst3_View* view) {
  if (view_ == view) view_ = nullptr;
}

vst3::tresult ZR_Vst3_Plugin::queryInterface(const vst3::TUID iid, void** obj) {
  if (!obj) return refuse(obj);
  if (offer<vst3::IComponent, vst3::IPluginBase, vst3::FUnknown>(iid, obj) ||
      offer<vst3::IAudioProcessor>(iid, obj) || offer<vst3::IEditController>(iid, obj))
    return vst3::kResultOk;
  return refuse(obj);
}

// A host that reaches the controller through the component may initialise it as either: the
// second time finds the application built.
vst3::tresult ZR_Vst3_Plugin::initialize(vst3::FUnknown* context) {
  if (!built_) {
    built_ = app_.build() == ZR_OK;
    if (!built_) return vst3::kInternalError;
  }
  if (context && !context_) {
    context->addRef();
    context_ = context;
  }
  return vst3::kResultOk;
}

// An editor still open goes before the application's widgets do.
vst3::tresult ZR_Vst3_Plugin::terminate() {
  if (view_) view_->close();
  setComponentHandler(nullptr);
  if (context_) context_->release();
  context_ = nullptr;
  if (built_) app_.destroy();
  built_ = false;
  return vst3::kResultOk;
}

// The component is its own controller.
vst3::tresult ZR_Vst3_Plugin::getControllerClassId(vst3::TUID) { return vst3::kResultFalse; }

vst3::tresult ZR_Vst3_Plugin::setIoMode(vst3::IoMode) { return vst3::kNotImplemented; }

int32_t ZR_Vst3_Plugin::getBusCount(vst3::MediaType type, vst3::BusDirection dir) {
  return isAudioBus(type, dir, 0) ? 1 : 0;
}

vst3::tresult ZR_Vst3_Plugin::getBusInfo(vst3::MediaType type, vst3::BusDirection dir, int32_t index,
                                         vst3::BusInfo& bus) {
  if (!isAudioBus(type, dir, index)) return vst3::kInvalidArgument;
  std::memset(&bus, 0, sizeof bus);
  bus.mediaType = type;
  bus.direction = dir;
  bus.channelCount = dir == vst3::kInput ? 1 : 2;
  ZR_Vst3_Text::put(dir == vst3::kInput ? "Input" : "Output", bus.name);
  bus.busType = vst3::kMain;
  bus.flags = vst3::BusInfo::kDefaultActive;
  return vst3::kResultOk;
}

vst3::tresult ZR_Vst3_Plugin::getRoutingInfo(vst3::RoutingInfo&, vst3::RoutingInfo&) {
  return vst3::kNotImplemented;
}

// Both buses are always in use; a host may say so.
vst3::tresult ZR_Vst3_Plugin::activateBus(vst3::MediaType type, vst3::BusDirection dir, int32_t index,
                                          vst3::TBool) {
  return isAudioBus(type, dir, index) ? vst3::kResultOk : vst3::kInvalidArgument;
}

// Activation starts the audio afresh: silence in the filters.
vst3::tresult ZR_Vst3_Plugin::setActive(vst3::TBool state) {
  if (!built_) return vst3::kNotInitialized;
  if (state) app_.clear();
  return vst3::kResultOk;
}

// A refused state changes nothing.
vst3::tresult ZR_Vst3_Plugin::setState(vst3::IBStream* state) {
  if (!state) return vst3::kInvalidArgument;
  if (!built_) return vst3::kNotInitialized;
  return ZR_Format_State::load(app_, readFrom, state) ? vst3::kResultOk : vst3::kResultFalse;
}

vst3::tresult ZR_Vst3_Plugin::getState(vst3::IBStream* state) {
  if (!state) return vst3::kInvalidArgument;
  if (!built_) return vst3::kNotInitialized;
  return ZR_Format_State::save(app_, writeTo, state) ? vst3::kResultOk : vst3::kResultFalse;
}
