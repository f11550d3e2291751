// The product's chain (input copy, low-pass, band-pass in "sub", output copy) is one fused group in
// a steady block; a block that takes a coefficient set or switches the filters runs node by node.
// That both paths give the same bits is the engine's own test; the golden test holds the output.
#include <gtest/gtest.h>

#include <vector>

#include "ProductGraph.h"
#include "TestSignal.h"
#include "engine/ZR_Soundpipe.h"

namespace {

TEST(ProductChain, IsOneFusedGroupInSteadyBlocks) {
  ProductGraph graph(44100, 1000);
  const std::vector<int32_t> x = testNoise(ProductGraph::kBlock, 3, 1 << 30);
  std::vector<int32_t> y(ProductGraph::kBlock);
  const auto groupsInBlock = [&] {
    graph.block(x.data(), y.data(), ProductGraph::kBlock);
    return graph.pipe()->fusedGroups();
  };
  EXPECT_EQ(groupsInBlock(), 0) << "the first block takes the coefficients";
  EXPECT_EQ(groupsInBlock(), 1);
  graph.setCutoff(2000);
  EXPECT_EQ(groupsInBlock(), 0) << "takes the new cutoff";
  EXPECT_EQ(groupsInBlock(), 1);
  graph.setOn(false);
  EXPECT_EQ(groupsInBlock(), 0) << "fades the filters out";
  EXPECT_EQ(groupsInBlock(), 0) << "two copies and no filter: nothing to fuse";
  graph.setOn(true);
  EXPECT_EQ(groupsInBlock(), 0) << "fades the filters in";
  EXPECT_EQ(groupsInBlock(), 1);
}

}  // namespace
