/*
 * Tests how a parameter maps between its own value and the 0..1 value a host reads and sets, for
 * integer, real and on/off kinds, and how it writes its value, unit and name into fixed text
 * buffers. The helpers build one parameter of each kind on fixed ranges and render texts through
 * 64-byte buffers.
 */
#include "app/ZR_Application_Param.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

ZR_Application_Param integerParam(int32_t value) {
  ZR_Application_Param p;
  p.kind = ZR_KIND_INTEGER;
  p.minimum = 1;
  p.maximum = 4;
  p.label = "dB";
  p.setWord(value);
  return p;
}

ZR_Application_Param realParam(float value) {
  ZR_Application_Param p;
  p.kind = ZR_KIND_REAL;
  p.minimum = 20;
  p.maximum = 10000;
  p.label = "Hz";
  p.setReal(value);
  return p;
}

ZR_Application_Param onOffParam(int32_t value) {
  static const char kPair[] = "On\0\0\0\0\0\0\0\0Off";
  ZR_Application_Param p;
  p.kind = ZR_KIND_ONOFF;
  p.label = kPair;
  p.setWord(value);
  return p;
}

// The helpers pass the whole buffer, so texts are never cut here.
std::string display(const ZR_Application_Param& p) {
  char text[64];
  p.displayText(text, sizeof text);
  return text;
}

std::string unit(const ZR_Application_Param& p) {
  char text[64];
  p.unitText(text, sizeof text);
  return text;
}

TEST(ApplicationParam, StartsEmptyWithTheYesNoPair) {
  ZR_Application_Param p;
  EXPECT_EQ(p.kind, ZR_KIND_NONE);
  EXPECT_EQ(p.length, -1);
  EXPECT_EQ(p.word(), 0);
  EXPECT_STREQ(p.name, "");
  EXPECT_STREQ(p.label, "Yes");
  EXPECT_STREQ(p.offLabel(), "No");
  EXPECT_EQ(p.widget, nullptr);
  EXPECT_EQ(p.normalised(), 0.0f);
  EXPECT_EQ(display(p), "");
  EXPECT_EQ(unit(p), "");
  p.setNormalised(0.7f);  // other kinds do not change
  EXPECT_EQ(p.word(), 0);
}

TEST(ApplicationParam, IntegerMapsTheUnitRangeOntoEveryValueEvenly) {
  // The four values 1..4 split 0..1 into quarters; a quarter's upper end still belongs to it, so
  // 0.25 gives 1 and 0.26 gives 2.
  const struct {
    float x;
    int32_t value;
  } cases[] = {{0.0f, 1}, {0.25f, 1}, {0.26f, 2}, {0.5f, 2}, {0.51f, 3}, {0.76f, 4}, {1.0f, 4}};
  for (const auto& c : cases) {
    ZR_Application_Param p = integerParam(0);
    p.setNormalised(c.x);
    EXPECT_EQ(p.word(), c.value) << c.x;
  }
  // A value reads back as the centre of its quarter: 1 at 0.125, 4 at 0.875.
  EXPECT_FLOAT_EQ(integerParam(1).normalised(), 0.125f);
  EXPECT_FLOAT_EQ(integerParam(4).normalised(), 0.875f);
  EXPECT_EQ(display(integerParam(3)), "3 dB");
  EXPECT_EQ(unit(integerParam(3)), "dB");
}

TEST(ApplicationParam, RealIsLinearInTheRange) {
  ZR_Application_Param p = realParam(0.0f);
  p.setNormalised(0.25f);
  // 20 + 0.25 x (10000 - 20) = 20 + 2495 = 2515.
  EXPECT_EQ(p.real(), 2515.0f);
  EXPECT_FLOAT_EQ(p.normalised(), 0.25f);
  // The real shows six decimals, then the label after a space; with an empty label nothing
  // follows.
  EXPECT_EQ(display(p), "2515.000000 Hz");
  EXPECT_EQ(unit(p), "Hz");
  p.label = "";
  EXPECT_EQ(display(p), "2515.000000");
}

TEST(ApplicationParam, OnOffSwitchesAboveOneHalf) {
  ZR_Application_Param p = onOffParam(1);
  // Exactly one half is still off, and it reads back as 0, not 0.5: on/off keeps only the two
  // ends.
  p.setNormalised(0.5f);
  EXPECT_EQ(p.word(), 0);
  EXPECT_EQ(p.normalised(), 0.0f);
  EXPECT_EQ(display(p), "Off");
  p.setNormalised(0.51f);
  EXPECT_EQ(p.word(), 1);
  EXPECT_EQ(p.normalised(), 1.0f);
  EXPECT_EQ(display(p), "On");
  EXPECT_EQ(unit(p), "On/Off");
  p.setWord(5);  // any non-zero word is on
  EXPECT_EQ(p.normalised(), 1.0f);
}

TEST(ApplicationParam, HostValuesOutsideTheUnitRangeAreKeptInIt) {
  const struct {
    float x;
    float value;
  } cases[] = {{-0.5f, 20.0f}, {1.5f, 10000.0f}, {std::numeric_limits<float>::quiet_NaN(), 20.0f}};
  // NaN lands on the low end, so 1500 falls to 20.
  for (const auto& c : cases) {
    ZR_Application_Param p = realParam(1500.0f);
    p.setNormalised(c.x);
    EXPECT_EQ(p.real(), c.value) << c.x;
  }
}

// A preset may hold any value; the host still reads one in 0..1.
TEST(ApplicationParam, ValuesBeyondTheRangeReadAsItsNearerEnd) {
  const struct {
    ZR_Application_Param param;
    float normalised;
  } cases[] = {{realParam(12345.0f), 1.0f}, {realParam(2.0e9f), 1.0f},
               {realParam(-1.0e30f), 0.0f}, {realParam(std::numeric_limits<float>::infinity()), 1.0f},
               {integerParam(9), 1.0f},     {integerParam(INT32_MIN), 0.0f}};
  // 12345, 2e9 and infinity lie above 10000 and read 1; the integer 9 above 4 reads 1; INT32_MIN
  // below 1 reads 0.
  for (const auto& c : cases) EXPECT_EQ(c.param.normalised(), c.normalised) << display(c.param);
  // Its span does not fit in an int32, yet setting 1 must give the top value and read back 1.
  ZR_Application_Param whole = integerParam(0);  // a range as wide as the word
  whole.minimum = INT32_MIN;
  whole.maximum = INT32_MAX;
  whole.setNormalised(1.0f);
  EXPECT_EQ(whole.word(), INT32_MAX);
  EXPECT_EQ(whole.normalised(), 1.0f);
}

TEST(ApplicationParam, TextsByKind) {
  char text[16];
  realParam(1500.0f).valueText(text, sizeof text);
  EXPECT_STREQ(text, "1500.000000");
  integerParam(-3).valueText(text, sizeof text);
  EXPECT_STREQ(text, "-3");
  onOffParam(0).valueText(text, sizeof text);
  EXPECT_STREQ(text, "Off");
  onOffParam(1).valueText(text, sizeof text);
  EXPECT_STREQ(text, "On");
  ZR_Application_Param named = realParam(0.0f);
  named.name = "Frequency";
  // A size of 8 keeps seven characters and the terminator: Frequency becomes Frequen.
  named.nameText(text, 8);
  EXPECT_STREQ(text, "Frequen");
  named.labelText(text, sizeof text);
  EXPECT_STREQ(text, "Hz");
}

}  // namespace
