// The scenarios only an LV2 plug-in's UI has (Linux): the user's gestures reach the host through
// ui:touch around the values the UI writes, and the UI writes nothing but the controls' values.
#include <gtest/gtest.h>

#include "EditorLayout.h"
#include "EditorTest.h"
#include "FormatPlugin_Lv2.h"

namespace {

using Touch = FormatPlugin_Lv2::Touch;

TEST_F(Editor, AnLv2UiTouchesTheControlsTheUserHolds) {
  auto* lv2 = dynamic_cast<FormatPlugin_Lv2*>(plugin.get());
  if (!lv2) GTEST_SKIP() << "LV2 only";
  open();
  const uint32_t enabled = lv2->portIndex("enabled"), cutoff = lv2->portIndex("cutoff");
  driver->move(kKnob.centreX(), kKnob.centreY());
  driver->press();
  EXPECT_EQ(lv2->touches(), (std::vector<Touch>{{cutoff, true}}));
  driver->move(kKnob.centreX() + 20, kKnob.centreY());
  const float dragged = lv2->control(FormatPlugin_Lv2::kCutoff);
  EXPECT_NE(dragged, lv2->defaultValue(FormatPlugin_Lv2::kCutoff));  // written while held
  driver->release();
  click(kButton.centreX(), kButton.centreY());
  EXPECT_EQ(lv2->touches(),
            (std::vector<Touch>{{cutoff, true}, {cutoff, false}, {enabled, true}, {enabled, false}}));
  EXPECT_EQ(lv2->control(FormatPlugin_Lv2::kEnabled), 0.0f);
  EXPECT_EQ(lv2->control(FormatPlugin_Lv2::kCutoff), dragged);
  EXPECT_EQ(lv2->strayWrites(), 0);
}

}  // namespace
