// The whole block path as a host drives it: processReplacing through the effect record at host
// block sizes 32, 64, 512 and 4096, against the bare graph (the soundpipe's pass over samples already
// in the engine's buffers), run as one fused loop and node by node. Both in ns per sample; the
// difference is the float conversion, clipping, the block cutting and the record's entry. Beside it
// the CLAP file's process entry at blocks 64 and 512, with the default settings (a newer format should
// cost no more than 5 % over VST 2.4) and with a cutoff change inside every block, which cuts it there;
// and the LV2 DSP's run entry at the same blocks, with the defaults and with a new cutoff at every
// block's start (LV2 hands controls over per run call); and the VST 3 processor at the same blocks,
// with the defaults and with a cutoff change inside every block through its parameter queue. And
// setParameter in ns per call on each parameter.
#include <benchmark/benchmark.h>
#include <lv2/core/lv2.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "Vst3Changes.h"
#include "Vst3Ptr.h"
#include "engine/ZR_Buffer.h"
#include "engine/ZR_Soundpipe.h"
#include "formats/clap/ZR_Clap_Abi.h"
#include "plugin/VSTPluginMain.h"
#include "plugin/ZR_Main_Vst.h"

extern "C" const clap_plugin_entry_t clap_entry;
extern "C" vst3::IPluginFactory* ZR_COM_CALL GetPluginFactory();

namespace {

VstIntPtr host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

AEffect* startedEffect() {
  AEffect* effect = VSTPluginMain(host);
  effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 44100.0f);
  effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
  effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
  return effect;
}

std::vector<float> noise(size_t count) {
  std::vector<float> samples(count);
  uint32_t state = 12345;
  for (float& s : samples) {
    state = state * 1664525u + 1013904223u;
    s = static_cast<float>(static_cast<int32_t>(state)) * 4.6566e-10f;
  }
  return samples;
}

void perSample(benchmark::State& state, int64_t samplesPerIteration) {
  state.counters["per_sample"] =
      benchmark::Counter(static_cast<double>(samplesPerIteration),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ProcessReplacingThroughTheRecord(benchmark::State& state) {
  const auto frames = static_cast<VstInt32>(state.range(0));
  AEffect* effect = startedEffect();
  std::vector<float> input = noise(static_cast<size_t>(frames)), left(input.size()), right(input.size());
  float* in[] = {input.data()};
  float* out[] = {left.data(), right.data()};
  for (auto _ : state) {
    effect->processReplacing(effect, in, out, frames);
    benchmark::DoNotOptimize(left.data());
    benchmark::ClobberMemory();
  }
  perSample(state, frames);
  effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}

void BareGraph(benchmark::State& state) {
  const auto frames = static_cast<int32_t>(state.range(0));
  AEffect* effect = startedEffect();
  ZR_Application& app = static_cast<ZR_Main_Vst*>(effect->object)->application;
  ZR_Soundpipe* pipe = app.soundpipe();
  pipe->fusing = state.range(1) != 0;
  auto* input = static_cast<ZR_Buffer*>(app.graph[ZR_Application::kInputBuffer]);
  const std::vector<float> source = noise(ZR_Application::kBlockSize);
  for (size_t i = 0; i < source.size(); ++i) input->main[i] = static_cast<int32_t>(source[i] * 1073741824.0f);
  const int32_t engineBlock = frames < ZR_Application::kBlockSize ? frames : ZR_Application::kBlockSize;
  ZR_Soundpipe::m_bl(pipe, ZR_value::integer(engineBlock));
  for (auto _ : state) {
    for (int32_t done = 0; done < frames; done += engineBlock) pipe->process();
    benchmark::ClobberMemory();
  }
  perSample(state, frames);
  effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}

// A host's setParameter on each parameter (the index is the argument), as automation sends it: a
// new value every call, alternating between two so State really switches. In ns per call.
void SetParameter(benchmark::State& state) {
  const auto index = static_cast<VstInt32>(state.range(0));
  AEffect* effect = startedEffect();
  float value = 0.25f;
  for (auto _ : state) {
    effect->setParameter(effect, index, value);
    value = 1.0f - value;
  }
  effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}

// A host record that offers no extensions: the plug-in then asks for nothing while it processes.
const clap_host_t kClapHost = {kClapVersion,
                               nullptr,
                               "bench",
                               "",
                               "",
                               "1",
                               [](const clap_host_t*, const char*) -> const void* { return nullptr; },
                               [](const clap_host_t*) {},
                               [](const clap_host_t*) {},
                               [](const clap_host_t*) {}};

struct OneChange {
  clap_event_param_value_t event{};
  static uint32_t size(const clap_input_events_t* list) { return list->ctx ? 1u : 0u; }
  static const clap_event_header_t* get(const clap_input_events_t* list, uint32_t) {
    return &static_cast<OneChange*>(list->ctx)->event.header;
  }
};

void ClapProcess(benchmark::State& state, bool change) {
  const auto frames = static_cast<uint32_t>(state.range(0));
  clap_entry.init("");
  const auto* factory =
      static_cast<const clap_plugin_factory_t*>(clap_entry.get_factory(kClapPluginFactoryId));
  const clap_plugin_t* plugin =
      factory->create_plugin(factory, &kClapHost, factory->get_plugin_descriptor(factory, 0)->id);
  plugin->init(plugin);
  plugin->activate(plugin, 44100.0, 1, frames);
  plugin->start_processing(plugin);
  std::vector<float> input = noise(frames), left(frames), right(frames);
  float* in[] = {input.data()};
  float* out[] = {left.data(), right.data()};
  const clap_audio_buffer_t inputs = {in, nullptr, 1, 0, 0};
  clap_audio_buffer_t outputs = {out, nullptr, 2, 0, 0};
  OneChange one;
  one.event.header = {sizeof one.event, frames / 2, kClapCoreEventSpace, CLAP_EVENT_PARAM_VALUE, 0};
  one.event.param_id = 1;
  const clap_input_events_t events = {change ? &one : nullptr, OneChange::size, OneChange::get};
  const clap_output_events_t sent = {
      nullptr, [](const clap_output_events_t*, const clap_event_header_t*) { return true; }};
  const clap_process_t block = {-1, frames, nullptr, &inputs, &outputs, 1, 1, &events, &sent};
  double cutoff = 1000.0;
  for (auto _ : state) {
    one.event.value = cutoff;
    cutoff = cutoff == 1000.0 ? 1001.0 : 1000.0;
    plugin->process(plugin, &block);
    benchmark::DoNotOptimize(left.data());
    benchmark::ClobberMemory();
  }
  perSample(state, frames);
  plugin->stop_processing(plugin);
  plugin->deactivate(plugin);
  plugin->destroy(plugin);
  clap_entry.deinit();
}

void ClapProcessThroughTheEntry(benchmark::State& state) { ClapProcess(state, false); }
void ClapProcessWithAChangeInEveryBlock(benchmark::State& state) { ClapProcess(state, true); }

// The VST 3 processor as a host drives it, with no context and no handler; the change in the middle
// of every block comes in the host's queue of the cutoff, 1000 Hz and 1001 Hz in turn.
void Vst3Process(benchmark::State& state, bool change) {
  const auto frames = static_cast<int32_t>(state.range(0));
  vst3::IPluginFactory* factory = GetPluginFactory();
  vst3::PClassInfo info{};
  factory->getClassInfo(0, &info);
  void* made = nullptr;
  factory->createInstance(info.cid, vst3::IComponent::iid.bytes, &made);
  Vst3Ptr<vst3::IComponent> component(static_cast<vst3::IComponent*>(made));
  component->initialize(nullptr);
  Vst3Ptr<vst3::IAudioProcessor> processor = vst3Query<vst3::IAudioProcessor>(component.get());
  Vst3Ptr<vst3::IEditController> controller = vst3Query<vst3::IEditController>(component.get());
  vst3::ProcessSetup setup = {vst3::kRealtime, vst3::kSample32, frames, 44100.0};
  processor->setupProcessing(setup);
  component->setActive(1);
  processor->setProcessing(1);
  std::vector<float> input = noise(static_cast<size_t>(frames)), left(input.size()), right(input.size());
  float* in[] = {input.data()};
  float* out[] = {left.data(), right.data()};
  vst3::AudioBusBuffers inputs{1, 0, {in}};
  vst3::AudioBusBuffers outputs{2, 0, {out}};
  Vst3Ptr<Vst3Changes> changes[2] = {Vst3Ptr<Vst3Changes>(new Vst3Changes),
                                     Vst3Ptr<Vst3Changes>(new Vst3Changes)};
  for (int i = 0; i < 2; ++i)
    changes[i]->add(1, frames / 2, controller->plainParamToNormalized(1, 1000.0 + i));
  vst3::ProcessData data = {vst3::kRealtime, vst3::kSample32, frames,  1,       1,       &inputs,
                            &outputs,        nullptr,         nullptr, nullptr, nullptr, nullptr};
  int turn = 0;
  for (auto _ : state) {
    data.inputParameterChanges = change ? changes[turn ^= 1].get() : nullptr;
    processor->process(data);
    benchmark::DoNotOptimize(left.data());
    benchmark::ClobberMemory();
  }
  perSample(state, frames);
  processor->setProcessing(0);
  component->setActive(0);
  component->terminate();
}

void Vst3ProcessThroughTheProcessor(benchmark::State& state) { Vst3Process(state, false); }
void Vst3ProcessWithAChangeInEveryBlock(benchmark::State& state) { Vst3Process(state, true); }

void Lv2Run(benchmark::State& state, bool change) {
  const auto frames = static_cast<uint32_t>(state.range(0));
  const LV2_Descriptor* descriptor = lv2_descriptor(0);
  const LV2_Feature* features[] = {nullptr};
  LV2_Handle plugin = descriptor->instantiate(descriptor, 44100.0, "", features);
  std::vector<float> input = noise(frames), left(frames), right(frames);
  float enabled = 1.0f, cutoff = 1000.0f;
  float* ports[] = {input.data(), left.data(), right.data(), &enabled, &cutoff};
  for (uint32_t port = 0; port < std::size(ports); ++port)
    descriptor->connect_port(plugin, port, ports[port]);
  descriptor->activate(plugin);
  for (auto _ : state) {
    if (change) cutoff = cutoff == 1000.0f ? 1001.0f : 1000.0f;
    descriptor->run(plugin, frames);
    benchmark::DoNotOptimize(left.data());
    benchmark::ClobberMemory();
  }
  perSample(state, frames);
  descriptor->deactivate(plugin);
  descriptor->cleanup(plugin);
}

void Lv2RunThroughTheEntry(benchmark::State& state) { Lv2Run(state, false); }
void Lv2RunWithANewCutoffAtEveryBlock(benchmark::State& state) { Lv2Run(state, true); }

}  // namespace

BENCHMARK(SetParameter)->ArgName("index")->Arg(0)->Arg(1);
BENCHMARK(ProcessReplacingThroughTheRecord)->Arg(32)->Arg(64)->Arg(512)->Arg(4096);
BENCHMARK(ClapProcessThroughTheEntry)->Arg(64)->Arg(512);
BENCHMARK(ClapProcessWithAChangeInEveryBlock)->Arg(64)->Arg(512);
BENCHMARK(Vst3ProcessThroughTheProcessor)->Arg(64)->Arg(512);
BENCHMARK(Vst3ProcessWithAChangeInEveryBlock)->Arg(64)->Arg(512);
BENCHMARK(Lv2RunThroughTheEntry)->Arg(64)->Arg(512);
BENCHMARK(Lv2RunWithANewCutoffAtEveryBlock)->Arg(64)->Arg(512);
BENCHMARK(BareGraph)->ArgNames({"frames", "fused"})->ArgsProduct({{32, 512, 4096}, {1, 0}});
BENCHMARK_MAIN();
