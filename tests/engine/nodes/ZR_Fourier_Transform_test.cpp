/*
 * Tests a transform node that keeps a ring of the last N input samples and writes their spectrum,
 * with real and imaginary parts interleaved, to a buffer the node owns. TransformGraph wires an
 * input buffer to a node of s = 2 and applies any extra settings. It then asks the node with -w
 * for its spectrum buffer and ends the graph, so each test runs blocks through graph.process and
 * reads that buffer. The cases check worked spectra, the ring's order and reset, refused texts and
 * sizes, saturation, skipping without input, the debug print, the shared twiddle table and who
 * owns the node's buffers.
 */
#include "engine/nodes/ZR_Fourier_Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "TestGraph.h"
#include "engine/ZR_Buffer.h"
#include "engine/nodes/ZR_Fourier_Twiddles.h"

namespace {

using Transform = EngineTest;

// A transform of s = 2 (N = 8) reading a buffer of inputLength words.
struct TransformGraph {
  explicit TransformGraph(int32_t inputLength, const char* settings = "") : graph(inputLength) {
    in = graph.make<ZR_Buffer>("ZR_Buffer -l %i", inputLength);
    node = graph.make<ZR_Fourier_Transform>("ZR_Fourier_Transform -i %o -s 2", in);
    // An empty settings string is skipped; otherwise the text runs as one "%o ..." command on the
    // node, so a direction or window holds before the first block.
    if (*settings) ZR_exec((std::string("%o ") + settings).c_str(), node);
    ZR_exec("%o -w", node, &spectrum);
    graph.end();
  }
  // x must not be longer than the input buffer. It is copied over the buffer's start and one block
  // of x.size() samples runs. A copy of all count spectrum words is returned, so later blocks do
  // not change it.
  std::vector<int32_t> run(const std::vector<int32_t>& x) {
    std::copy(x.begin(), x.end(), in->main);
    graph.process(static_cast<int32_t>(x.size()));
    return std::vector<int32_t>(spectrum->main, spectrum->main + spectrum->count);
  }

  TestGraph graph;
  ZR_Buffer* in = nullptr;
  ZR_Fourier_Transform* node = nullptr;
  ZR_Buffer* spectrum = nullptr;
};

struct ExampleCase {
  const char* name;
  const char* settings;
  std::vector<int32_t> input;
  std::vector<int32_t> spectrum;  // N = 8 values, real and imaginary interleaved
};

class TransformExample : public EngineTest, public testing::WithParamInterface<ExampleCase> {};

TEST_P(TransformExample, GivesTheWorkedSpectrum) {
  const ExampleCase& c = GetParam();
  TransformGraph g(static_cast<int32_t>(c.input.size()), c.settings);
  EXPECT_EQ(g.run(c.input), c.spectrum);
}

// One cycle over N = 8: the forward result splits its amplitude of 1000 into 500 on the imaginary
// part of bin 1 (word 3) and -500 on its mirror, bin 7 (word 15).
const std::vector<int32_t> kSine = {0, 707, 1000, 707, 0, -707, -1000, -707};  // 1000 sin(2 pi n / 8)
// The backward result of 1000 in the real part of bin 1: a pair of amplitude 1000 that turns an
// eighth of a circle per sample, with 707 in each part at the odd steps.
const std::vector<int32_t> kTurn = {1000,  0, 707,  707,  0, 1000,  -707, 707,
                                    -1000, 0, -707, -707, 0, -1000, 707,  -707};

// Each case's name field becomes its test's name.
INSTANTIATE_TEST_SUITE_P(
    SizeTwo, TransformExample,
    testing::Values(
        ExampleCase{"constant",
                    "",
                    std::vector<int32_t>(8, 1000),
                    {1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ExampleCase{"constant_sine_window",
                    "-win sin",
                    std::vector<int32_t>(8, 1000),
                    {499, 0, -250, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -250, 0}},
        ExampleCase{"sine", "", kSine, {0, 0, 0, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -500}},
        ExampleCase{"backward", "-d backward", {0, 0, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, kTurn},
        // Fed four words instead of sixteen, the backward transform reads what is there.
        ExampleCase{"backward_short_input", "-d backward", {0, 0, 1000, 0}, kTurn},
        // Of a block longer than N only the last N samples count.
        ExampleCase{"long_block",
                    "",
                    {5555, 5555, 5555, 5555, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000},
                    {1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const testing::TestParamInfo<ExampleCase>& info) { return std::string(info.param.name); });

TEST_F(Transform, TheRingKeepsTheLastNSamplesOldestFirst) {
  TransformGraph g(4);
  // The first block fills only the newest four of the eight ring slots; the forward X[0] is the
  // mean, as the constant case's 1000 from eight 1000s shows.
  g.run({1000, 1000, 1000, 1000});
  // Ring: 0 0 0 0 1000 1000 1000 1000; X[0] is their mean.
  EXPECT_EQ(g.run({1000, 1000, 1000, 1000})[0], 1000);
  // reset empties the ring, so one block of four 1000s again leaves four zeros: X[0] = 4000 / 8 =
  // 500.
  g.node->reset();
  EXPECT_EQ(g.run({1000, 1000, 1000, 1000})[0], 500);
}

TEST_F(Transform, UnknownTextsLeaveDirectionAndWindow) {
  TransformGraph g(8, "-d backward -win sin");
  const char* direction = nullptr;
  const char* window = nullptr;
  // An option with a value sets it, and a bare option writes the current text to the next pointer,
  // so the queries after sideways and hann show the earlier backward and sin kept.
  ZR_exec("%o -d sideways -d -win hann -win", g.node, &direction, &window);
  EXPECT_STREQ(direction, "backward");
  EXPECT_STREQ(window, "sin");
  ZR_exec("%o -d forward -d -win none -win", g.node, &direction, &window);
  EXPECT_STREQ(direction, "forward");
  EXPECT_STREQ(window, "none");
}

TEST_F(Transform, SizesOutsideTheTableAreRefused) {
  TransformGraph g(8);
  // Each command tries a size outside the table (too large, negative, at the int32 limit, not an
  // integer) and then reads s back. s stays 2, and both buffers keep their lengths of 2N = 16 and
  // N = 8 words.
  for (const char* command : {"%o -s 12 -s", "%o -s -1 -s", "%o -s 2147483647 -s", "%o -s 1e30 -s"}) {
    int32_t s = -5;
    ZR_exec(command, g.node, &s);
    EXPECT_EQ(s, 2) << command;
    EXPECT_EQ(g.spectrum->count, 16) << command;
    EXPECT_EQ(g.node->history->count, 8) << command;
  }
  // s = 11 is taken: N = 2^(s+1) = 4096 history words, and 2N = 8192 spectrum words since each bin
  // holds two.
  ZR_exec("%o -s 11", g.node);
  EXPECT_EQ(g.spectrum->count, 8192);
  EXPECT_EQ(g.node->history->count, 4096);
}

// N = 2048 equal values of 2097151 sum to N x 2097151, beyond 32 bits: the backward result
// saturates instead of wrapping or trapping.
TEST_F(Transform, AnUnscaledBackwardResultBeyondTheWordSaturates) {
  std::vector<int32_t> flat(4096);
  // Only even words, the real parts, are set: 2048 bins of 2097151 with zero imaginary parts,
  // whose backward sum at y[0] exceeds INT32_MAX.
  for (size_t m = 0; m < flat.size(); m += 2) flat[m] = 2097151;
  TransformGraph g(4096, "-d backward -s 10");
  const std::vector<int32_t> y = g.run(flat);
  EXPECT_EQ(y[0], INT32_MAX);
  EXPECT_EQ(y[1], 0);
}

TEST_F(Transform, WithoutInputTheBlockIsSkipped) {
  TransformGraph g(8);
  // "-i 0" leaves the node without input, so the block must skip it and leave the 123s in place.
  ZR_exec("%o -i 0", g.node);
  std::fill(g.spectrum->main, g.spectrum->main + 16, 123);
  g.graph.process(8);
  EXPECT_EQ(std::vector<int32_t>(g.spectrum->main, g.spectrum->main + 16), std::vector<int32_t>(16, 123));
}

TEST_F(Transform, TheCostIsPrintedEveryHundredthBlockWhileDebugIsOn) {
  TransformGraph g(8, "-debug 1");
  testing::internal::CaptureStdout();
  // Blocks 1 to 99 print nothing; the 100th block, run next, prints exactly one line.
  for (int32_t block = 1; block < 100; ++block) g.graph.process(8);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  testing::internal::CaptureStdout();
  g.graph.process(8);
  const std::string line = testing::internal::GetCapturedStdout();
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
  testing::internal::CaptureStdout();
  // With debug off, no block prints, even across another hundredth block.
  ZR_exec("%o -debug 0", g.node);
  for (int32_t block = 0; block < 100; ++block) g.graph.process(8);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(FourierTwiddles, AreBuiltOnceWhenTwoThreadsAskFirst) {
  ZR_Fourier_Twiddles table;
  const ZR_Fourier_Twiddles::Entry* seen[2] = {};
  // Both threads may call entries() before any build; the checks below want one shared pointer and
  // one build.
  std::thread first([&] { seen[0] = table.entries(); });
  std::thread second([&] { seen[1] = table.entries(); });
  first.join();
  second.join();
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(table.builds(), 1);
  EXPECT_EQ(seen[0][0].c, 2147483647);
  EXPECT_EQ(seen[0][0].s, 0);
  EXPECT_EQ(seen[0][512].c, 1518500249);  // cos(pi / 4) (2^31 - 1), truncated
  EXPECT_EQ(seen[0][512].s, 1518500249);
  // Entry 0 is angle 0 and entry 1024 a quarter turn, so entry 512 is pi/4 and each entry steps
  // pi/2048.
  EXPECT_EQ(seen[0][1024].c, 0);
  EXPECT_EQ(seen[0][1024].s, 2147483647);
}

// The history and spectrum buffers answer commands as any buffer does, but stay the transform's.
TEST_F(Transform, ItsBuffersTakeBufferOptionsButNoDelete) {
  TransformGraph g(8);
  for (ZR_Buffer* part : {g.spectrum, g.node->history}) {
    int32_t length = 0, limit = 0;
    // "-limit 7" sets the limit; the bare -l and -limit then write length and limit, in that
    // order, to the two pointers.
    EXPECT_EQ(ZR_exec("%o -limit 7 -l -limit", part, &length, &limit), ZR_OK);
    EXPECT_EQ(length, part->count);
    EXPECT_EQ(limit, 7);
    // -delete answers ZR_OK yet leaves the buffer in place.
    EXPECT_EQ(ZR_exec("%o -delete", part), ZR_OK);
    EXPECT_TRUE(ZR_Object::exists(part)) << "the transform frees it";
  }
  ZR_Buffer* answered = nullptr;
  // After those commands, -w still answers the same spectrum buffer and the node still gives the
  // worked mean.
  ZR_exec("%o -w", g.node, &answered);
  EXPECT_EQ(answered, g.spectrum);
  EXPECT_EQ(g.run({1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000})[0], 1000);
}

}  // namespace
