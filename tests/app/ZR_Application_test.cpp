/*
 * Tests the application's graph as build leaves it: which slots hold nodes, the order and modes of
 * the effect chain, and the starting on/off and cutoff values. It also tests how processBlock
 * turns host float blocks into engine blocks and writes them back to two channels. A fixture
 * builds the application before each test and destroys it after, capturing the lines destroy
 * prints. Node options are read through ZR_exec commands of the form "%o -option", so each check
 * sees a value as the node's handler reports it. The last two tests manage their own application,
 * to see destroy's output and the params before build.
 */
#include "app/ZR_Application.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "ZR_app_test_support.h"
#include "engine/ZR_Buffer.h"
#include "engine/ZR_Effect.h"
#include "engine/ZR_Soundpipe.h"
#include "gfx/ZR_Win.h"

namespace {

class BuiltApplication : public testing::Test {
 protected:
  // ASSERT in SetUp stops the test when build fails, so no test body runs on a half-built graph.
  void SetUp() override { ASSERT_EQ(app.build(), ZR_OK); }
  // destroy prints a line for each empty widget slot; capturing stdout around it keeps those lines
  // off the test output, and the captured text is dropped.
  void TearDown() override {
    testing::internal::CaptureStdout();
    app.destroy();
    testing::internal::GetCapturedStdout();
  }

  // The caller must pick a slot that holds a ZR_Buffer; static_cast does no check.
  ZR_Buffer* buffer(ZR_Application::GraphSlot slot) { return static_cast<ZR_Buffer*>(app.graph[slot]); }
  ZR_Object* node(ZR_Application::GraphSlot slot) { return app.graph[slot]; }

  // Runs frames through processBlock with the same input on every call.
  void process(std::vector<float>& input, std::vector<float>& left, std::vector<float>& right) {
    // processBlock takes arrays of channel pointers, one input then left and right outputs; the
    // frame count is the input's size, so both outputs must be at least as long.
    float* in[] = {input.data()};
    float* out[] = {left.data(), right.data()};
    app.processBlock(in, out, static_cast<int32_t>(input.size()));
  }

  ZR_Application app;
};

TEST_F(BuiltApplication, BuildsTheGraphInItsSlots) {
  EXPECT_EQ(app.width, 200);
  EXPECT_EQ(app.height, 236);
  EXPECT_EQ(app.inputs, 1);
  EXPECT_EQ(app.blockSize, 512);
  // Slots 4 and 5 are the only empty ones; every other slot below kGraphSlots holds a node.
  for (int32_t slot = 0; slot < ZR_Application::kGraphSlots; ++slot)
    EXPECT_EQ(app.graph[slot] == nullptr, slot == 4 || slot == 5) << slot;
  EXPECT_STREQ(buffer(ZR_Application::kInputBuffer)->tag, "buf_i");
  EXPECT_STREQ(buffer(ZR_Application::kOutputBuffer)->tag, "buf_o");
  EXPECT_STREQ(buffer(ZR_Application::kFilterBuffer)->tag, "lpf_buffer");
  for (ZR_Application::GraphSlot slot :
       {ZR_Application::kInputBuffer, ZR_Application::kOutputBuffer, ZR_Application::kFilterBuffer})
    EXPECT_EQ(buffer(slot)->count, 512) << slot;
  // The current soundpipe differing from the application's own shows that build has closed the
  // graph-building scope.
  EXPECT_NE(ZR_Soundpipe::current, app.soundpipe());  // graph building has ended
}

TEST_F(BuiltApplication, ChainRunsInputCopyLowpassBandpassOutputCopy) {
  std::vector<ZR_Object*> chain;
  // forEach visits the effects in the order they run, so the vector is the chain's processing
  // order.
  app.soundpipe()->effects.forEach<ZR_Effect>([&](ZR_Effect* effect) { chain.push_back(effect); });
  const std::vector<ZR_Object*> expected = {node(ZR_Application::kInputCopy), node(ZR_Application::kLowpass),
                                            node(ZR_Application::kBandpass),
                                            node(ZR_Application::kOutputCopy)};
  EXPECT_EQ(chain, expected);
  for (ZR_Object* effect : chain) {
    const char* mode = nullptr;
    ZR_exec("%o -mode", effect, &mode);
    // The band-pass alone reports "sub"; every other node of the chain reports "set".
    EXPECT_STREQ(mode, effect == node(ZR_Application::kBandpass) ? "sub" : "set");
  }
  EXPECT_FLOAT_EQ(queryReal(node(ZR_Application::kBandpass), "q"), 0.618f);
}

TEST_F(BuiltApplication, StartsWithTheFilterOnAt1500) {
  EXPECT_EQ(app.state.kind, ZR_KIND_ONOFF);
  EXPECT_EQ(app.state.word(), 1);
  EXPECT_EQ(app.frequency.kind, ZR_KIND_REAL);
  EXPECT_EQ(app.frequency.real(), 1500.0f);
  EXPECT_EQ(queryInteger(node(ZR_Application::kLowpass), "on"), 1);
  EXPECT_EQ(queryInteger(node(ZR_Application::kBandpass), "on"), 1);
  // Knob 1500 gives a band-pass cutoff near 239.479 Hz as a real; the low-pass reports the same
  // cutoff as the integer 239.
  EXPECT_NEAR(queryReal(node(ZR_Application::kBandpass), "f"), 239.47897f, 1e-4f);
  EXPECT_EQ(queryInteger(node(ZR_Application::kLowpass), "f"), 239);
}

TEST_F(BuiltApplication, HostBlocksAreCutIntoEngineBlocksOfAtMost512) {
  std::vector<float> input(1000, 0.25f), left(1000), right(1000);
  process(input, left, right);
  // 1000 host frames become a 512-frame block and then a 1000 − 512 = 488-frame one; bl reports
  // the last block's length.
  EXPECT_EQ(queryInteger(app.soundpipe(), "bl"), 488);
}

TEST_F(BuiltApplication, InputIsClippedAndNotANumberBecomesMinusOne) {
  std::vector<float> input = {1.5f, -3.0f, std::numeric_limits<float>::quiet_NaN(),
                              0.5f, -1.0f, std::numeric_limits<float>::infinity()};
  std::vector<float> left(input.size()), right(input.size());
  process(input, left, right);
  const int32_t* engineIn = buffer(ZR_Application::kInputBuffer)->main;
  // Samples are clipped to −1..1 and scaled by 2^30. For example, 1.5 clips to 2^30, −3.0 and −1.0
  // both give −2^30, NaN is taken as −1, 0.5 gives 2^29 = 536870912, and infinity clips to 2^30.
  const int32_t expected[] = {1073741824, -1073741824, -1073741824, 536870912, -1073741824, 1073741824};
  for (size_t i = 0; i < input.size(); ++i) EXPECT_EQ(engineIn[i], expected[i]) << i;
}

TEST_F(BuiltApplication, WithTheFilterOffTheOutputIsTheQuantisedInputOnBothChannels) {
  // setNormalised only sets the value; changed then applies it to the graph, switching the filters
  // off.
  app.state.setNormalised(0.0f);
  app.state.changed(&app);
  std::vector<float> input(700), left(700), right(700);
  for (size_t i = 0; i < input.size(); ++i) input[i] = 0.9f * std::sin(0.05f * static_cast<float>(i)) + 1e-9f;
  process(input, left, right);  // the switch-off block fades; the next ones are dry
  process(input, left, right);
  for (size_t i = 0; i < input.size(); ++i) {
    // The expected value truncates toward zero at 2^30 scale and scales back by 2^−30, so the dry
    // path must match it bit for bit.
    const float quantised =
        static_cast<float>(static_cast<int32_t>(input[i] * 1073741824.0f)) * 9.313225746154785e-10f;
    ASSERT_EQ(left[i], quantised) << i;
    ASSERT_EQ(right[i], quantised) << i;
  }
}

TEST_F(BuiltApplication, WithTheFilterOnHighFrequenciesAreCutAndBothChannelsAgree) {
  // The sines below are generated at 44100 Hz, so setClock gives the nodes that same rate.
  app.sampleRate = 44100;
  app.setClock();
  const size_t n = 4410;
  std::vector<float> low(n), high(n), left(n), right(n);
  for (size_t i = 0; i < n; ++i) {
    low[i] = 0.5f * std::sin(2.0f * 3.14159265f * 100.0f * static_cast<float>(i) / 44100.0f);
    high[i] = 0.5f * std::sin(2.0f * 3.14159265f * 8000.0f * static_cast<float>(i) / 44100.0f);
  }
  auto rms = [&](std::vector<float>& input) {
    process(input, left, right);
    // Only the second pass is measured, after the first has brought the filters' state into the
    // steady sine.
    process(input, left, right);  // settled
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
      EXPECT_EQ(left[i], right[i]);
      sum += left[i] * left[i];
    }
    return std::sqrt(sum / n);
  };
  EXPECT_NEAR(rms(low), 0.5 / std::sqrt(2.0), 0.02);  // 100 Hz passes a 239 Hz cutoff
  EXPECT_LT(rms(high), 0.02);                         // 8 kHz is more than 25 dB down
}

// With zero frames the null input is never read, the outputs stay untouched and no engine block
// runs, so bl keeps its value.
TEST_F(BuiltApplication, AnEmptyHostBlockTouchesNothing) {
  const int32_t before = queryInteger(app.soundpipe(), "bl");
  float sentinel = 7.0f;
  float* in[] = {nullptr};
  float* out[] = {&sentinel, &sentinel};
  app.processBlock(in, out, 0);
  EXPECT_EQ(sentinel, 7.0f);
  EXPECT_EQ(queryInteger(app.soundpipe(), "bl"), before);
}

TEST_F(BuiltApplication, SetClockGivesEveryNodeTheRate) {
  app.sampleRate = 44100;
  app.setClock();
  int nodes = 0;
  app.soundpipe()->effects.forEach<ZR_Effect>([&](ZR_Effect* effect) {
    EXPECT_EQ(queryInteger(effect, "clock"), 44100);
    ++nodes;
  });
  // Four effects: the two copies and the two filters.
  EXPECT_EQ(nodes, 4);
}

TEST_F(BuiltApplication, AttachBindsTheDialogToTheWindowAndDetachKeepsIt) {
  ZR_Win window(app.width, app.height);
  EXPECT_EQ(app.attach(&window), ZR_OK);
  EXPECT_EQ(app.window, &window);
  EXPECT_EQ(app.fileDialog.owner, &window);
  EXPECT_EQ(app.detach(), ZR_OK);
  // detach leaves the window pointer set.
  EXPECT_EQ(app.window, &window);
}

// The layout leaves two widget slots empty: destroy writes one line for each, and nothing else.
TEST(Application, DestroyWritesNullWidgetForEachOfTheTwoEmptyWidgetSlots) {
  ZR_Application app;
  // build's result is not checked here, and destroy's output is captured by the test itself rather
  // than by the fixture.
  app.build();
  testing::internal::CaptureStdout();
  EXPECT_EQ(app.destroy(), ZR_OK);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "NULL WIDGET\nNULL WIDGET\n");
  // exists takes a pointer that destroy may have freed and reports that the object is gone.
  EXPECT_FALSE(ZR_Object::exists(app.graph[ZR_Application::kSoundpipe]));
  EXPECT_FALSE(ZR_Object::exists(app.graph[ZR_Application::kLowpass]));
}

// This test runs without build; param maps indices 0 to 3 to the four parameters and returns null
// outside that range, below as well as above.
TEST(Application, ParamsAreReachableByIndexOnly) {
  ZR_Application app;
  EXPECT_EQ(app.param(0), &app.state);
  EXPECT_EQ(app.param(1), &app.frequency);
  EXPECT_EQ(app.param(2), &app.saveAction);
  EXPECT_EQ(app.param(3), &app.loadAction);
  EXPECT_EQ(app.param(4), nullptr);
  EXPECT_EQ(app.param(-1), nullptr);
  EXPECT_EQ(app.state.kind, ZR_KIND_NONE);  // until build gives it its value
}

}  // namespace
