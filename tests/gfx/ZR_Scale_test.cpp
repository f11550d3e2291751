#include "gfx/ZR_Scale.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ZR_Scale, ScalesCoordinatesHalfUpAndFindsThePixelsLogicalUnit) {
  struct Case {
    int32_t logical;
    int percent;
    int32_t pixels;
  };
  for (const Case& c :
       {Case{10, 125, 13}, Case{10, 175, 18}, Case{63, 125, 79}, Case{41, 150, 62}, Case{-3, 150, -4},
        Case{-1, 125, -1}, Case{-5, 100, -5}, Case{0, 200, 0}, Case{INT32_MAX, 200, INT32_MAX},
        Case{INT32_MIN, 200, INT32_MIN}, Case{INT32_MIN, 100, INT32_MIN}}) {
    EXPECT_EQ(ZR_Scale::scaled(c.logical, c.percent), c.pixels) << c.logical << " at " << c.percent;
  }
  // Every pixel belongs to the logical unit whose scaled span holds it, below zero too.
  for (int percent : ZR_Scale::kPercents) {
    for (int32_t pixel = -40; pixel <= 40; ++pixel) {
      const int32_t unit = ZR_Scale::unscaled(pixel, percent);
      EXPECT_LE(int64_t{unit} * percent, int64_t{pixel} * 100) << pixel << " at " << percent;
      EXPECT_GT(int64_t{unit + 1} * percent, int64_t{pixel} * 100) << pixel << " at " << percent;
    }
  }
  for (int32_t v : {INT32_MIN, -7, 0, 7, INT32_MAX}) {
    EXPECT_EQ(ZR_Scale::scaled(v, 100), v);
    EXPECT_EQ(ZR_Scale::unscaled(v, 100), v);
  }
}

TEST(ZR_Scale, NamesAPictureAtEachFactor) {
  EXPECT_EQ(ZR_Scale::resourceName("BIG", 100), "BIG");
  EXPECT_EQ(ZR_Scale::resourceName("BIG", 175), "BIG_175");
}

// What hosts and systems ask for (1.0, 1.5, 2.0, a DPI over 96, a float's near miss, nonsense)
// becomes the smallest factor at or above it, up to the largest.
TEST(ZR_Scale, PicksTheFactorAtOrAboveTheScaleAsked) {
  struct Case {
    double scale;
    int percent;
  };
  for (const Case& c :
       {Case{1.0, 100}, Case{1.25, 125}, Case{1.2500001, 125}, Case{1.26, 150}, Case{120.0 / 96, 125},
        Case{144.0 / 96, 150}, Case{1.75f, 175}, Case{2.0, 200}, Case{3.0, 200}, Case{1e300, 200},
        Case{0.5, 100}, Case{0.0, 100}, Case{-2.0, 100}, Case{std::numeric_limits<double>::quiet_NaN(), 100},
        Case{std::numeric_limits<double>::infinity(), 200}}) {
    EXPECT_EQ(ZR_Scale::pick(c.scale), c.percent) << c.scale;
  }
  EXPECT_EQ(ZR_Scale::inRange(0), 100);
  EXPECT_EQ(ZR_Scale::inRange(150), 150);
  EXPECT_EQ(ZR_Scale::inRange(INT32_MAX), 200);
}
