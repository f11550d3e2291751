// The VST 3 bundle as a VST 3 host loads and drives it: the module's entry and factory with its class
// information, a plug-in's component, processor and controller, buses and arrangements, parameters,
// blocks with parameter queues, flushes, state through streams, each call on the thread VST 3
// assigns it. The editor's view in a host's window is in the editor tests (qorm_editor_test,
// qorm_editor_x11_test), which drive every format. The packages run this on the bundle where they
// installed it.
//
//   qorm_vst3_test QORM.vst3 [gtest options]
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "ProductState.h"
#include "Signal.h"
#include "Vst3Host.h"
#include "Vst3Module.h"
#include "Vst3Stream.h"

namespace {

std::string bundlePath;

// The bundle's path, which main sets from the first argument before any test runs; SetUp loads it
// anew for each test.
constexpr vst3::ParamID kBypass = 0;
constexpr vst3::ParamID kCutoff = 1;
// The class id as hosts write it, the same on every platform.
constexpr char kClassId[] = "550E5425A4064B2CAAE382F19D16EA60";

// The normalised value of a cutoff: the knob's travel.
double travel(double hertz) { return std::sqrt((hertz - 20.0) / 9980.0); }

// What a user typed, as the host hands it over.
void type(const char* text, vst3::String128& typed) {
  // At most 127 characters are copied, so the terminator at typed[i] always fits in the 128 slots.
  // Each byte widens to one UTF-16 unit, so "On" fills typed[0] and typed[1] and puts the zero in
  // typed[2].
  size_t i = 0;
  for (; text[i] && i + 1 < 128; ++i) typed[i] = static_cast<unsigned char>(text[i]);
  typed[i] = 0;
}

// Reads up to the first zero, or all N units if there is none, and casts each unit to char, so
// only ASCII text reads back as it was written.
template <size_t N>
std::string ascii(const vst3::char16 (&text)[N]) {
  std::string out;
  for (size_t i = 0; i < N && text[i]; ++i) out += static_cast<char>(text[i]);
  return out;
}

// Each test loads the bundle in SetUp and makes its instances through make. It hands each instance
// to watch before that instance goes, and TearDown then reports every wrong-thread call collected.
class Vst3 : public testing::Test {
 protected:
  // An assertion in SetUp keeps the test body from running when the bundle cannot be loaded, and
  // host.error() gives the reason.
  void SetUp() override { ASSERT_TRUE(host.load(bundlePath)) << host.error(); }
  std::unique_ptr<Vst3Instance> make() {
    auto instance = host.create();
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value; a
    // test that needs the instance asserts on it itself.
    EXPECT_NE(instance, nullptr) << host.error();
    return instance;
  }
  void TearDown() override {
    for (const std::string& call : misplaced) ADD_FAILURE() << "called on the wrong thread: " << call;
  }
  // Checks that the instance called the host only on the threads VST 3 allows, before it goes.
  void watch(const Vst3Instance& instance) {
    // The calls are copied here because the instances are destroyed at the end of the test body,
    // before TearDown runs.
    const std::vector<std::string> calls = instance.misplacedCalls();
    misplaced.insert(misplaced.end(), calls.begin(), calls.end());
  }

  Vst3Host host;
  std::vector<std::string> misplaced;
};

TEST_F(Vst3, TheFactoryOffersOneFilterEffectOfTheMaker) {
  vst3::IPluginFactory& factory = host.factory();
  vst3::PFactoryInfo about{};
  ASSERT_EQ(factory.getFactoryInfo(&about), vst3::kResultOk);
  EXPECT_STREQ(about.vendor, "https://qorm.example.org");
  EXPECT_STREQ(about.url, "https://qorm.example.org");
  EXPECT_EQ(about.flags, vst3::PFactoryInfo::kUnicode);
  // Exactly one class is offered, and index 1 must fail below.
  ASSERT_EQ(factory.countClasses(), 1);

  vst3::PClassInfo info{};
  ASSERT_EQ(factory.getClassInfo(0, &info), vst3::kResultOk);
  EXPECT_EQ(Vst3Module::canonicalText(info.cid), kClassId);
  EXPECT_EQ(info.cardinality, vst3::PClassInfo::kManyInstances);
  EXPECT_STREQ(info.category, "Audio Module Class");
  EXPECT_STREQ(info.name, "3-rd order Butterworth low-pass");
  EXPECT_NE(factory.getClassInfo(1, &info), vst3::kResultOk);

  ASSERT_NE(host.factory2(), nullptr);
  vst3::PClassInfo2 info2{};
  ASSERT_EQ(host.factory2()->getClassInfo2(0, &info2), vst3::kResultOk);
  EXPECT_EQ(Vst3Module::canonicalText(info2.cid), kClassId);
  EXPECT_STREQ(info2.category, "Audio Module Class");
  EXPECT_STREQ(info2.name, "3-rd order Butterworth low-pass");
  EXPECT_EQ(info2.classFlags, 0u) << "one object, not distributable";
  EXPECT_STREQ(info2.subCategories, "Fx|Filter");
  EXPECT_STREQ(info2.vendor, "https://qorm.example.org");
  EXPECT_STREQ(info2.version, "1.0");
  // rfind from position 0 tests that sdkVersion begins with "VST 3", so any version after it
  // passes.
  EXPECT_EQ(std::string(info2.sdkVersion).rfind("VST 3", 0), 0u) << info2.sdkVersion;

  ASSERT_NE(host.factory3(), nullptr);
  vst3::PClassInfoW infoW{};
  ASSERT_EQ(host.factory3()->getClassInfoUnicode(0, &infoW), vst3::kResultOk);
  EXPECT_EQ(Vst3Module::canonicalText(infoW.cid), kClassId);
  EXPECT_EQ(ascii(infoW.name), "3-rd order Butterworth low-pass");
  EXPECT_STREQ(infoW.subCategories, "Fx|Filter");
  EXPECT_EQ(ascii(infoW.vendor), "https://qorm.example.org");
  EXPECT_EQ(ascii(infoW.version), "1.0");
  // A null host context is accepted.
  EXPECT_EQ(host.factory3()->setHostContext(nullptr), vst3::kResultOk);

  // Another class, or no answer to give, makes nothing.
  void* made = &info;
  // made starts out pointing at info, so the check below shows that a refused createInstance sets
  // it to null. other is a class id that differs from the product's.
  char other[16] = {};
  EXPECT_NE(factory.createInstance(other, vst3::IComponent::iid.bytes, &made), vst3::kResultOk);
  EXPECT_EQ(made, nullptr);
  // A null out pointer must be refused rather than written through.
  EXPECT_NE(factory.createInstance(info.cid, vst3::IComponent::iid.bytes, nullptr), vst3::kResultOk);
}

// Hosts on every platform read the same ids from the same bytes of theirs.
TEST_F(Vst3, InterfaceIdsLieInMemoryAsThePlatformsHostsReadThem) {
  // canonicalText prints an id's 16 bytes in the order hosts write them, so a byte layout that
  // differed by platform would show up as different text.
  EXPECT_EQ(Vst3Module::canonicalText(vst3::FUnknown::iid.bytes), "0000000000000000C000000000000046");
  EXPECT_EQ(Vst3Module::canonicalText(vst3::IComponent::iid.bytes), "E831FF31F2D54301928EBBEE25697802");
  EXPECT_EQ(Vst3Module::canonicalText(vst3::IPluginFactory3::iid.bytes), "4555A2ABC1234E579B12291036878931");
}

// One object is the component, its processor and its controller, and answers as one.
TEST_F(Vst3, ThePlugInIsItsOwnController) {
  auto vst3 = make();
  // make only records a failure, so the test stops here if no instance was made.
  ASSERT_NE(vst3, nullptr);
  vst3::TUID controllerClass = {};
  // The call must fail: there is no separate controller class to name, since the component is its
  // own controller.
  EXPECT_NE(vst3->component().getControllerClassId(controllerClass), vst3::kResultOk);
  // Querying FUnknown through each interface and comparing the pointers tests identity. Interfaces
  // of one object all give the same FUnknown pointer.
  Vst3Ptr<vst3::FUnknown> fromComponent = vst3Query<vst3::FUnknown>(&vst3->component());
  Vst3Ptr<vst3::FUnknown> fromController = vst3Query<vst3::FUnknown>(&vst3->controller());
  Vst3Ptr<vst3::FUnknown> fromProcessor = vst3Query<vst3::FUnknown>(&vst3->processor());
  ASSERT_TRUE(fromComponent);
  EXPECT_EQ(fromComponent.get(), fromController.get());
  EXPECT_EQ(fromComponent.get(), fromProcessor.get());
  EXPECT_TRUE(vst3Query<vst3::IPluginBase>(&vst3->controller()));
  // none starts out non-null, so the test can see queryInterface clear it when it answers
  // kNoInterface. IRunLoop is here an interface the plug-in does not answer for.
  void* none = &controllerClass;
  EXPECT_EQ(vst3->component().queryInterface(vst3::IRunLoop::iid.bytes, &none), vst3::kNoInterface);
  EXPECT_EQ(none, nullptr);
  watch(*vst3);
}

TEST_F(Vst3, HasOneMonoInputAndOneStereoOutputAndRefusesOtherArrangements) {
  auto vst3 = make();
  vst3::IComponent& component = vst3->component();
  vst3::IAudioProcessor& processor = vst3->processor();
  for (vst3::BusDirection dir : {vst3::kInput, vst3::kOutput}) {
    ASSERT_EQ(component.getBusCount(vst3::kAudio, dir), 1);
    EXPECT_EQ(component.getBusCount(vst3::kEvent, dir), 0);
    vst3::BusInfo bus{};
    ASSERT_EQ(component.getBusInfo(vst3::kAudio, dir, 0, bus), vst3::kResultOk);
    EXPECT_EQ(bus.channelCount, dir == vst3::kInput ? 1 : 2);
    EXPECT_EQ(ascii(bus.name), dir == vst3::kInput ? "Input" : "Output");
    EXPECT_EQ(bus.busType, vst3::kMain);
    EXPECT_EQ(bus.flags, vst3::BusInfo::kDefaultActive);
    // Index 1 is out of range in each direction, because each has a single audio bus.
    EXPECT_NE(component.getBusInfo(vst3::kAudio, dir, 1, bus), vst3::kResultOk);
    EXPECT_EQ(component.activateBus(vst3::kAudio, dir, 0, 1), vst3::kResultOk);
    vst3::SpeakerArrangement arrangement = 0;
    ASSERT_EQ(processor.getBusArrangement(dir, 0, arrangement), vst3::kResultOk);
    EXPECT_EQ(arrangement, dir == vst3::kInput ? vst3::kMono : vst3::kStereo);
  }
  vst3::SpeakerArrangement mono = vst3::kMono, stereo = vst3::kStereo,
                           pair[] = {vst3::kStereo, vst3::kStereo};
  // Only mono in with stereo out gives kResultTrue. A stereo input, two output buses or a mono
  // output is each refused with kResultFalse.
  EXPECT_EQ(processor.setBusArrangements(&mono, 1, &stereo, 1), vst3::kResultTrue);
  EXPECT_EQ(processor.setBusArrangements(&stereo, 1, &stereo, 1), vst3::kResultFalse);
  EXPECT_EQ(processor.setBusArrangements(&mono, 1, pair, 2), vst3::kResultFalse);
  EXPECT_EQ(processor.setBusArrangements(&mono, 1, &mono, 1), vst3::kResultFalse);
  vst3::SpeakerArrangement arrangement = 0;
  processor.getBusArrangement(vst3::kInput, 0, arrangement);
  EXPECT_EQ(arrangement, vst3::kMono) << "a refused arrangement leaves the product's";

  EXPECT_EQ(processor.canProcessSampleSize(vst3::kSample32), vst3::kResultTrue);
  EXPECT_EQ(processor.canProcessSampleSize(vst3::kSample64), vst3::kResultFalse);
  // Fails because canProcessSampleSize refused 64-bit samples above; the 32-bit start that follows
  // succeeds.
  EXPECT_FALSE(vst3->start(44100.0, vst3::kSample64)) << "64-bit processing is refused";
  ASSERT_TRUE(vst3->start(48000.0));
  EXPECT_EQ(processor.getLatencySamples(), 0u);
  EXPECT_EQ(processor.getTailSamples(), 0u);
  watch(*vst3);
}

TEST_F(Vst3, ParametersAreTheBypassAndTheCutoffInHertz) {
  auto vst3 = make();
  vst3::IEditController& controller = vst3->controller();
  ASSERT_EQ(controller.getParameterCount(), 2);
  vst3::ParameterInfo info{};
  ASSERT_EQ(controller.getParameterInfo(0, info), vst3::kResultOk);
  EXPECT_EQ(info.id, kBypass);
  EXPECT_EQ(ascii(info.title), "Bypass");
  EXPECT_EQ(ascii(info.units), "");
  // A step count of 1 makes the bypass a two-state switch.
  EXPECT_EQ(info.stepCount, 1);
  EXPECT_EQ(info.defaultNormalizedValue, 0.0);
  EXPECT_EQ(info.flags, vst3::ParameterInfo::kCanAutomate | vst3::ParameterInfo::kIsBypass);
  ASSERT_EQ(controller.getParameterInfo(1, info), vst3::kResultOk);
  EXPECT_EQ(info.id, kCutoff);
  EXPECT_EQ(ascii(info.title), "Cutoff");
  EXPECT_EQ(ascii(info.units), "Hz");
  EXPECT_EQ(info.stepCount, 0);
  // The default normalised cutoff must equal travel of the default cutoff exactly, so the plug-in
  // uses the same square-root curve.
  EXPECT_EQ(info.defaultNormalizedValue, travel(defaultCutoff()));
  EXPECT_EQ(info.flags, vst3::ParameterInfo::kCanAutomate);
  EXPECT_NE(controller.getParameterInfo(2, info), vst3::kResultOk);
  // A negative index is refused as well as one past the end.
  EXPECT_NE(controller.getParameterInfo(-1, info), vst3::kResultOk);

  EXPECT_EQ(vst3->normalised(kBypass), 0.0);
  EXPECT_EQ(vst3->plain(kCutoff), defaultCutoff());
  // Cutoff text has five decimal places and the unit.
  EXPECT_EQ(vst3->text(kCutoff, vst3->normalised(kCutoff)), "239.47897 Hz");
  EXPECT_EQ(vst3->text(kBypass, 1.0), "On");
  EXPECT_EQ(vst3->text(kBypass, 0.0), "Off");
  // An unknown parameter id gives empty text rather than an error code.
  EXPECT_EQ(vst3->text(7, 0.5), "");
  vst3::String128 typed;
  vst3::ParamValue value = -1.0;
  type("1.5 kHz", typed);
  // "1.5 kHz" must read as 1500 Hz, so the kHz suffix scales the number by 1000.
  ASSERT_EQ(controller.getParamValueByString(kCutoff, typed, value), vst3::kResultOk);
  EXPECT_EQ(controller.normalizedParamToPlain(kCutoff, value), 1500.0);
  type("On", typed);
  ASSERT_EQ(controller.getParamValueByString(kBypass, typed, value), vst3::kResultOk);
  EXPECT_EQ(value, 1.0);
  type("loud", typed);
  EXPECT_NE(controller.getParamValueByString(kCutoff, typed, value), vst3::kResultOk);
  // The micro sign replaces the first letter of "loud", and a first character beyond ASCII is
  // refused as well.
  typed[0] = u'\u00b5';
  EXPECT_NE(controller.getParamValueByString(kCutoff, typed, value), vst3::kResultOk);

  // Every form of a cutoff comes back as the cutoff: plain, normalised, text, set and read back.
  for (double hertz : {20.0, 100.0, 239.478973388671875, 643.75, 1000.0, 4321.5, 10000.0}) {
    // The round trips are checked with exact equality. With travel's curve, 20 Hz maps to 0 and
    // 10000 Hz to 1, and 643.75 Hz maps to sqrt(623.75 / 9980) = sqrt(0.0625) = 0.25.
    const vst3::ParamValue normalised = controller.plainParamToNormalized(kCutoff, hertz);
    EXPECT_EQ(controller.normalizedParamToPlain(kCutoff, normalised), hertz) << hertz;
    ASSERT_EQ(controller.setParamNormalized(kCutoff, normalised), vst3::kResultOk);
    EXPECT_EQ(vst3->plain(kCutoff), hertz);
    EXPECT_EQ(vst3->normalised(kCutoff), normalised);
    // The printed text must parse back to exactly the same normalised value, so five decimals are
    // enough for every cutoff in this list.
    type(vst3->text(kCutoff, normalised).c_str(), typed);
    ASSERT_EQ(controller.getParamValueByString(kCutoff, typed, value), vst3::kResultOk);
    EXPECT_EQ(value, normalised) << hertz;
  }
  // Setting an unknown id is refused.
  EXPECT_NE(controller.setParamNormalized(9, 0.5), vst3::kResultOk);
  watch(*vst3);
}

// The bypass drives the button: the filter cross-fades out over one block and the dry input comes
// through; a cutoff queued inside a block acts from its sample on, and a flush sets values.
TEST_F(Vst3, QueuedChangesActAtTheirSamples) {
  auto vst3 = make();
  ASSERT_TRUE(vst3->start());
  const std::vector<float> input = sine(5000.0, 0.5, 44100.0, 4096);
  std::vector<float> left, right;
  ASSERT_EQ(vst3->process(input, left, right), vst3::kResultOk);
  // The mono input is filtered once and written to both output channels, so left and right are
  // equal.
  EXPECT_EQ(left, right);
  EXPECT_LT(rms(left, 2048), 0.05 * rms(input)) << "5 kHz is far down at the default cutoff";

  // The bypass is queued at sample 512 of the block, not at its start.
  ASSERT_EQ(vst3->process(input, left, right, {{512, kBypass, 1.0}}), vst3::kResultOk);
  EXPECT_EQ(vst3->normalised(kBypass), 1.0);
  std::vector<float> quantised(input);
  // The dry path is expected to equal the input after a round trip through 2^30 steps, truncated
  // toward zero; 0.5, for instance, comes back as 0.5.
  for (float& s : quantised) s = static_cast<float>(static_cast<int32_t>(s * 1073741824.0f)) * 0x1p-30f;
  // The output equals the dry input from sample 1024 on, 512 samples after the change, so the
  // cross-fade ends within that span.
  EXPECT_EQ(std::vector<float>(left.begin() + 1024, left.end()),
            std::vector<float>(quantised.begin() + 1024, quantised.end()))
      << "the dry input one block after the bypass";
  EXPECT_LT(rms(left, 0, 512), 0.05 * rms(input)) << "still filtered before it";

  // The bypass turns off at sample 0 and the cutoff jumps at sample 100 to normalised 1.0, which
  // is travel of 10000 Hz.
  vst3->process(input, left, right, {{0, kBypass, 0.0}, {100, kCutoff, 1.0}});
  EXPECT_EQ(vst3->plain(kCutoff), 10000.0);
  ASSERT_EQ(vst3->process(input, left, right), vst3::kResultOk);
  EXPECT_GT(rms(left, 2048), 0.5 * rms(input)) << "5 kHz passes a cutoff of 10 kHz";

  // A flush carries parameter changes without audio. travel(643.75) is 0.25, and it must come back
  // as exactly 643.75 Hz.
  ASSERT_EQ(vst3->flush({{0, kCutoff, travel(643.75)}, {0, kBypass, 1.0}}), vst3::kResultOk);
  EXPECT_EQ(vst3->plain(kCutoff), 643.75);
  EXPECT_EQ(vst3->normalised(kBypass), 1.0);
  watch(*vst3);
}

// Buffers a plug-in cannot use fail the block and leave the outputs it has silent; samples beyond
// full scale or no number at all are clipped, never passed on.
TEST_F(Vst3, BadBlocksFailSilentlyAndWildSamplesAreClipped) {
  auto vst3 = make();
  ASSERT_TRUE(vst3->start());
  std::vector<float> input(64, 0.5f), left(64, 7.0f), right(64, 7.0f);
  float* in[] = {input.data()};
  float* out[] = {left.data(), right.data()};
  // The braces fill numChannels, silenceFlags and the 32-bit channel pointer array, in that order.
  vst3::AudioBusBuffers inputs{1, 0, {in}};
  vst3::AudioBusBuffers noData{1, 0, {nullptr}};
  vst3::AudioBusBuffers outputs{2, 0, {out}};
  vst3::AudioBusBuffers mono{1, 0, {out}};
  // Each case lacks a usable buffer: no input bus, an input whose channel array is null, or one
  // output channel where two are needed.
  const struct {
    const char* name;
    vst3::AudioBusBuffers* in;
    int32_t ins;
    vst3::AudioBusBuffers* out;
  } cases[] = {
      {"no input", nullptr, 0, &outputs},
      {"an input without buffers", &noData, 1, &outputs},
      {"one output channel", &inputs, 1, &mono},
  };
  auto run = [&](vst3::AudioBusBuffers* in, int32_t ins, vst3::AudioBusBuffers* out, int32_t sampleSize) {
    // A realtime block of 64 samples with one output bus and no parameter changes, events or
    // process context.
    vst3::ProcessData data = {vst3::kRealtime, sampleSize, 64,      ins,     1,      in, out,
                              nullptr,         nullptr,    nullptr, nullptr, nullptr};
    vst3::tresult answer = vst3::kResultOk;
    // process runs on the instance's audio thread, the thread VST 3 assigns it, so watch sees no
    // misplaced call from here.
    vst3->onAudioThread([&] { answer = vst3->processor().process(data); });
    return answer;
  };
  for (const auto& c : cases) {
    // The output is refilled with 7 before each case, so a failed block that zeroes it can be told
    // from one that leaves it alone.
    std::fill(left.begin(), left.end(), 7.0f);
    EXPECT_NE(run(c.in, c.ins, c.out, vst3::kSample32), vst3::kResultOk) << c.name;
    EXPECT_EQ(left, std::vector<float>(64, 0.0f)) << c.name;
  }
  // 64-bit samples, which the product does not take: silence in the host's doubles.
  std::vector<double> left64(64, 7.0), right64(64, 7.0);
  double* out64[] = {left64.data(), right64.data()};
  vst3::AudioBusBuffers outputs64{};
  outputs64.numChannels = 2;
  outputs64.channelBuffers64 = out64;
  // The block fails, yet the host's double buffers are still zeroed.
  EXPECT_NE(run(&inputs, 1, &outputs64, vst3::kSample64), vst3::kResultOk);
  EXPECT_EQ(left64, std::vector<double>(64, 0.0));
  // The value 3 sets the silence bits of channels 0 and 1.
  EXPECT_EQ(outputs64.silenceFlags, 3u);

  // With the bypass on, the output is the dry input, so the clipping is measured without the
  // filter.
  vst3->flush({{0, kBypass, 1.0}});
  input = {std::numeric_limits<float>::quiet_NaN(), 3.0f, -1e30f, std::numeric_limits<float>::infinity()};
  std::vector<float> l, r;
  for (int block = 0; block < 3; ++block) vst3->process(input, l, r);  // past the cross-fade
  // NaN becomes -1, 3 becomes 1, -1e30 becomes -1 and infinity becomes 1.
  EXPECT_EQ(l, (std::vector<float>{-1.0f, 1.0f, -1.0f, 1.0f}));
  watch(*vst3);
}

// The state is the preset file's bytes, through streams that move a byte at a time too; the
// controller is kept in step with the component.
TEST_F(Vst3, TheStateIsThePresetFileAndComesBackWhole) {
  auto vst3 = make();
  // A bypass set through the controller shows up in the component's saved state, because both are
  // the same object.
  vst3->controller().setParamNormalized(kBypass, 1.0);
  const std::vector<uint8_t> state = vst3->save();
  // The saved state equals the preset file's bytes that presetBytes builds.
  EXPECT_EQ(state, presetBytes(0, 1500.0f));
  // Saving through the stream that moves one byte at a time gives the same bytes.
  EXPECT_EQ(vst3->save(1), state);
  auto other = make();
  ASSERT_TRUE(other->load(presetBytes(1, 2515.0f), 1));
  EXPECT_EQ(other->normalised(kBypass), 0.0);
  EXPECT_EQ(other->plain(kCutoff), 643.75);
  ASSERT_TRUE(other->load(state));
  EXPECT_EQ(other->normalised(kBypass), 1.0);
  EXPECT_EQ(other->plain(kCutoff), defaultCutoff());
  EXPECT_EQ(other->save(), state);
  // The controller's own state is the same bytes, and takes them back.
  Vst3Ptr<Vst3Stream> controllerState(new Vst3Stream);
  // The controller's getState writes into a stream that the test owns through Vst3Ptr.
  ASSERT_EQ(vst3->controller().getState(controllerState.get()), vst3::kResultOk);
  EXPECT_EQ(controllerState->bytes(), state);
  Vst3Ptr<Vst3Stream> fresh(new Vst3Stream(presetBytes(1, 2515.0f)));
  // setComponentState brings the other instance to the preset's values. The save that follows
  // shows the component holds them too.
  ASSERT_EQ(other->controller().setComponentState(fresh.get()), vst3::kResultOk);
  EXPECT_EQ(other->plain(kCutoff), 643.75);
  EXPECT_EQ(other->save(), presetBytes(1, 2515.0f));
  watch(*vst3);
  watch(*other);
}

TEST_F(Vst3, BadStatesAreRefusedAndChangeNothing) {
  auto vst3 = make();
  // Each bad state must be refused. The instance has loaded nothing before, so its values must
  // stay at their defaults after every attempt.
  for (const BadState& c : badStates()) {
    EXPECT_FALSE(vst3->load(c.bytes)) << c.name;
    EXPECT_EQ(vst3->normalised(kBypass), 0.0) << c.name;
    EXPECT_EQ(vst3->plain(kCutoff), defaultCutoff()) << c.name;
  }
  // A null stream is refused both for reading and for writing.
  EXPECT_NE(vst3->component().setState(nullptr), vst3::kResultOk);
  EXPECT_NE(vst3->component().getState(nullptr), vst3::kResultOk);
  watch(*vst3);
}

TEST_F(Vst3, EveryInstanceKeepsItsOwnValues) {
  std::vector<std::unique_ptr<Vst3Instance>> instances;
  for (int i = 0; i < 4; ++i) instances.push_back(make());
  for (size_t i = 0; i < instances.size(); ++i) {
    // The sample rate, sample size and block size are set at start.
    ASSERT_TRUE(instances[i]->start(48000.0, vst3::kSample32, 256));
    std::vector<float> l, r;
    // Instance i sets its cutoff at sample 10: 100, 200, 300 and 400 Hz in turn.
    instances[i]->process(sine(440.0, 0.5, 44100.0, 256), l, r,
                          {{10, kCutoff, travel(100.0 * static_cast<double>(i + 1))}});
  }
  for (size_t i = 0; i < instances.size(); ++i) {
    // Each instance keeps its own cutoff, so no parameter value is shared between instances.
    EXPECT_EQ(instances[i]->plain(kCutoff), 100.0 * static_cast<double>(i + 1));
    watch(*instances[i]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // InitGoogleTest removes gtest's own options from argv first, so argv[1] is the bundle wherever
  // those options were given.
  testing::InitGoogleTest(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: qorm_vst3_test QORM.vst3 [gtest options]\n");
    // Without a bundle, main prints the usage and returns 2 before any test runs.
    return 2;
  }
  bundlePath = argv[1];
  return RUN_ALL_TESTS();
}
