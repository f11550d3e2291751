// The standalone host's audio callback on a wave-like device (44.1 kHz, 16-bit stereo interleaved,
// blocks of 441 frames) with 1, 8 and 32 instances of the product on one input, in ns per sample
// per instance, against the bare effect's processReplacing on the same block. The difference is
// the host's own share: the conversions in and out and the mixing. HostShare times the two in turn
// and reports that share of the host's time with one instance directly, and in ns per sample.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "FakeHostWindow.h"
#include "host/ZR_Host.h"
#include "plugin/VSTPluginMain.h"
#include "rts/ZR_Rts_format.h"

namespace {

constexpr int32_t kFrames = 441;

// Two interleaved 16-bit input channels and two output channels, as the wave device has them.
class WaveLikeRts : public ZR_Rts {
 public:
  WaveLikeRts() : ZR_Rts("Windows"), in_(kFrames * 2), out_(kFrames * 2) {
    uint32_t state = 12345;
    for (int16_t& s : in_) {
      state = state * 1664525u + 1013904223u;
      s = static_cast<int16_t>(state >> 16);
    }
  }
  ~WaveLikeRts() override {
    if (currentMode()) ZR_Rts::free();
  }
  ZR_error init() override {
    modes.insert(new Mode(44100, 16, kFrames, 2));
    inputs.insert(channel("Left", in_.data()));
    inputs.insert(channel("Right", in_.data() + 1));
    return ZR_OK;
  }
  ZR_error mode(Mode* m) override {
    ZR_Rts::mode(m);
    outputs.insert(channel("Left front", out_.data()));
    outputs.insert(channel("Right front", out_.data() + 1));
    return ZR_OK;
  }

 private:
  Chan* channel(const char* name, int16_t* first) {
    auto* c = new Chan;
    std::snprintf(c->name, sizeof c->name, "%s", name);
    c->count = kFrames;
    c->format = ZR_Rts_format_interleaved(16, 2);
    c->buffer = reinterpret_cast<uint8_t*>(first);  // the same block every time
    return c;
  }
  std::vector<int16_t> in_, out_;
};

void perSamplePerInstance(benchmark::State& state, int64_t instances) {
  state.counters["per_sample_instance"] =
      benchmark::Counter(static_cast<double>(kFrames * instances),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A host with the wave-like device and instances of the product, all on the left input.
class Rack {
 public:
  explicit Rack(int32_t instances) : host_(window_, VSTPluginMain) {
    devices_.insert(&device_.instanceLink);
    host_.listDevices(devices_);
    for (int32_t i = 0; i < instances; ++i) {
      host_.command(ZR_Host::kAddInstance);
      host_.command(ZR_Host::kConnectInput);
    }
  }
  ~Rack() {
    host_.shutdown();
    devices_.remove(&device_.instanceLink);
  }
  ZR_Host& host() { return host_; }

 private:
  WaveLikeRts device_;
  ZR_Chain devices_;
  FakeHostWindow window_;
  ZR_Host host_;
};

VstIntPtr plainHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

// The product as a plain host runs it, on a block of the same full-range noise as the device's.
class BareEffect {
 public:
  BareEffect() : effect_(VSTPluginMain(plainHost)), input_(kFrames), left_(kFrames), right_(kFrames) {
    effect_->dispatcher(effect_, effSetSampleRate, 0, 0, nullptr, 44100.0f);
    uint32_t seed = 12345;
    for (float& s : input_) {
      seed = seed * 1664525u + 1013904223u;
      s = static_cast<float>(static_cast<int16_t>(seed >> 16)) / 32768.0f;
    }
  }
  ~BareEffect() { effect_->dispatcher(effect_, effClose, 0, 0, nullptr, 0.0f); }
  void process() {
    float* in[] = {input_.data()};
    float* out[] = {left_.data(), right_.data()};
    effect_->processReplacing(effect_, in, out, kFrames);
  }

 private:
  AEffect* effect_;
  std::vector<float> input_, left_, right_;
};

void HostCallback(benchmark::State& state) {
  const auto instances = static_cast<int32_t>(state.range(0));
  Rack rack(instances);
  for (auto _ : state) {
    rack.host().audioBlock();
    benchmark::ClobberMemory();
  }
  perSamplePerInstance(state, instances);
}

void BareEffectBlock(benchmark::State& state) {
  BareEffect effect;
  for (auto _ : state) {
    effect.process();
    benchmark::ClobberMemory();
  }
  perSamplePerInstance(state, 1);
}

// One host block with one instance, then one bare block, in turn: whatever else loads the machine
// falls on both alike.
void HostShare(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Rack rack(1);
  BareEffect effect;
  Clock::duration host{}, bare{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    rack.host().audioBlock();
    benchmark::ClobberMemory();
    const Clock::time_point middle = Clock::now();
    effect.process();
    benchmark::ClobberMemory();
    host += middle - start;
    bare += Clock::now() - middle;
  }
  state.counters["host_share_percent"] =
      100.0 * static_cast<double>((host - bare).count()) / static_cast<double>(host.count());
  // The share in time: what stays the host's whatever the effect costs.
  const std::chrono::duration<double, std::nano> own = host - bare;
  state.counters["host_own_ns_per_sample"] =
      own.count() / static_cast<double>(kFrames) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(HostCallback)->Arg(1)->Arg(8)->Arg(32);
BENCHMARK(BareEffectBlock)->Name("BareEffect");
BENCHMARK(HostShare);
BENCHMARK_MAIN();
