// The CLAP file as a CLAP host loads and drives it: the entry and the factory, a plug-in's ports,
// parameters, blocks with events, flushes, state and latency, each call on the thread CLAP assigns
// it, and what the plug-in asks of the host. The editor in a host's window is in the editor tests
// (qorm_editor_test, qorm_editor_x11_test), which drive every format.
//
//   qorm_clap_test PLUGIN.clap [gtest options]
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "ClapHost.h"
#include "ProductState.h"
#include "Signal.h"

namespace {

std::string pluginPath;

constexpr clap_id kBypass = 0;
constexpr clap_id kCutoff = 1;

class Clap : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(host.load(pluginPath)) << host.error(); }
  std::unique_ptr<ClapInstance> make(ClapInstance::Options options = {}) {
    auto instance = host.create(options);
    EXPECT_NE(instance, nullptr);
    return instance;
  }
  void TearDown() override {
    for (const std::string& call : misplaced) ADD_FAILURE() << "called on the wrong thread: " << call;
  }
  // Checks that the instance called the host only on the threads CLAP allows, before it goes.
  void watch(const ClapInstance& instance) {
    const std::vector<std::string> calls = instance.misplacedCalls();
    misplaced.insert(misplaced.end(), calls.begin(), calls.end());
  }

  ClapHost host;
  std::vector<std::string> misplaced;
};

TEST_F(Clap, TheEntryOffersOneFilterPlugInFromItsFactory) {
  EXPECT_EQ(host.entry()->clap_version.major, 1u);
  EXPECT_EQ(host.entry()->get_factory("clap.no-such-factory"), nullptr);
  ASSERT_EQ(host.factory()->get_plugin_count(host.factory()), 1u);
  EXPECT_EQ(host.descriptor(1), nullptr);
  const clap_plugin_descriptor_t* d = host.descriptor();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->clap_version.major, 1u);
  EXPECT_STREQ(d->id, "org.example.qorm.lowpass");
  EXPECT_STREQ(d->name, "3-rd order Butterworth low-pass");
  EXPECT_STREQ(d->vendor, "https://qorm.example.org");
  EXPECT_STREQ(d->url, "https://qorm.example.org");
  EXPECT_STREQ(d->version, "1.0");
  std::vector<std::string> features;
  for (const char* const* f = d->features; *f; ++f) features.push_back(*f);
  EXPECT_EQ(features, (std::vector<std::string>{"audio-effect", "filter"}));
  // Another id, or no host, makes nothing.
  ClapInstance::Options options;
  EXPECT_EQ(host.create(options, "org.example.other"), nullptr);
  EXPECT_EQ(host.factory()->create_plugin(host.factory(), nullptr, d->id), nullptr);
}

TEST_F(Clap, HasOneMonoInputOneStereoOutputAndNoLatency) {
  auto clap = make();
  const auto* ports = clap->extension<clap_plugin_audio_ports_t>(kClapExtAudioPorts);
  ASSERT_NE(ports, nullptr);
  for (bool input : {true, false}) {
    ASSERT_EQ(ports->count(clap->plugin(), input), 1u);
    clap_audio_port_info_t info{};
    ASSERT_TRUE(ports->get(clap->plugin(), 0, input, &info));
    EXPECT_EQ(info.id, 0u);
    EXPECT_STREQ(info.name, input ? "Input" : "Output");
    EXPECT_EQ(info.flags, static_cast<uint32_t>(CLAP_AUDIO_PORT_IS_MAIN));
    EXPECT_EQ(info.channel_count, input ? 1u : 2u);
    EXPECT_STREQ(info.port_type, input ? kClapPortMono : kClapPortStereo);
    EXPECT_EQ(info.in_place_pair, kClapInvalidId);
    EXPECT_FALSE(ports->get(clap->plugin(), 1, input, &info));
  }
  ASSERT_TRUE(clap->activate());
  const auto* latency = clap->extension<clap_plugin_latency_t>(kClapExtLatency);
  ASSERT_NE(latency, nullptr);
  EXPECT_EQ(latency->get(clap->plugin()), 0u);
  EXPECT_EQ(clap->extension<void>("clap.no-such-extension"), nullptr);
  watch(*clap);
}

TEST_F(Clap, ParametersAreTheBypassAndTheCutoffInHertz) {
  auto clap = make();
  const auto* params = clap->extension<clap_plugin_params_t>(kClapExtParams);
  ASSERT_EQ(params->count(clap->plugin()), 2u);
  clap_param_info_t info{};
  ASSERT_TRUE(params->get_info(clap->plugin(), 0, &info));
  EXPECT_EQ(info.id, kBypass);
  EXPECT_STREQ(info.name, "Bypass");
  EXPECT_EQ(info.flags,
            static_cast<uint32_t>(CLAP_PARAM_IS_BYPASS | CLAP_PARAM_IS_STEPPED | CLAP_PARAM_IS_AUTOMATABLE));
  EXPECT_EQ(info.min_value, 0.0);
  EXPECT_EQ(info.max_value, 1.0);
  EXPECT_EQ(info.default_value, 0.0);
  ASSERT_TRUE(params->get_info(clap->plugin(), 1, &info));
  EXPECT_EQ(info.id, kCutoff);
  EXPECT_STREQ(info.name, "Cutoff");
  EXPECT_EQ(info.flags, static_cast<uint32_t>(CLAP_PARAM_IS_AUTOMATABLE));
  EXPECT_EQ(info.min_value, 20.0);
  EXPECT_EQ(info.max_value, 10000.0);
  EXPECT_EQ(info.default_value, defaultCutoff());
  EXPECT_FALSE(params->get_info(clap->plugin(), 2, &info));

  EXPECT_EQ(clap->value(kBypass), 0.0);
  EXPECT_EQ(clap->value(kCutoff), defaultCutoff());
  double value = -1.0;
  EXPECT_FALSE(params->get_value(clap->plugin(), 9, &value));
  EXPECT_EQ(clap->text(kCutoff, defaultCutoff()), "239.47897 Hz");
  EXPECT_EQ(clap->text(kBypass, 1.0), "On");
  ASSERT_TRUE(params->text_to_value(clap->plugin(), kCutoff, "1.5 kHz", &value));
  EXPECT_EQ(value, 1500.0);
  EXPECT_FALSE(params->text_to_value(clap->plugin(), kCutoff, "loud", &value));
  // What the host sets reads back as set.
  clap->flush({{0, kCutoff, 1000.0}, {0, kBypass, 1.0}});
  EXPECT_EQ(clap->value(kCutoff), 1000.0);
  EXPECT_EQ(clap->value(kBypass), 1.0);
  watch(*clap);
}

// The bypass drives the button: the filter cross-fades out over one block and the dry input comes
// through; a cutoff set inside a block acts from its sample on.
TEST_F(Clap, EventsActAtTheirSamples) {
  auto clap = make();
  ASSERT_TRUE(clap->activate());
  const std::vector<float> input = sine(5000.0, 0.5, 44100.0, 4096);
  std::vector<float> left, right;
  ASSERT_EQ(clap->process(input, left, right), CLAP_PROCESS_CONTINUE);
  EXPECT_EQ(left, right);
  EXPECT_LT(rms(left, 2048), 0.05 * rms(input)) << "5 kHz is far down at the default cutoff";

  ASSERT_EQ(clap->process(input, left, right, {{512, kBypass, 1.0}}), CLAP_PROCESS_CONTINUE);
  EXPECT_EQ(clap->value(kBypass), 1.0);
  const std::vector<float> quantised = [&] {
    std::vector<float> q(input);
    for (float& s : q) s = static_cast<float>(static_cast<int32_t>(s * 1073741824.0f)) * 0x1p-30f;
    return q;
  }();
  EXPECT_EQ(std::vector<float>(left.begin() + 1024, left.end()),
            std::vector<float>(quantised.begin() + 1024, quantised.end()))
      << "the dry input one block after the bypass";
  EXPECT_LT(rms(left, 0, 512), 0.05 * rms(input)) << "still filtered before it";

  clap->process(input, left, right, {{0, kBypass, 0.0}, {100, kCutoff, 10000.0}});
  EXPECT_EQ(clap->value(kCutoff), 10000.0);
  ASSERT_EQ(clap->process(input, left, right), CLAP_PROCESS_CONTINUE);
  EXPECT_GT(rms(left, 2048), 0.5 * rms(input)) << "5 kHz passes a cutoff of 10 kHz";
  watch(*clap);
}

// Buffers a plug-in cannot use fail the block and leave the outputs it has silent; samples beyond
// full scale or no number at all are clipped, never passed on.
TEST_F(Clap, BadBlocksFailSilentlyAndWildSamplesAreClipped) {
  auto clap = make();
  ASSERT_TRUE(clap->activate());
  std::vector<float> input(64, 0.5f), left(64, 7.0f), right(64, 7.0f);
  float* in[] = {input.data()};
  float* out[] = {left.data(), right.data()};
  float* oneOut[] = {left.data()};
  const clap_audio_buffer_t inputs = {in, nullptr, 1, 0, 0};
  const clap_audio_buffer_t noData = {nullptr, nullptr, 1, 0, 0};
  clap_audio_buffer_t outputs = {out, nullptr, 2, 0, 0};
  clap_audio_buffer_t mono = {oneOut, nullptr, 1, 0, 0};
  const struct {
    const char* name;
    const clap_audio_buffer_t* in;
    uint32_t ins;
    clap_audio_buffer_t* out;
  } cases[] = {
      {"no input", nullptr, 0, &outputs},
      {"an input without data", &noData, 1, &outputs},
      {"one output channel", &inputs, 1, &mono},
  };
  for (const auto& c : cases) {
    std::fill(left.begin(), left.end(), 7.0f);
    const clap_process_t block = {-1, 64, nullptr, c.in, c.out, c.ins, 1, nullptr, nullptr};
    clap_process_status status = CLAP_PROCESS_CONTINUE;
    clap->onAudioThread([&] { status = clap->plugin()->process(clap->plugin(), &block); });
    EXPECT_EQ(status, CLAP_PROCESS_ERROR) << c.name;
    EXPECT_EQ(left, std::vector<float>(64, 0.0f)) << c.name;
  }
  clap->flush({{0, kBypass, 1.0}});
  input = {std::numeric_limits<float>::quiet_NaN(), 3.0f, -1e30f, std::numeric_limits<float>::infinity()};
  std::vector<float> l, r;
  for (int block = 0; block < 3; ++block) clap->process(input, l, r);  // past the cross-fade
  EXPECT_EQ(l, (std::vector<float>{-1.0f, 1.0f, -1.0f, 1.0f}));
  watch(*clap);
}

// The state is the preset file's bytes; a stream that moves a byte at a time moves the same.
TEST_F(Clap, TheStateIsThePresetFileAndComesBackWhole) {
  auto clap = make();
  clap->flush({{0, kBypass, 1.0}});
  const std::vector<uint8_t> state = clap->save();
  EXPECT_EQ(state, presetBytes(0, 1500.0f));
  EXPECT_EQ(clap->save(1), state);
  auto other = make();
  ASSERT_TRUE(other->load(presetBytes(1, 2515.0f), 1));
  EXPECT_EQ(other->value(kBypass), 0.0);
  EXPECT_EQ(other->value(kCutoff), 643.75);
  EXPECT_EQ(other->valueRescans(), 1) << "the host reads the values again";
  ASSERT_TRUE(other->load(state));
  EXPECT_EQ(other->value(kBypass), 1.0);
  EXPECT_EQ(other->value(kCutoff), defaultCutoff());
  EXPECT_EQ(other->save(), state);
  // A cutoff a knob value gives comes back exactly from the state of another instance.
  clap->flush({{0, kCutoff, 643.75}});
  ASSERT_TRUE(other->load(clap->save()));
  EXPECT_EQ(other->value(kCutoff), 643.75);
  watch(*clap);
  watch(*other);
}

TEST_F(Clap, BadStatesAreRefusedAndChangeNothing) {
  auto clap = make();
  for (const BadState& c : badStates()) {
    EXPECT_FALSE(clap->load(c.bytes)) << c.name;
    EXPECT_EQ(clap->value(kBypass), 0.0) << c.name;
    EXPECT_EQ(clap->value(kCutoff), defaultCutoff()) << c.name;
  }
  EXPECT_EQ(clap->valueRescans(), 0);
  watch(*clap);
}

TEST_F(Clap, EveryInstanceKeepsItsOwnValues) {
  std::vector<std::unique_ptr<ClapInstance>> instances;
  for (int i = 0; i < 4; ++i) instances.push_back(make());
  for (size_t i = 0; i < instances.size(); ++i) {
    ASSERT_TRUE(instances[i]->activate(48000.0, 256));
    std::vector<float> l, r;
    instances[i]->process(sine(440.0, 0.5, 44100.0, 256), l, r, {{10, kCutoff, 100.0 * (i + 1)}});
  }
  for (size_t i = 0; i < instances.size(); ++i) {
    EXPECT_EQ(instances[i]->value(kCutoff), 100.0 * (i + 1));
    watch(*instances[i]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: qorm_clap_test PLUGIN.clap [gtest options]\n");
    return 2;
  }
  pluginPath = argv[1];
  return RUN_ALL_TESTS();
}
