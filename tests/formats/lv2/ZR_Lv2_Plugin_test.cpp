// The LV2 DSP instance: its control ports act at the start of a run, as LV2 hosts expect; outputs
// without an input are silent; a host that processes in place gets the same samples.
#include "formats/lv2/ZR_Lv2_Plugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<float> tone(size_t count) {
  std::vector<float> samples(count);
  for (size_t i = 0; i < count; ++i)
    samples[i] = static_cast<float>(0.5 * std::sin(0.05 * static_cast<double>(i)));
  return samples;
}

struct Connected {
  explicit Connected(ZR_Lv2_Plugin& plugin) : plugin(plugin) {
    plugin.connect(ZR_Lv2::kEnabled, &enabled);
    plugin.connect(ZR_Lv2::kCutoff, &cutoff);
    plugin.activate();
  }
  // One run over input, into left and right.
  void run(std::vector<float>& input, std::vector<float>& left, std::vector<float>& right) {
    plugin.connect(ZR_Lv2::kInput, input.data());
    plugin.connect(ZR_Lv2::kLeft, left.data());
    plugin.connect(ZR_Lv2::kRight, right.data());
    plugin.run(static_cast<uint32_t>(input.size()));
  }
  ZR_Lv2_Plugin& plugin;
  float enabled = 1.0f;
  float cutoff = 239.47897338867188f;
};

TEST(Lv2Plugin, ControlsActAtTheStartOfARunAndAreKeptToTheirMeaning) {
  ZR_Lv2_Plugin plugin(48000.0);
  ASSERT_TRUE(plugin.built());
  Connected ports(plugin);
  EXPECT_EQ(plugin.application().sampleRate, 48000);
  std::vector<float> input = tone(64), left(64), right(64);
  ports.cutoff = 1234.5f;
  ports.enabled = 0.5f;  // a toggle is on above zero
  ports.run(input, left, right);
  EXPECT_EQ(plugin.application().frequency.hertz(), 1234.5f);
  EXPECT_EQ(plugin.application().state.word(), 1);
  ports.enabled = 0.0f;
  ports.cutoff = std::nanf("");  // no number: the filter keeps its cutoff
  ports.run(input, left, right);
  EXPECT_EQ(plugin.application().state.word(), 0);
  EXPECT_EQ(plugin.application().frequency.hertz(), 1234.5f);
  ports.cutoff = -5.0f;
  ports.run(input, left, right);
  EXPECT_EQ(plugin.application().frequency.hertz(), 20.0f);
}

TEST(Lv2Plugin, OutputsWithoutAnInputAreSilent) {
  ZR_Lv2_Plugin plugin(44100.0);
  Connected ports(plugin);
  std::vector<float> left(128, 7.0f), right(128, 7.0f);
  plugin.connect(ZR_Lv2::kLeft, left.data());
  plugin.connect(ZR_Lv2::kRight, right.data());
  plugin.run(128);
  EXPECT_EQ(left, std::vector<float>(128, 0.0f));
  EXPECT_EQ(right, std::vector<float>(128, 0.0f));
}

TEST(Lv2Plugin, ProcessingInPlaceGivesTheSameSamples) {
  ZR_Lv2_Plugin apart(44100.0), inPlace(44100.0);
  Connected a(apart), b(inPlace);
  std::vector<float> input = tone(1500), left(1500), right(1500);
  a.run(input, left, right);
  std::vector<float> shared = tone(1500), other(1500);
  b.run(shared, shared, other);  // the input's buffer is the left output's
  EXPECT_EQ(shared, left);
  EXPECT_EQ(other, right);
}

}  // namespace
