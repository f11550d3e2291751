// The parameters as the hosts of the newer formats see them: ids, ranges, plain values in hertz and
// as a bypass, text and normalised forms that round-trip.
#include "formats/common/ZR_Format_Params.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../../app/ZR_app_test_support.h"
#include "app/ZR_Application.h"

namespace {

using P = ZR_Format_Params;

class FormatParams : public BuiltApplication {
 protected:
  std::string text(uint32_t id, double plain) {
    char out[64] = "untouched";
    EXPECT_TRUE(P::toText(id, plain, out, sizeof out)) << plain;
    return out;
  }

  ZR_Format_Params params{app};
};

TEST_F(FormatParams, AreTheBypassAndTheCutoffInHertz) {
  P::Info info{};
  ASSERT_TRUE(params.info(0, info));
  EXPECT_EQ(info.id, P::kBypass);
  EXPECT_STREQ(info.name, "Bypass");
  EXPECT_STREQ(info.unit, "");
  EXPECT_EQ(info.minimum, 0.0);
  EXPECT_EQ(info.maximum, 1.0);
  EXPECT_EQ(info.defaultValue, 0.0);
  EXPECT_EQ(info.flags, P::kStepped | P::kIsBypass);
  ASSERT_TRUE(params.info(1, info));
  EXPECT_EQ(info.id, P::kCutoff);
  EXPECT_STREQ(info.name, "Cutoff");
  EXPECT_STREQ(info.unit, "Hz");
  EXPECT_EQ(info.minimum, 20.0);
  EXPECT_EQ(info.maximum, 10000.0);
  // The cutoff the knob's default gives, to the last bit.
  EXPECT_EQ(info.defaultValue, static_cast<double>(app.frequency.cutoff(1500.0f)));
  EXPECT_EQ(info.flags, static_cast<uint32_t>(P::kLogarithmic));
  EXPECT_FALSE(params.info(2, info));
  EXPECT_EQ(P::idOf(ZR_Application::kState), P::kBypass);
  EXPECT_EQ(P::idOf(ZR_Application::kFrequency), P::kCutoff);
  // A new application reads as the defaults.
  EXPECT_EQ(params.value(P::kBypass), 0.0);
  EXPECT_EQ(params.value(P::kCutoff), info.defaultValue);
}

TEST_F(FormatParams, TheBypassIsTheButtonTheOtherWayRound) {
  const struct {
    double set, read;
    int32_t state, filterOn;
  } cases[] = {{1.0, 1.0, 0, 0}, {0.0, 0.0, 1, 1}, {0.6, 1.0, 0, 0},
               {0.4, 0.0, 1, 1}, {7.0, 1.0, 0, 0}, {-3.0, 0.0, 1, 1}};
  for (const auto& c : cases) {
    ASSERT_TRUE(params.setValue(P::kBypass, c.set, true)) << c.set;
    EXPECT_EQ(params.value(P::kBypass), c.read) << c.set;
    EXPECT_EQ(app.state.word(), c.state) << c.set;
    EXPECT_EQ(queryInteger(app.graph[ZR_Application::kBandpass], "on"), c.filterOn) << c.set;
  }
  app.state.setWord(5);  // a preset may hold any State: not 0 is on
  EXPECT_EQ(params.value(P::kBypass), 0.0);
}

TEST_F(FormatParams, TheCutoffReadsBackAsSetAndTunesTheFilters) {
  const struct {
    double set, read;
  } cases[] = {
      {1000.0, 1000.0},
      {static_cast<double>(1000.1f), static_cast<double>(1000.1f)},
      {1000.1, static_cast<double>(1000.1f)},  // not a float: the nearest one, which the filters run at
      {20.0, 20.0},
      {10000.0, 10000.0},
      {3.0, 20.0},
      {1e300, 10000.0},
      {-1e300, 20.0},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(params.setValue(P::kCutoff, c.set, false)) << c.set;
    EXPECT_EQ(params.value(P::kCutoff), c.read) << c.set;
    EXPECT_EQ(static_cast<double>(queryReal(app.graph[ZR_Application::kBandpass], "f")), c.read) << c.set;
  }
  EXPECT_FALSE(params.setValue(P::kCutoff, std::nan(""), true));
  EXPECT_FALSE(params.setValue(7, 1.0, true));
  EXPECT_EQ(params.value(P::kCutoff), 20.0);
  // A preset's wild knob value puts the cutoff out of range: hosts read the nearest end.
  app.frequency.setReal(-1e20f);
  app.frequency.changed(&app);
  EXPECT_EQ(params.value(P::kCutoff), 10000.0);
}

TEST_F(FormatParams, TextsAreAsHostsShowThem) {
  EXPECT_EQ(text(P::kBypass, 1.0), "On");
  EXPECT_EQ(text(P::kBypass, 0.0), "Off");
  EXPECT_EQ(text(P::kCutoff, static_cast<double>(app.frequency.cutoff(1500.0f))), "239.47897 Hz");
  EXPECT_EQ(text(P::kCutoff, 1000.0), "1000 Hz");
  EXPECT_EQ(text(P::kCutoff, 643.75), "643.75 Hz");
  EXPECT_EQ(text(P::kCutoff, 1000.1), "1000.1 Hz");
  char small[5];
  ASSERT_TRUE(P::toText(P::kCutoff, 643.75, small, sizeof small));
  EXPECT_STREQ(small, "643.");
  char none[1] = {'x'};
  EXPECT_FALSE(P::toText(P::kCutoff, 643.75, none, 0));
  EXPECT_FALSE(P::toText(9, 1.0, small, sizeof small));
  EXPECT_FALSE(P::toText(P::kCutoff, std::nan(""), small, sizeof small));
}

TEST_F(FormatParams, TextsAUserTypesBecomeValues) {
  const struct {
    uint32_t id;
    const char* text;
    bool taken;
    double plain;
  } cases[] = {
      {P::kCutoff, "1000", true, 1000.0},
      {P::kCutoff, " 1.5 kHz ", true, 1500.0},
      {P::kCutoff, "2k", true, 2000.0},
      {P::kCutoff, "440hz", true, 440.0},
      {P::kCutoff, "239.47897 Hz", true, static_cast<double>(239.47897f)},
      {P::kCutoff, "10 Hz", true, 20.0},
      {P::kCutoff, "1e9", true, 10000.0},
      {P::kCutoff, "Hz", false, 0.0},
      {P::kCutoff, "", false, 0.0},
      {P::kCutoff, "abc", false, 0.0},
      {P::kCutoff, "100 dB", false, 0.0},
      {P::kCutoff, "nan", false, 0.0},
      {P::kBypass, "On", true, 1.0},
      {P::kBypass, " off ", true, 0.0},
      {P::kBypass, "1", true, 1.0},
      {P::kBypass, "0.2", true, 0.0},
      {P::kBypass, "maybe", false, 0.0},
      {5, "1", false, 0.0},
  };
  for (const auto& c : cases) {
    double plain = -1.0;
    EXPECT_EQ(params.fromText(c.id, c.text, &plain), c.taken) << c.text;
    if (c.taken) {
      EXPECT_EQ(plain, c.plain) << c.text;
    }
  }
}

// Every cutoff the plug-in can report comes back unchanged through its text and its normalised
// form, as the float it is; the normalised form is the knob's travel, as the VST 2.4 plug-in gives
// it. A normalised bypass comes back as the switch's 0 or 1.
TEST_F(FormatParams, TextAndNormalisedFormsRoundTrip) {
  for (float f = 20.0f; f <= 10000.0f; f = std::nextafter(f * 1.0173f, HUGE_VALF)) {
    char out[64];
    ASSERT_TRUE(P::toText(P::kCutoff, f, out, sizeof out));
    double back = 0.0;
    ASSERT_TRUE(params.fromText(P::kCutoff, out, &back)) << out;
    EXPECT_EQ(back, static_cast<double>(f)) << out;
    EXPECT_EQ(params.fromNormalised(P::kCutoff, params.toNormalised(P::kCutoff, f)), static_cast<double>(f))
        << f;
  }
  for (float v : {20.0f, 1500.0f, 2515.0f, 10000.0f})
    EXPECT_NEAR(params.toNormalised(P::kCutoff, app.frequency.cutoff(v)), (v - 20.0f) / 9980.0f, 1e-6) << v;
  EXPECT_EQ(params.toNormalised(P::kBypass, 1.0), 1.0);
  EXPECT_EQ(params.fromNormalised(P::kBypass, 0.49), 0.0);
  EXPECT_EQ(params.fromNormalised(P::kBypass, 0.5), 1.0);
  EXPECT_EQ(params.fromNormalised(P::kCutoff, 2.0), 10000.0);
  EXPECT_EQ(params.fromNormalised(P::kCutoff, std::nan("")), 20.0);
}

}  // namespace
