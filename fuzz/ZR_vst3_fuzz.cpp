// What a VST 3 host hands the plug-in, as any bytes: a state through a stream that moves a few
// bytes a call, or a block whose parameter queues hold any ids, offsets (before, inside and beyond
// the block, in any order) and values. A refused state changes nothing; every value the controller
// reports is in range; the block's output stays numbers, the same on both sides.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Vst3Changes.h"
#include "Vst3Ptr.h"
#include "Vst3Stream.h"
#include "cmd/ZR_message_box.h"
#include "formats/vst3/ZR_Vst3_Factory.h"

namespace {

// Long enough for offsets before, inside and beyond it, short enough to keep the runs quick.
constexpr int32_t kBlock = 128;

vst3::IComponent* component = nullptr;
vst3::IAudioProcessor* processor = nullptr;
vst3::IEditController* controller = nullptr;

void ignoreBox(const char*, const char*) {}

void check(bool holds) {
  if (!holds) std::abort();
}

std::vector<uint8_t> state() {
  Vst3Ptr<Vst3Stream> out(new Vst3Stream);
  check(component->getState(out.get()) == vst3::kResultOk);
  return out->bytes();
}

void checkValues() {
  for (vst3::ParamID id = 0; id < 2; ++id) {
    const vst3::ParamValue normalised = controller->getParamNormalized(id);
    check(normalised >= 0.0 && normalised <= 1.0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZR_set_message_sink(ignoreBox);
  ZR_Vst3_Factory& factory = ZR_Vst3_Factory::instance();
  void* made = nullptr;
  factory.createInstance(ZR_Vst3_Factory::kClassId.bytes, vst3::IComponent::iid.bytes, &made);
  component = static_cast<vst3::IComponent*>(made);
  check(component && component->initialize(nullptr) == vst3::kResultOk);
  component->queryInterface(vst3::IAudioProcessor::iid.bytes, &made);
  processor = static_cast<vst3::IAudioProcessor*>(made);
  component->queryInterface(vst3::IEditController::iid.bytes, &made);
  controller = static_cast<vst3::IEditController*>(made);
  vst3::ProcessSetup setup = {vst3::kRealtime, vst3::kSample32, kBlock, 44100.0};
  check(processor->setupProcessing(setup) == vst3::kResultOk && component->setActive(1) == vst3::kResultOk);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t kind = data[0] % 2, parameter = data[1];
  data += 2, size -= 2;
  if (kind == 0) {
    // The state in pieces of 1 to 16 bytes.
    const std::vector<uint8_t> before = state();
    Vst3Ptr<Vst3Stream> in(new Vst3Stream(std::vector<uint8_t>(data, data + size), parameter % 16 + 1u));
    if (component->setState(in.get()) != vst3::kResultOk) check(state() == before);
  } else {
    // Points of 11 bytes each: the parameter's id (1), the offset as a signed number (2), the
    // value's bits (8), over a block whose input is the bytes.
    std::vector<float> input(kBlock), left(kBlock), right(kBlock);
    for (size_t i = 0; i < input.size(); ++i)
      input[i] = i < size ? static_cast<int8_t>(data[i]) / 64.0f : 0.0f;
    Vst3Ptr<Vst3Changes> changes(new Vst3Changes);
    for (size_t at = 0; at + 11 <= size; at += 11) {
      int16_t offset = 0;
      double value = 0.0;
      std::memcpy(&offset, data + at + 1, sizeof offset);
      std::memcpy(&value, data + at + 3, sizeof value);
      changes->add(data[at] % 3, offset, value);
    }
    float* in[] = {input.data()};
    float* out[] = {left.data(), right.data()};
    vst3::AudioBusBuffers inputs{1, 0, {in}};
    vst3::AudioBusBuffers outputs{2, 0, {out}};
    vst3::ProcessData block = {vst3::kRealtime,
                               vst3::kSample32,
                               parameter % 2 ? kBlock : 0,
                               1,
                               1,
                               &inputs,
                               &outputs,
                               changes.get(),
                               nullptr,
                               nullptr,
                               nullptr,
                               nullptr};
    check(processor->process(block) == vst3::kResultOk);
    // The input is clipped to full scale; the filter's overshoot stays within the engine's fixed
    // point, twice full scale.
    for (size_t i = 0; i < left.size(); ++i)
      check(std::isfinite(left[i]) && std::fabs(left[i]) <= 2.0f && left[i] == right[i]);
  }
  checkValues();
  return 0;
}
