/*
 * Checks ZR_Double_Click by feeding each case's presses to a new detector and comparing whether
 * each press completes a double click.
 */
#include "gfx/ZR_Double_Click.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Press {
  int32_t x, y;
  uint32_t ms;
  // Expected result of this press.
  bool completes;
};

struct Case {
  const char* name;
  std::vector<Press> presses;
};

TEST(ZR_Double_Click, CompletesOnlyCloseAndQuickSecondPresses) {
  // The limits are 4 pixels per axis and 400 ms. A press that misses them starts a new pair, a
  // completed pair resets, and the wrapped case is 320 ms apart.
  const Case cases[] = {
      {"a quick second press", {{10, 10, 1000, false}, {10, 10, 1200, true}}},
      {"at the limits", {{10, 10, 1000, false}, {14, 6, 1400, true}}},
      {"too late", {{10, 10, 1000, false}, {10, 10, 1401, false}, {10, 10, 1500, true}}},
      {"too far", {{10, 10, 1000, false}, {15, 10, 1100, false}, {15, 10, 1200, true}}},
      {"a triple click", {{10, 10, 1000, false}, {10, 10, 1100, true}, {10, 10, 1200, false}}},
      {"over the clock's wrap", {{10, 10, 0xFFFFFF00u, false}, {10, 10, 0x40, true}}},
  };
  for (const Case& c : cases) {
    ZR_Double_Click detector;
    for (const Press& p : c.presses)
      EXPECT_EQ(detector.press(p.x, p.y, p.ms), p.completes) << c.name << " " << p.ms;
  }
}

}  // namespace
