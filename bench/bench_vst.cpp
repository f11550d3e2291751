// Plug-in files as a host runs them, side by side in one run: each loaded through its VST 2.4 entry
// by the test host's library (dlopen, then the effect record only), opened at 44.1 kHz and fed white
// noise in host blocks of 32, 64, 512 and 4096 frames; in ns per sample. By default this build's
// qorm.so and the best peer we know, LSP's parametric equaliser (Debian's lsp-plugins-vst) with its
// first band made a low-pass by parameters 10, 12 and 15 at 0.55, 0.5 and 0.59168 (low-pass, slope
// x2, 1000 Hz). --plugin=NAME=PATH adds another file, another build of qorm.so for one:
//
//   bench_vst --plugin=main=/path/to/main/build/native/qorm.so --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestEffect.h"
#include "TestHost.h"

namespace {

constexpr float kRate = 44100.0f;
constexpr int32_t kBlocks[] = {32, 64, 512, 4096};

struct PluginFile {
  std::string name;
  std::string path;
  std::vector<std::pair<VstInt32, float>> parameters;  // set after the effect is switched on
};

// One effect, open and switched on, with noise to process and room for its outputs.
class Running {
 public:
  bool start(const PluginFile& file) {
    if (!host_.load(file.path)) {
      std::fprintf(stderr, "bench_vst: %s left out: %s\n", file.name.c_str(), host_.error().c_str());
      return false;
    }
    effect_ = std::make_unique<TestEffect>(host_.create());
    if (!effect_->record) return false;
    effect_->dispatch(effOpen);
    effect_->dispatch(effSetSampleRate, 0, 0, nullptr, kRate);
    effect_->dispatch(effSetBlockSize, 0, kBlocks[3]);
    effect_->dispatch(effMainsChanged, 0, 1);
    effect_->dispatch(effStartProcess);
    for (const auto& [index, value] : file.parameters) effect_->setParameter(index, value);
    uint32_t seed = 12345;
    input_.resize(static_cast<size_t>(kBlocks[3]));
    for (float& s : input_) {
      seed = seed * 1664525u + 1013904223u;
      s = static_cast<float>(static_cast<int32_t>(seed)) * 0x1p-31f;
    }
    outputs_.assign(static_cast<size_t>(effect_->record->numOutputs), std::vector<float>(input_.size()));
    in_.assign(static_cast<size_t>(effect_->record->numInputs), input_.data());
    for (std::vector<float>& channel : outputs_) out_.push_back(channel.data());
    return true;
  }

  void process(int32_t frames) {
    effect_->record->processReplacing(effect_->record, in_.data(), out_.data(), frames);
  }

 private:
  TestHost host_;
  std::unique_ptr<TestEffect> effect_;
  std::vector<float> input_;
  std::vector<std::vector<float>> outputs_;
  std::vector<float*> in_, out_;  // the channels as the record takes them
};

void timeBlocks(benchmark::State& state, Running& running) {
  const auto frames = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    running.process(frames);
    benchmark::ClobberMemory();
  }
  state.counters["per_sample"] =
      benchmark::Counter(static_cast<double>(frames),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<PluginFile> files = {
      {"qorm", QORM_SO, {}},
      {"lsp_para_equalizer_x16_mono",
       "/usr/lib/vst/lsp-plugins/para-equalizer-x16-mono.so",
       {{10, 0.55f}, {12, 0.5f}, {15, 0.59168f}}},
  };
  // Our own option out of the way of Google Benchmark's.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const char* name = argv[i] + 9;
    const char* equals = std::strncmp(argv[i], "--plugin=", 9) == 0 ? std::strchr(name, '=') : nullptr;
    if (equals)
      files.push_back({std::string(name, static_cast<size_t>(equals - name)), equals + 1, {}});
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  std::vector<std::unique_ptr<Running>> running;
  std::vector<const char*> names;
  for (const PluginFile& file : files) {
    auto effect = std::make_unique<Running>();
    if (!effect->start(file)) continue;
    running.push_back(std::move(effect));
    names.push_back(file.name.c_str());
  }
  for (int32_t frames : kBlocks)
    for (size_t k = 0; k < running.size(); ++k)
      benchmark::RegisterBenchmark(names[k], timeBlocks, std::ref(*running[k]))
          ->ArgName("block")
          ->Arg(frames);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // One test host answers callbacks at a time, the one made last: close in reverse order of opening.
  while (!running.empty()) running.pop_back();
  return 0;
}
