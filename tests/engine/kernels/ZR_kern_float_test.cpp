// The engine's float boundary: full scale 1.0 is 2^30; what is beyond it, infinite or not a number
// is clipped on the way in.
#include "engine/kernels/ZR_kern_float.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Each case goes through ZR_kern_float_in: scaled by 2^30, clipped to ±2^30 and truncated toward
// zero. nextafter(1, 0) is 1 - 2^-24, which gives 2^30 - 64; -1.5 * 2^-30 truncates to -1; either
// NaN lands on negative full scale.
TEST(KernFloat, InClipsScalesAndTruncates) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float x;
    int32_t sample;
  } cases[] = {
      {0.0f, 0},
      {-0.0f, 0},
      {1.0f, 1 << 30},
      {-1.0f, -(1 << 30)},
      {std::nextafter(1.0f, 2.0f), 1 << 30},
      {std::nextafter(-1.0f, -2.0f), -(1 << 30)},
      {std::nextafter(1.0f, 0.0f), (1 << 30) - 64},
      {1.5f, 1 << 30},
      {-3.0f, -(1 << 30)},
      {inf, 1 << 30},
      {-inf, -(1 << 30)},
      {std::numeric_limits<float>::max(), 1 << 30},
      {nan, -(1 << 30)},
      {-nan, -(1 << 30)},
      {std::numeric_limits<float>::denorm_min(), 0},
      {0x1p-30f, 1},
      {-0x1.8p-30f, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(ZR_kern_float_in(c.x), c.sample) << c.x;
}

// Nothing is clipped on the way out: INT32_MIN gives -2.0, and 2^24 + 1 rounds to 2^24 before
// scaling, which gives 2^-6.
TEST(KernFloat, OutScalesBy2ToTheMinus30) {
  EXPECT_EQ(ZR_kern_float_out(1 << 30), 1.0f);
  EXPECT_EQ(ZR_kern_float_out(-(1 << 30)), -1.0f);
  EXPECT_EQ(ZR_kern_float_out(1), 0x1p-30f);
  EXPECT_EQ(ZR_kern_float_out(INT32_MIN), -2.0f);
  EXPECT_EQ(ZR_kern_float_out((1 << 24) + 1), 0x1p-6f) << "rounded to the float's 24 bits";
}

}  // namespace
