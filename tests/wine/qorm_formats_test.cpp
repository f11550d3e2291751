// The formats' table: for the same input and settings, every plug-in format's output is, bit for
// bit, the VST 2.4 plug-in's. A change a newer format delivers inside a block is held against the
// VST 2.4 plug-in given the same change at a block boundary of its own (FormatPlugin_Vst2 cuts its
// blocks there). Rows are the plug-in files on the command line; cases are the table below. A new
// format adds its files to FormatFile::open and a row to the tests' command lines; a new case is a
// row of kCases.
//
//   qorm_formats_test VST2-FILE EXPORT FORMAT-FILE... [gtest options]
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "FormatPlugin.h"

namespace {

using What = FormatPlugin::Change::What;

struct Row {
  std::string path;
  std::unique_ptr<FormatFile> file;
};
std::unique_ptr<FormatFile> reference;  // the VST 2.4 plug-in
std::vector<Row> rows;

// A change in block block, at offset.
struct Scripted {
  uint32_t block;
  uint32_t offset;
  What what;
  double value;
};

struct Case {
  const char* name;
  double rate;
  uint32_t blockSize;
  uint32_t blocks;
  std::vector<Scripted> changes;
  bool wild = false;  // samples beyond full scale and no numbers among the input
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const Case kCases[] = {
    {"Defaults512", 44100.0, 512, 8, {}},
    {"Defaults64At48k", 48000.0, 64, 40, {}},
    {"TheDefaultCutoffSetByTheHost",
     44100.0,
     512,
     4,
     {{0, 0, What::kTravel, 0.9}, {1, 300, What::kDefaultCutoff, 0.0}}},
    {"CutoffsInsideBlocks",
     44100.0,
     512,
     6,
     {{0, 1, What::kTravel, 0.25},
      {0, 333, What::kTravel, 0.7},
      {1, 511, What::kTravel, 0.0},
      {2, 100, What::kTravel, 1.0},
      {3, 0, What::kTravel, 0.5},
      {3, 257, What::kTravel, 0.1234567}}},
    {"BypassOnAndOffInsideBlocks",
     44100.0,
     512,
     6,
     {{0, 200, What::kOn, 0.0},
      {2, 50, What::kOn, 1.0},
      {2, 400, What::kTravel, 0.9},
      {4, 511, What::kOn, 0.0}}},
    {"EveryBlockChangesIn64SampleBlocks",
     96000.0,
     64,
     32,
     {{0, 10, What::kTravel, 0.05},
      {3, 63, What::kTravel, 0.6},
      {7, 31, What::kOn, 0.0},
      {9, 1, What::kOn, 1.0},
      {12, 40, What::kTravel, 0.33},
      {20, 5, What::kTravel, 0.99},
      {31, 62, What::kTravel, 0.01}}},
    {"BlocksLongerThanTheEnginesCutWhereTheyChange",
     44100.0,
     1000,
     4,
     {{0, 600, What::kTravel, 0.4},
      {1, 511, What::kTravel, 0.8},
      {2, 513, What::kOn, 0.0},
      {3, 999, What::kOn, 1.0}}},
    {"WildSamplesAreClippedAlike", 44100.0, 256, 4, {{1, 128, What::kOn, 0.0}}, true},
};

std::vector<float> input(const Case& c) {
  std::vector<float> samples(static_cast<size_t>(c.blockSize) * c.blocks);
  uint32_t seed = 2024;
  for (size_t i = 0; i < samples.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    const double noise = static_cast<double>(static_cast<int32_t>(seed)) * 0x1p-31;
    samples[i] = static_cast<float>(0.6 * noise + 0.3 * std::sin(static_cast<double>(i) * i * 1e-5));
  }
  if (c.wild) {
    for (size_t i = 0; i < samples.size(); i += 7) samples[i] *= 3.0f;
    for (size_t i = 3; i < samples.size(); i += 97) samples[i] = std::numeric_limits<float>::quiet_NaN();
    for (size_t i = 5; i < samples.size(); i += 101) samples[i] = -std::numeric_limits<float>::infinity();
  }
  return samples;
}

// The whole run through one instance: its blocks, each with its changes.
void run(FormatPlugin& plugin, const Case& c, std::vector<float>& left, std::vector<float>& right) {
  plugin.start(c.rate);
  const std::vector<float> samples = input(c);
  left.clear();
  right.clear();
  for (uint32_t b = 0; b < c.blocks; ++b) {
    const std::vector<float> block(samples.begin() + b * c.blockSize,
                                   samples.begin() + (b + 1) * c.blockSize);
    std::vector<FormatPlugin::Change> changes;
    for (const Scripted& s : c.changes)
      if (s.block == b) changes.push_back({s.offset, s.what, s.value});
    std::vector<float> l, r;
    plugin.process(block, l, r, changes);
    left.insert(left.end(), l.begin(), l.end());
    right.insert(right.end(), r.begin(), r.end());
  }
}

// Equal to the bit: NaN never comes out, so comparing the words is comparing the samples.
size_t firstDifference(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size()) return 0;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::memcmp(&a[i], &b[i], sizeof(float)) != 0) return i;
  return std::string::npos;
}

class Formats : public testing::TestWithParam<Case> {};

TEST_P(Formats, OutputIsTheVst24PluginsBitForBit) {
  const Case& c = GetParam();
  auto vst = reference->create();
  ASSERT_NE(vst, nullptr);
  std::vector<float> expectedLeft, expectedRight;
  run(*vst, c, expectedLeft, expectedRight);
  ASSERT_FALSE(rows.empty()) << "no format to hold against the VST 2.4 plug-in";
  for (Row& row : rows) {
    auto plugin = row.file->create();
    ASSERT_NE(plugin, nullptr) << row.path;
    std::vector<float> left, right;
    run(*plugin, c, left, right);
    const size_t l = firstDifference(left, expectedLeft), r = firstDifference(right, expectedRight);
    EXPECT_EQ(l, std::string::npos) << row.file->format() << ": left differs from sample " << l << " ("
                                    << (l < left.size() ? left[l] : 0.0f) << " against "
                                    << (l < expectedLeft.size() ? expectedLeft[l] : 0.0f) << ")";
    EXPECT_EQ(r, std::string::npos) << row.file->format() << ": right differs from sample " << r;
    EXPECT_EQ(plugin->on(), vst->on()) << row.file->format();
    EXPECT_NEAR(plugin->travel(), vst->travel(), 1e-6) << row.file->format();
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Formats, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: qorm_formats_test VST2-FILE EXPORT FORMAT-FILE... [gtest options]\n");
    return 2;
  }
  std::string error;
  reference = FormatFile::open(argv[1], argv[2], error);
  if (!reference) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    Row row{argv[i], FormatFile::open(argv[i], argv[2], error)};
    if (!row.file) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    rows.push_back(std::move(row));
  }
  const int result = RUN_ALL_TESTS();
  rows.clear();
  reference.reset();
  return result;
}
