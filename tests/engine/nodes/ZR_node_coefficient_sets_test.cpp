// Nodes that derive several coefficients from their options take them as one set, through the
// soundpipe's edits: while another thread switches two twin nodes between two settings, one edit
// per switch, every block runs both with the whole set of one setting or the other, never with
// parts of both. The ThreadSanitizer build checks the exchange for races.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "TestGraph.h"
#include "TestSignal.h"
#include "engine/ZR_Buffer.h"
#include "engine/ZR_Effect.h"
#include "engine/ZR_Soundpipe.h"

namespace {

struct SetRow {
  const char* name;
  const char* command;      // the node: %o input, %o output
  const char* settings[2];  // commands on the node, "%o ..."; each switch applies one in one edit
  const char* eachBlock;    // a command on the node before every block, or null
};

const SetRow kRows[] = {
    {"lopass", "ZR_Effect_Lopass -i %o -o %o -clock 44100", {"%o -f 100", "%o -f 5000"}, nullptr},
    {"hipass", "ZR_Effect_Hipass -i %o -o %o -clock 44100", {"%o -f 100", "%o -f 5000"}, nullptr},
    {"bapass", "ZR_Effect_Bapass -i %o -o %o -q .618 -clock 44100", {"%o -f 300", "%o -f 3000"}, nullptr},
    // b and h follow "d" together; with k = 0 the offset stays 0.
    {"dist_drive", "ZR_Effect_Dist -i %o -o %o -clock 44100", {"%o -d 0.5", "%o -d 2"}, nullptr},
    {"dist_all",
     "ZR_Effect_Dist -i %o -o %o -clock 44100",
     {"%o -d 0.5 -s 0.2 -k 0.001", "%o -d 2 -s 0.7 -k 0.01"},
     nullptr},
    // Both coefficients follow the clock.
    {"ampdet",
     "ZR_Effect_Ampdet -i %o -o %o -f1 1000 -f2 10",
     {"%o -clock 44100", "%o -clock 8000"},
     nullptr},
    {"shift", "ZR_Effect_Shift -i %o -o %o -s 50000", {"%o -clock 44100", "%o -clock 22050"}, "%o -p 0"},
    {"nshift", "ZR_Effect_Nshift -i %o -o %o -s 50000", {"%o -clock 44100", "%o -clock 22050"}, "%o -p 0"},
};

constexpr int32_t kBlock = 128;

// Two nodes of the row's kind on one input, each writing its own output. Every block starts from
// cleared node memory, so a block's output depends only on the set it runs with.
struct Twins {
  explicit Twins(const SetRow& row) : row(row), graph(kBlock), input(testNoise(kBlock, 3, 1 << 30)) {
    in = graph.buffer();
    for (int k = 0; k < 2; ++k) {
      out[k] = graph.buffer();
      node[k] = graph.make<ZR_Effect>(row.command, in, out[k]);
    }
    graph.end();
  }
  void apply(int setting) {
    ZR_Soundpipe::Edit edit(graph.pipe());
    for (ZR_Effect* n : node) EXPECT_EQ(ZR_exec(row.settings[setting], n), ZR_OK) << row.settings[setting];
  }
  // One block; the outputs of both nodes.
  std::vector<int32_t> block(std::vector<int32_t>* second) {
    for (ZR_Effect* n : node) {
      n->reset();
      if (row.eachBlock) ZR_exec(row.eachBlock, n);
    }
    std::copy(input.begin(), input.end(), in->main);
    graph.process(kBlock);
    *second = std::vector<int32_t>(out[1]->main, out[1]->main + kBlock);
    return std::vector<int32_t>(out[0]->main, out[0]->main + kBlock);
  }

  const SetRow& row;
  TestGraph graph;
  std::vector<int32_t> input;
  ZR_Buffer* in;
  ZR_Buffer* out[2];
  ZR_Effect* node[2];
};

class CoefficientSets : public EngineTest, public testing::WithParamInterface<SetRow> {};

TEST_P(CoefficientSets, EveryBlockRunsWithOneWholeSet) {
  Twins twins(GetParam());
  std::vector<int32_t> reference[2], second;
  for (int setting = 0; setting < 2; ++setting) {
    twins.apply(setting);
    twins.block(&second);  // takes the edit
    reference[setting] = twins.block(&second);
    ASSERT_EQ(reference[setting], second) << "twins agree";
  }
  ASSERT_NE(reference[0], reference[1]) << "the two settings give two outputs";

  std::atomic<bool> done{false};
  // A pause between switches: a soundpipe whose edits never close keeps the sets in force.
  std::thread editor([&] {
    for (int i = 0; !done.load(); ++i) {
      twins.apply(i % 2);
      std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
  });
  int seen[2] = {0, 0}, mixed = 0;
  for (int b = 0; b < 200000 && (seen[0] < 50 || seen[1] < 50); ++b) {
    const std::vector<int32_t> y = twins.block(&second);
    if (y == reference[0] && second == y)
      ++seen[0];
    else if (y == reference[1] && second == y)
      ++seen[1];
    else
      ++mixed;
  }
  done = true;
  editor.join();
  EXPECT_EQ(mixed, 0) << "blocks with parts of both settings, or twins apart";
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
}

INSTANTIATE_TEST_SUITE_P(Nodes, CoefficientSets, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<SetRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
