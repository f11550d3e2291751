// The fused path gives the bits of the per-node path: twin graphs built from one recipe, one
// running steady blocks through fused groups and one running every block node by node, get the
// same blocks of random lengths and the same changes between them (switching nodes on and off,
// retuning, changing modes), and must hold the same samples in every buffer after every block.
#include "engine/ZR_Fused_Group.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "TestGraph.h"
#include "TestSignal.h"
#include "engine/ZR_Buffer.h"
#include "engine/ZR_Effect.h"
#include "engine/ZR_Soundpipe.h"

namespace {

constexpr int32_t kBlock = 256;
constexpr int32_t kBuffers = 3;

enum Kind { kCopy, kLopass, kBapass, kBapassFloating, kCopyStrided, kKinds };

const char* const kCommands[kKinds] = {
    "ZR_Effect_Copy -i %o -o %o -mode %s",
    "ZR_Effect_Lopass -i %o -o %o -mode %s -clock 44100 -f %f",
    "ZR_Effect_Bapass -i %o -o %o -mode %s -clock 44100 -q .618 -f %f",
    "ZR_Effect_Bapass -i %o -o %o -mode %s -clock 44100 -q .618 -f %f -a floating",
    "ZR_Effect_Copy -i %o -o %o -mode %s -is 2",
};

const char* const kModes[6] = {"set", "add", "sub", "stn", "adn", "sbn"};

struct RecipeNode {
  Kind kind;
  int in, out, mode;  // buffers 0 to 2; mode 0 to 5
};
using Recipe = std::vector<RecipeNode>;

// One graph of the pair. Buffer 0 is the input the owner fills, buffer 2 the output of the edges.
class Twin {
 public:
  Twin(const Recipe& recipe, bool fusing) : graph_(kBlock) {
    for (ZR_Buffer*& buffer : buffers_) buffer = graph_.buffer();
    TestRandom cutoffs(7);
    for (const RecipeNode& n : recipe) {
      const double f = 20 + cutoffs.next() % 9980;
      nodes_.push_back(
          graph_.make<ZR_Effect>(kCommands[n.kind], buffers_[n.in], buffers_[n.out], kModes[n.mode], f));
    }
    graph_.end();
    graph_.pipe()->fusing = fusing;
    // Old contents to merge into: every buffer starts from noise.
    for (int b = 0; b < kBuffers; ++b) {
      const std::vector<int32_t> old = testNoise(kBlock, 100 + b, 1 << 30);
      std::copy(old.begin(), old.end(), buffers_[b]->main);
    }
  }

  /// One block from buffer 0 (the owner fills it with x) or from and to float audio.
  void block(const int32_t* x, int32_t n) {
    ZR_Soundpipe::m_bl(graph_.pipe(), ZR_value::integer(n));
    std::copy(x, x + n, buffers_[0]->main);
    graph_.pipe()->process();
  }
  void block(const float* in, int32_t n, float* left, float* right) {
    ZR_Soundpipe::m_bl(graph_.pipe(), ZR_value::integer(n));
    graph_.pipe()->process({in, buffers_[0], buffers_[2], left, right});
  }

  std::vector<int32_t> contents(int b) const { return {buffers_[b]->main, buffers_[b]->main + kBlock}; }
  ZR_Effect* node(size_t k) const { return nodes_[k]; }
  ZR_Soundpipe* pipe() const { return graph_.pipe(); }

 private:
  TestGraph graph_;
  std::array<ZR_Buffer*, kBuffers> buffers_{};
  std::vector<ZR_Effect*> nodes_;
};

// Noise over full scale with stretches beyond it and a few samples that are not a number: what the
// float edges clip.
std::vector<float> floatInput(size_t n, uint32_t seed) {
  const std::vector<int32_t> noise = testNoise(n, seed, 1 << 30);
  std::vector<float> x(n);
  for (size_t k = 0; k < n; ++k)
    x[k] = static_cast<float>(noise[k]) * 0x1p-30f * ((k / 300) % 3 == 2 ? 1.5f : 1.0f);
  for (size_t k = 0; k < n; k += 997) x[k] = std::numeric_limits<float>::quiet_NaN();
  return x;
}

// Runs the twins side by side and compares them after every block; returns the fused groups run.
int32_t runTwins(const Recipe& recipe, uint32_t seed, bool edges) {
  Twin fused(recipe, true), reference(recipe, false);
  const size_t total = 6000;
  const std::vector<float> in = floatInput(total, seed);
  const std::vector<int32_t> x = testNoise(total, seed, 1 << 30);
  std::vector<float> left[2] = {std::vector<float>(total), std::vector<float>(total)};
  std::vector<float> right[2] = {std::vector<float>(total), std::vector<float>(total)};
  TestRandom events(seed);
  int32_t fusedGroups = 0;
  int32_t block = 0;
  forRandomBlocks(total, seed, [&](size_t done, int32_t length) {
    const int32_t n = length < kBlock ? length : kBlock;
    // Changes between blocks, the same in both graphs.
    const uint32_t event = events.next() % 16;
    const size_t k = events.next() % recipe.size();
    const uint32_t value = events.next();
    for (Twin* twin : {&fused, &reference}) {
      ZR_Effect* node = twin->node(k);
      if (event == 0) node->setOn(!node->on.load());
      if (event == 1 && recipe[k].kind != kCopy && recipe[k].kind != kCopyStrided) {
        ZR_Soundpipe::Edit edit(twin->pipe());
        ZR_exec("%o -f %f", node, 20.0 + value % 9980);
      }
      if (event == 2) ZR_exec("ZR_Effect %o -mode %s", node, kModes[value % 6]);
    }
    if (edges) {
      fused.block(in.data() + done, n, left[0].data() + done, right[0].data() + done);
      reference.block(in.data() + done, n, left[1].data() + done, right[1].data() + done);
    } else {
      fused.block(x.data() + done, n);
      reference.block(x.data() + done, n);
    }
    fusedGroups += fused.pipe()->fusedGroups();
    for (int b = 0; b < kBuffers; ++b)
      ASSERT_EQ(fused.contents(b), reference.contents(b)) << "buffer " << b << " after block " << block;
    if (edges) {
      ASSERT_EQ(0, std::memcmp(left[0].data() + done, left[1].data() + done, n * sizeof(float))) << block;
      ASSERT_EQ(0, std::memcmp(right[0].data() + done, right[1].data() + done, n * sizeof(float))) << block;
    }
    ++block;
  });
  return fusedGroups;
}

std::string nameOf(Kind kind) { return kind == kLopass ? "lopass" : "bapass"; }

// Two filters into one buffer in every pairing of families and modes, with a copy in front, a copy
// between and a copy out behind, each there or not and in any mode.
struct Pairing {
  Kind a, b;
  int modeA, modeB;
};

std::vector<Pairing> everyPairing() {
  std::vector<Pairing> pairings;
  for (Kind a : {kLopass, kBapass})
    for (Kind b : {kLopass, kBapass})
      for (int ma = 0; ma < 6; ++ma)
        for (int mb = 0; mb < 6; ++mb) pairings.push_back({a, b, ma, mb});
  return pairings;
}

class FusedPairing : public EngineTest, public testing::WithParamInterface<Pairing> {};

TEST_P(FusedPairing, GivesTheBitsOfThePerNodePath) {
  const Pairing& p = GetParam();
  const uint32_t seed = static_cast<uint32_t>(((p.a * 2 + p.b) * 6 + p.modeA) * 6 + p.modeB) + 1;
  TestRandom extras(seed);
  Recipe recipe;
  if (extras.next() % 2) recipe.push_back({kCopy, 0, 1, static_cast<int>(extras.next() % 6)});
  recipe.push_back({p.a, 0, 1, p.modeA});
  if (extras.next() % 3 == 0) recipe.push_back({kCopy, 0, 1, static_cast<int>(extras.next() % 6)});
  recipe.push_back({p.b, 0, 1, p.modeB});
  if (extras.next() % 3) recipe.push_back({kCopy, 1, 2, static_cast<int>(extras.next() % 6)});
  for (bool edges : {false, true}) {
    SCOPED_TRACE(edges ? "from and to float audio" : "from and to buffers");
    EXPECT_GT(runTwins(recipe, seed, edges), 0) << "the chain ran fused";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPairing, FusedPairing, testing::ValuesIn(everyPairing()),
                         [](const testing::TestParamInfo<Pairing>& info) {
                           const Pairing& p = info.param;
                           return nameOf(p.a) + "_" + kModes[p.modeA] + "_" + nameOf(p.b) + "_" +
                                  kModes[p.modeB];
                         });

// Chains wired at random between three buffers, fusable nodes or not: whatever groups the soundpipe
// finds (or refuses), the result is the per-node one.
using FusedChain = EngineTest;

TEST_F(FusedChain, RandomChainsGiveTheBitsOfThePerNodePath) {
  TestRandom random(2024);
  int chainsThatFused = 0;
  for (int chain = 0; chain < 60; ++chain) {
    Recipe recipe(1 + random.next() % 7);
    for (RecipeNode& n : recipe)
      n = {static_cast<Kind>(random.next() % kKinds), static_cast<int>(random.next() % kBuffers),
           static_cast<int>(random.next() % kBuffers), static_cast<int>(random.next() % 6)};
    SCOPED_TRACE("chain " + std::to_string(chain));
    chainsThatFused += runTwins(recipe, 500 + chain, chain % 2 == 0) > 0;
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(chainsThatFused, 20) << "the chains exercise the fused path";
}

// Nodes deleted from a group or moved out of it between blocks: the soundpipe notices before it
// runs the group, runs the chain as it now stands and finds its groups again.
TEST_F(FusedChain, AGroupWhoseNodesAreDeletedOrMovedIsFoundAgain) {
  struct Graph {
    explicit Graph(bool fusing) : graph(kBlock) {
      for (ZR_Buffer*& buffer : buffers) buffer = graph.buffer();
      copyIn = graph.make<ZR_Effect>("ZR_Effect_Copy -i %o -o %o", buffers[0], buffers[1]);
      lopass =
          graph.make<ZR_Effect>("ZR_Effect_Lopass -i %o -o %o -clock 44100 -f 1000", buffers[0], buffers[1]);
      ZR_exec("ZR_Effect_Bapass -i %o -o %o -clock 44100 -q .618 -f 1000 -mode sub", &bapass, buffers[0],
              buffers[1]);
      graph.make<ZR_Effect>("ZR_Effect_Copy -i %o -o %o", buffers[1], buffers[2]);
      graph.end();
      graph.pipe()->fusing = fusing;
    }
    ~Graph() {
      if (bapass) ZR_exec("%o -delete", bapass);
    }
    std::vector<int32_t> block(const std::vector<int32_t>& x) {
      std::copy(x.begin(), x.end(), buffers[0]->main);
      graph.process(kBlock);
      return {buffers[2]->main, buffers[2]->main + kBlock};
    }
    TestGraph graph;
    ZR_Buffer* buffers[3] = {};
    ZR_Effect* copyIn = nullptr;
    ZR_Effect* lopass = nullptr;
    ZR_Object* bapass = nullptr;
  };
  Graph fused(true), reference(false);
  const auto compareBlocks = [&](int blocks) {
    for (int b = 0; b < blocks; ++b) {
      const std::vector<int32_t> x = testNoise(kBlock, 40 + b, 1 << 30);
      ASSERT_EQ(fused.block(x), reference.block(x));
    }
  };
  compareBlocks(3);
  EXPECT_EQ(fused.graph.pipe()->fusedGroups(), 1);

  for (Graph* g : {&fused, &reference}) {
    ZR_exec("%o -delete", g->bapass);
    g->bapass = nullptr;
  }
  compareBlocks(3);
  EXPECT_EQ(fused.graph.pipe()->fusedGroups(), 1) << "the input copy, the low-pass and the output copy";

  // The low-pass in front of the input copy, which now overwrites the low-pass's result: one group
  // again, in which the low-pass still runs but adds nothing.
  for (Graph* g : {&fused, &reference}) {
    ZR_exec("%o -b 1", g->graph.pipe());
    ZR_exec("%o -before %o", g->lopass, g->copyIn);
    g->graph.end();
  }
  compareBlocks(3);
  EXPECT_EQ(fused.graph.pipe()->fusedGroups(), 1) << "the low-pass, the input copy and the output copy";
}

// A node added to a chain whose groups were already found joins them: a lone copy has nothing to
// fuse until a low-pass reading the same input and adding into the same buffer comes after it.
TEST_F(FusedChain, ANodeAddedToTheChainJoinsAGroup) {
  TestGraph graph(kBlock);
  ZR_Buffer* in = graph.buffer();
  ZR_Buffer* out = graph.buffer();
  graph.make<ZR_Effect>("ZR_Effect_Copy -i %o -o %o", in, out);
  graph.end();
  for (int b = 0; b < 3; ++b) graph.process(kBlock);
  EXPECT_EQ(graph.pipe()->fusedGroups(), 0) << "a copy alone";

  ZR_exec("%o -b 1", graph.pipe());
  graph.make<ZR_Effect>("ZR_Effect_Lopass -i %o -o %o -mode add -clock 44100 -f 1000", in, out);
  graph.end();
  graph.process(kBlock);
  EXPECT_EQ(graph.pipe()->fusedGroups(), 0) << "the low-pass's first block takes its coefficient";
  graph.process(kBlock);
  EXPECT_EQ(graph.pipe()->fusedGroups(), 1);
}

}  // namespace
