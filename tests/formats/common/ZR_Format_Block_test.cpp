// A block cut at parameter changes sounds as blocks ended at the same samples would.
#include "formats/common/ZR_Format_Block.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/ZR_Application.h"
#include "formats/common/ZR_Format_Params.h"

namespace {

// An application built at 44100 Hz with its own parameters; destroy's console output is captured
// and dropped.
struct Product {
  Product() {
    app.build();
    app.setSampleRate(44100.0);
  }
  ~Product() {
    testing::internal::CaptureStdout();
    app.destroy();
    testing::internal::GetCapturedStdout();
  }
  ZR_Application app;
  ZR_Format_Params params{app};
  std::vector<float> left, right;
};

// A linear congruential generator with a fixed seed gives the same samples on every call; each
// 32-bit state, read as signed and scaled by 2^-31, lies in [-1, 1).
std::vector<float> noise(size_t n) {
  std::vector<float> samples(n);
  uint32_t seed = 12345;
  for (float& s : samples) {
    seed = seed * 1664525u + 1013904223u;
    s = static_cast<float>(static_cast<int32_t>(seed)) * 0x1p-31f;
  }
  return samples;
}

// Changes at offsets 0, 100, 700 (the engine's block of 512 ends in between) and 1000, in one host
// block of 1200, against the application given the same changes between blocks of its own.
TEST(FormatBlock, AChangeInsideABlockActsAtItsSampleAsABlockBoundaryWould) {
  const std::vector<float> input = noise(1200);
  struct Change {
    uint32_t offset, id;
    double value;
  };
  // The offsets rise in order; the change at 0 acts before any sample.
  const Change changes[] = {{0, ZR_Format_Params::kCutoff, 3000.0},
                            {100, ZR_Format_Params::kCutoff, 120.5},
                            {700, ZR_Format_Params::kBypass, 1.0},
                            {1000, ZR_Format_Params::kBypass, 0.0}};
  Product cut, split;
  cut.left.resize(1200), cut.right.resize(1200);
  ZR_Format_Block block(cut.app, input.data(), cut.left.data(), cut.right.data(), 1200);
  for (const Change& c : changes) {
    // runTo renders up to the change's sample, so the new value acts from that sample onwards.
    block.runTo(c.offset);
    cut.params.setValue(c.id, c.value, false);
  }
  block.runToEnd();

  uint32_t done = 0;
  split.left.resize(1200), split.right.resize(1200);
  // One more piece than there are changes, with lengths 0, 100, 600, 300 and 200; each change is
  // set after its piece ends.
  for (size_t i = 0; i <= std::size(changes); ++i) {
    const uint32_t end = i < std::size(changes) ? changes[i].offset : 1200;
    // processBlock takes non-const channel pointers, so the shared input needs its const removed.
    float* in[] = {const_cast<float*>(input.data()) + done};
    float* out[] = {split.left.data() + done, split.right.data() + done};
    split.app.processBlock(in, out, static_cast<int32_t>(end - done));
    done = end;
    if (i < std::size(changes)) split.params.setValue(changes[i].id, changes[i].value, false);
  }
  EXPECT_EQ(cut.left, split.left);
  EXPECT_EQ(cut.right, split.right);
  // Keeps two silent outputs from matching trivially.
  EXPECT_NE(cut.left, std::vector<float>(1200, 0.0f));
}

TEST(FormatBlock, RunsEachSampleOnceWhateverTheOffsetsSay) {
  const std::vector<float> input = noise(300);
  Product once, messy;
  once.left.resize(300), once.right.resize(300), messy.left.resize(300), messy.right.resize(300);
  ZR_Format_Block(once.app, input.data(), once.left.data(), once.right.data(), 300).runToEnd();
  ZR_Format_Block block(messy.app, input.data(), messy.left.data(), messy.right.data(), 300);
  // Offsets that go back (50 after 120), repeat (120) or pass the end (5000) must still render
  // each of the 300 samples once, matching one runToEnd.
  for (uint32_t offset : {0u, 120u, 50u, 120u, 5000u, 200u}) block.runTo(offset);
  block.runToEnd();
  EXPECT_EQ(messy.left, once.left);
  EXPECT_EQ(messy.right, once.right);
}

}  // namespace
