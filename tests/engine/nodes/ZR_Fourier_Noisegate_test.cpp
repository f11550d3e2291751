/*
 * Drives ZR_Fourier_Noisegate through a small test graph made of an input spectrum buffer, a time
 * signal filled each block, and two outputs. The input's length sizes every inner transform, the
 * gain curve and the noise profile. The tests trace how adapt moves the noise profile toward the
 * measured magnitudes and how the gain curve then opens or closes each bin, and which block's
 * filter each output uses. They also cover the 512-sample delay the gate builds inside itself,
 * reset, skipping a block without a signal, and how the gate keeps the buffers and inner nodes it
 * makes, which commands can query but not delete.
 */
#include "engine/nodes/ZR_Fourier_Noisegate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "TestGraph.h"
#include "TestSignal.h"
#include "engine/ZR_Buffer.h"
#include "engine/ZR_Soundpipe.h"
#include "engine/nodes/ZR_Effect_Deline_Group.h"
#include "engine/nodes/ZR_Effect_Deline_Group_Delay.h"

namespace {

using Noisegate = EngineTest;

// A gate on an input spectrum of 16 words (N = 8) and a signal that follows the block length.
struct GateGraph {
  // Builds the spectrum and both outputs at spectrumLength words and the signal at the block
  // length, then ends the graph so the gate is in the soundpipe's chain.
  explicit GateGraph(int32_t block = 8, int32_t spectrumLength = 16) : graph(block) {
    spectrum = graph.make<ZR_Buffer>("ZR_Buffer -l %i", spectrumLength);
    signal = graph.buffer();
    out1 = graph.make<ZR_Buffer>("ZR_Buffer -l %i", spectrumLength);
    out2 = graph.make<ZR_Buffer>("ZR_Buffer -l %i", spectrumLength);
    gate = graph.make<ZR_Fourier_Noisegate>("ZR_Fourier_Noisegate -i %o -s %o -o1 %o -o2 %o", spectrum,
                                            signal, out1, out2);
    graph.end();
  }
  // Fills the first n signal samples with one constant value and runs a block of n samples.
  void block(int32_t value, int32_t n = 8) {
    std::fill(signal->main, signal->main + n, value);
    graph.process(n);
  }
  std::vector<int32_t> gains() const {
    return std::vector<int32_t>(gate->gainSpectrum->main,
                                gate->gainSpectrum->main + gate->gainSpectrum->count);
  }
  std::vector<int32_t> profile() const {
    return std::vector<int32_t>(gate->noiseProfile->main,
                                gate->noiseProfile->main + gate->noiseProfile->count);
  }

  TestGraph graph;
  ZR_Buffer* spectrum;
  ZR_Buffer* signal;
  ZR_Buffer* out1;
  ZR_Buffer* out2;
  ZR_Fourier_Noisegate* gate;
};

// Unity gains laid out as the gate keeps them: 2n words in pairs, the first word of each pair
// 2097151 and the second 0.
std::vector<int32_t> unityGains(int32_t n) {
  std::vector<int32_t> g(static_cast<size_t>(2 * n), 0);
  for (int32_t m = 0; m < n; ++m) g[static_cast<size_t>(2 * m)] = 2097151;
  return g;
}

TEST_F(Noisegate, AnInputSizesEverythingAndStartsAtUnityGain) {
  GateGraph g;
  // A 16-word input gives eight pairs of unity gain and a zero profile of 16/4 + 1 = 5 values.
  EXPECT_EQ(g.gains(), unityGains(8));
  EXPECT_EQ(g.profile(), std::vector<int32_t>(5, 0));
  for (const ZR_Fourier_Transform* t : {&g.gate->impulse, &g.gate->firstHalf, &g.gate->secondHalf,
                                        &g.gate->analysis, &g.gate->delayedTransform})
    EXPECT_EQ(t->size(), 8);
}

TEST_F(Noisegate, InputLengthsOtherThanPowersOfTwoFrom4To2048AreRefused) {
  GateGraph g;
  // Each refused length leaves the input, the transform size and the gain curve as they were for
  // 16 words.
  for (const int32_t length : {0, 1, 2, 3, 6, 12, 4096}) {
    TestGraph other(8);
    ZR_Buffer* buffer = other.make<ZR_Buffer>("ZR_Buffer -l %i", length);
    other.end();
    ZR_exec("%o -i %o", g.gate, buffer);
    EXPECT_EQ(g.gate->inputSpectrum, g.spectrum) << length;
    EXPECT_EQ(g.gate->impulse.size(), 8) << length;
    EXPECT_EQ(g.gate->gainSpectrum->count, 16) << length;
  }
  // Both ends of the accepted range resize the gate: 2048 words give transforms of 1024 and a
  // profile of 513.
  for (const int32_t length : {4, 2048}) {
    TestGraph other(8);
    ZR_Buffer* buffer = other.make<ZR_Buffer>("ZR_Buffer -l %i", length);
    other.end();
    ZR_exec("%o -i %o", g.gate, buffer);
    EXPECT_EQ(g.gate->inputSpectrum, buffer) << length;
    EXPECT_EQ(g.gate->impulse.size(), length / 2) << length;
    EXPECT_EQ(g.gate->noiseProfile->count, length / 4 + 1) << length;
    // Puts back the 16-word input so the next accepted length starts from the same gate.
    ZR_exec("%o -i %o", g.gate, g.spectrum);
  }
}

TEST_F(Noisegate, WithoutAdaptAndNoiseProfileEveryGainStaysOne) {
  GateGraph g;
  // With adapt off and a zero profile, neither noise nor silence pulls any gain below unity.
  const std::vector<int32_t> noise = testNoise(8, 5, 1 << 28);
  std::copy(noise.begin(), noise.end(), g.signal->main);
  g.graph.process(8);
  g.block(0);
  EXPECT_EQ(g.gains(), unityGains(8));
}

TEST_F(Noisegate, AdaptLearnsTheLevelAndGatesWhatStaysBelowIt) {
  GateGraph g;
  ZR_exec("%o -a 1", g.gate);
  // The windowed spectrum of eight samples of 1000 has the magnitudes 499, 250, 0, 0, 0 in bins 0 to 4.
  g.block(1000);
  // The profile starts at zero and moves a tenth of the way toward each magnitude per block,
  // truncated: 499/10 = 49 and 250/10 = 25.
  EXPECT_EQ(g.profile(), (std::vector<int32_t>{49, 25, 0, 0, 0}));
  g.block(1000);
  // Second block: 49 + (499 - 49)/10 = 94 and 25 + (250 - 25)/10 = 47.
  EXPECT_EQ(g.profile(), (std::vector<int32_t>{94, 47, 0, 0, 0}));
  EXPECT_EQ(g.gains()[0], 1891219);  // (499 - 49) / 499 of unity
  EXPECT_EQ(g.gains()[2], 1887436);  // (250 - 25) / 250
  EXPECT_EQ(g.gains()[14], 1887436) << "the curve is mirrored";
  // With adapt off the profile stays; a silent block then has magnitude 0 under profiles of 94 and
  // 47, so those bins close to 0.
  ZR_exec("%o -a 0", g.gate);
  g.block(0);
  EXPECT_EQ(g.profile(), (std::vector<int32_t>{94, 47, 0, 0, 0})) << "kept while adapt is off";
  EXPECT_EQ(g.gains()[0], 0);
  EXPECT_EQ(g.gains()[2], 0);
  EXPECT_EQ(g.gains()[14], 0);
  EXPECT_EQ(g.gains()[4], 2097151) << "a bin of no noise and no signal passes";
}

// At unity gain the filter passes the spectrum (within the fixed-point losses); output 1 still
// uses the filter of the block before, which is empty in the first block.
TEST_F(Noisegate, OutputTwoUsesThisBlocksFilterAndOutputOneThePrevious) {
  GateGraph g;
  const std::vector<int32_t> x = {900, 0, -300, 200, 50, -50, 0, 700, -1000, 0, 0, -700, 50, 50, -300, -200};
  std::copy(x.begin(), x.end(), g.spectrum->main);
  g.block(0);
  for (size_t k = 0; k < x.size(); ++k) {
    EXPECT_EQ(g.out1->main[k], 0) << k;
    EXPECT_LE(std::abs(g.out2->main[k] - x[k]), 2) << k;
  }
  // In the second block, output 1 uses the filter that output 2 used in the first block.
  g.block(0);
  for (size_t k = 0; k < x.size(); ++k) EXPECT_LE(std::abs(g.out1->main[k] - x[k]), 2) << k;
}

TEST_F(Noisegate, BuiltInASoundpipeItsDelayAdvancesOncePerBlock) {
  GateGraph g;
  EXPECT_EQ(g.graph.pipe()->effects.count, 1) << "only the gate is in the chain";
  for (int32_t block = 0; block < 3; ++block) g.block(1000);
  // The delay position moves back by the block length each block, so three blocks of 8 leave it at
  // 65536 - 24.
  EXPECT_EQ(g.gate->delay.position, 65536 - 3 * 8);
  EXPECT_EQ(g.gate->analysis.history->position, 0) << "eight samples per block into a ring of eight";
}

TEST_F(Noisegate, TheDelayedSignalIs512SamplesLate) {
  GateGraph g(64, 16);
  // A single impulse at sample 0 of the first 64-sample block, followed by silent blocks until it
  // appears in the delayed buffer.
  g.signal->main[0] = 1 << 20;
  g.graph.process(64);
  int32_t found = -1;
  for (int32_t block = 1; block < 10 && found < 0; ++block) {
    g.block(0, 64);
    for (int32_t i = 0; i < 64 && found < 0; ++i)
      if (g.gate->delayed->main[i] != 0) found = block * 64 + i;
  }
  EXPECT_EQ(found, 513) << "a tap of 512 delays by 513";
}

TEST_F(Noisegate, ResetReachesTheInternalNodes) {
  GateGraph g;
  for (int32_t block = 0; block < 4; ++block) g.block(1000);
  // clear() on the soundpipe has to reach the 65536-word delay memory and the analysis ring, both
  // of which the gate holds itself.
  g.graph.pipe()->clear();
  const int32_t* memory = g.gate->delay.memory.get();
  EXPECT_EQ(std::count(memory, memory + 65536, 0), 65536);
  const ZR_Buffer* ring = g.gate->analysis.history;
  EXPECT_EQ(std::count(ring->main, ring->main + ring->count, 0), ring->count);
}

TEST_F(Noisegate, WithoutASignalTheBlockIsSkipped) {
  GateGraph g;
  // -s 0 removes the signal; the 321 fill then shows that nothing was written to output 2.
  ZR_exec("%o -s 0", g.gate);
  std::fill(g.out2->main, g.out2->main + 16, 321);
  g.graph.process(8);
  EXPECT_EQ(std::vector<int32_t>(g.out2->main, g.out2->main + 16), std::vector<int32_t>(16, 321));
}

TEST_F(Noisegate, AQueriedOutputIsMadeOnceAtTheInputsLength) {
  TestGraph graph(8);
  ZR_Buffer* spectrum = graph.make<ZR_Buffer>("ZR_Buffer -l 32");
  ZR_Fourier_Noisegate* gate = graph.make<ZR_Fourier_Noisegate>("ZR_Fourier_Noisegate -i %o", spectrum);
  graph.end();
  ZR_Buffer* first = nullptr;
  ZR_Buffer* second = nullptr;
  // Two -o1 queries in one command: the first makes the output at the input's 32 words, and the
  // second returns that same buffer.
  ZR_exec("%o -o1 -o1", gate, &first, &second);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->count, 32);
}

// What the gate makes for itself answers commands with the options of its class, and a command
// cannot delete it: the gate frees it.
TEST_F(Noisegate, ItsBuffersAndInnerNodesTakeTheirClassesOptionsButNoDelete) {
  GateGraph g;
  ZR_Buffer* profile = nullptr;
  int32_t length = 0;
  // -w answers the profile buffer, whose length is 16/4 + 1 = 5.
  EXPECT_EQ(ZR_exec("%o -w", g.gate, &profile), ZR_OK);
  EXPECT_EQ(ZR_exec("%o -l", profile, &length), ZR_OK);
  EXPECT_EQ(length, 5);
  for (ZR_Object* part : std::initializer_list<ZR_Object*>{
           g.gate->noiseProfile, g.gate->gainSpectrum, g.gate->delayed, &g.gate->impulse, &g.gate->firstHalf,
           &g.gate->secondHalf, &g.gate->analysis, &g.gate->delayedTransform, &g.gate->delay}) {
    // -delete returns ZR_OK, yet each part still exists afterwards.
    EXPECT_EQ(ZR_exec("%o -delete", part), ZR_OK);
    EXPECT_TRUE(ZR_Object::exists(part));
  }
  int32_t s = 0;
  const char* direction = nullptr;
  // Inner transforms answer their own class's queries: the impulse transform reports 2 and
  // "backward".
  EXPECT_EQ(ZR_exec("%o -s -d", &g.gate->impulse, &s, &direction), ZR_OK);
  EXPECT_EQ(s, 2);
  EXPECT_STREQ(direction, "backward");
  g.block(1000);
  EXPECT_EQ(g.gains(), unityGains(8)) << "the gate still runs";
}

// The delay the gate builds for itself: one group at unity gain into the delayed signal, holding
// one tap of 512 samples at unity weight ("da" is not asked: a query of it clears the weight).
TEST_F(Noisegate, ItsDelayIsOneTapOf512Samples) {
  GateGraph g;
  ZR_Buffer* output = nullptr;
  int32_t amplitude = 0, feedback = -1;
  float time = 0;
  // Reads the group's output, amplitude and feedback and the delay time; the tap's weight is read
  // from its field instead of by a query.
  EXPECT_EQ(ZR_exec("%o -go -ga -gf -dt", &g.gate->delay, &output, &amplitude, &feedback, &time), ZR_OK);
  EXPECT_EQ(output, g.gate->delayed);
  EXPECT_EQ(amplitude, 8388607);
  EXPECT_EQ(feedback, 0);
  EXPECT_EQ(time, 512.0f);
  EXPECT_EQ(g.gate->delay.groups.count, 1);
  const ZR_Effect_Deline_Group_Delay* tap = g.gate->delay.currentGroup->currentTap;
  ASSERT_NE(tap, nullptr);
  EXPECT_EQ(g.gate->delay.currentGroup->taps.count, 1);
  EXPECT_EQ(tap->weight, 2147483647);
  EXPECT_TRUE(tap->timeInSamples);
}

TEST_F(Noisegate, AQueriedOutputIsTheGatesUntilAnotherReplacesIt) {
  TestGraph graph(8);
  ZR_Buffer* spectrum = graph.make<ZR_Buffer>("ZR_Buffer -l 32");
  ZR_Buffer* given = graph.make<ZR_Buffer>("ZR_Buffer -l 32");
  ZR_Fourier_Noisegate* gate = graph.make<ZR_Fourier_Noisegate>("ZR_Fourier_Noisegate -i %o", spectrum);
  graph.end();
  ZR_Buffer* made = nullptr;
  int32_t length = 0;
  ZR_exec("%o -o2", gate, &made);
  ASSERT_NE(made, nullptr);
  // -delete on the made buffer succeeds as a command, but the buffer remains.
  EXPECT_EQ(ZR_exec("%o -l -delete", made, &length), ZR_OK);
  EXPECT_EQ(length, 32);
  EXPECT_TRUE(ZR_Object::exists(made));
  ZR_exec("%o -o2 %o", gate, made);
  EXPECT_EQ(made->owner, gate) << "given back, it stays the gate's to free";
  ZR_exec("%o -o2 %o", gate, given);
  EXPECT_FALSE(ZR_Object::exists(made)) << "replaced, the gate frees it";
  EXPECT_EQ(gate->output2, given);
}

}  // namespace
