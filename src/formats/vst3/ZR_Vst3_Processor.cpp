// The plug-in's audio processor: its buses' arrangements, its sample size and its blocks.
#include <algorithm>

#include "formats/common/ZR_Format_Block.h"
#include "formats/vst3/ZR_Vst3_Changes.h"
#include "formats/vst3/ZR_Vst3_Plugin.h"

namespace {

// The silence flags of a bus of channels all silent.
uint64_t allSilent(int32_t channels) {
  if (channels <= 0) return 0;
  return channels >= 64 ? ~uint64_t{0} : (uint64_t{1} << channels) - 1;
}

// What a block that could not run leaves in the outputs it has: silence, in the sample size the
// host asked for.
void silence(const vst3::ProcessData& data) {
  if (!data.outputs || data.numSamples <= 0) return;
  const auto frames = static_cast<size_t>(data.numSamples);
  for (int32_t bus = 0; bus < data.numOutputs; ++bus) {
    vst3::AudioBusBuffers& buffers = data.outputs[bus];
    for (int32_t channel = 0; buffers.channelBuffers32 && channel < buffers.numChannels; ++channel) {
      if (data.symbolicSampleSize == vst3::kSample64) {
        if (double* samples = buffers.channelBuffers64[channel]) std::fill_n(samples, frames, 0.0);
      } else if (float* samples = buffers.channelBuffers32[channel]) {
        std::fill_n(samples, frames, 0.0f);
      }
    }
    if (buffers.channelBuffers32) buffers.silenceFlags = allSilent(buffers.numChannels);
  }
}

}  // namespace

// The one arrangement the product has: the host adapts to it when it asked for another.
vst3::tresult ZR_Vst3_Plugin::setBusArrangements(vst3::SpeakerArrangement* inputs, int32_t numIns,
                                                 vst3::SpeakerArrangement* outputs, int32_t numOuts) {
  const bool ours = numIns == 1 && numOuts == 1 && inputs && outputs && inputs[0] == vst3::kMono &&
                    outputs[0] == vst3::kStereo;
  return ours ? vst3::kResultTrue : vst3::kResultFalse;
}

vst3::tresult ZR_Vst3_Plugin::getBusArrangement(vst3::BusDirection dir, int32_t index,
                                                vst3::SpeakerArrangement& arr) {
  if (index != 0 || (dir != vst3::kInput && dir != vst3::kOutput)) return vst3::kInvalidArgument;
  arr = dir == vst3::kInput ? vst3::kMono : vst3::kStereo;
  return vst3::kResultOk;
}

// The engine takes floats only.
vst3::tresult ZR_Vst3_Plugin::canProcessSampleSize(int32_t symbolicSampleSize) {
  return symbolicSampleSize == vst3::kSample32 ? vst3::kResultTrue : vst3::kResultFalse;
}

// The engine cuts any block into blocks of its own, so any largest block is taken.
vst3::tresult ZR_Vst3_Plugin::setupProcessing(vst3::ProcessSetup& setup) {
  if (!built_) return vst3::kNotInitialized;
  if (setup.symbolicSampleSize != vst3::kSample32 ||
      !(setup.sampleRate > 0.0 && setup.sampleRate < 2147483648.0))
    return vst3::kResultFalse;
  app_.setSampleRate(setup.sampleRate);
  return vst3::kResultOk;
}

// Blocks start and stop with nothing to prepare: activation cleared the filters.
vst3::tresult ZR_Vst3_Plugin::setProcessing(vst3::TBool) { return vst3::kResultOk; }

// Buffers the plug-in cannot read or fill are the host's fault: the block fails, and the outputs it
// has are silent, as a block nobody processed must be. A block of no samples only brings changes.
vst3::tresult ZR_Vst3_Plugin::process(vst3::ProcessData& data) {
  if (!built_) {
    silence(data);
    return vst3::kNotInitialized;
  }
  ZR_Vst3_Changes changes(data.inputParameterChanges);
  ZR_Vst3_Changes::Point point{};
  if (data.numSamples == 0) {
    while (changes.next(point))
      params_.setValue(point.id, params_.fromNormalised(point.id, point.normalised), false);
    return vst3::kResultOk;
  }
  const vst3::AudioBusBuffers* in = data.numInputs > 0 ? data.inputs : nullptr;
  vst3::AudioBusBuffers* out = data.numOutputs > 0 ? data.outputs : nullptr;
  if (data.numSamples < 0 || data.symbolicSampleSize != vst3::kSample32 || !in || in->numChannels < 1 ||
      !in->channelBuffers32 || !in->channelBuffers32[0] || !out || out->numChannels < 2 ||
      !out->channelBuffers32 || !out->channelBuffers32[0] || !out->channelBuffers32[1]) {
    silence(data);
    return vst3::kInvalidArgument;
  }
  ZR_Format_Block block(app_, in->channelBuffers32[0], out->channelBuffers32[0], out->channelBuffers32[1],
                        static_cast<uint32_t>(data.numSamples));
  while (changes.next(point)) {
    block.runTo(point.offset);
    params_.setValue(point.id, params_.fromNormalised(point.id, point.normalised), false);
  }
  block.runToEnd();
  out->silenceFlags = 0;
  return vst3::kResultOk;
}
