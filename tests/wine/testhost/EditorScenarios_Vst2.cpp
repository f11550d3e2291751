// The scenarios only a VST 2.4 plug-in's editor has, on every platform. The format names no scale:
// the editor takes the system's (the monitor's DPI on Windows, Xft.dpi on X11), and follows it
// while open, asking the host for the room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorLayout.h"
#include "EditorTest.h"
#include "FormatPlugin_Vst2.h"

namespace {

// At each factor the whole editor at that size, every drawn thing where the factor puts it, the
// knob turned by a drag as far per unscaled pixel; back at 1 it is as it was, pixel for pixel.
TEST_F(Editor, AVst2EditorFollowsTheSystemsScaleWhileOpen) {
  auto* vst2 = dynamic_cast<FormatPlugin_Vst2*>(plugin.get());
  if (!vst2) GTEST_SKIP() << "VST 2.4 only";
  open();
  const Capture unscaled = shown();
  int32_t percentShown = 100;
  for (const int32_t percent : kCapturePercents) {
    SCOPED_TRACE(percent);
    const size_t asked = vst2->host().callsOf(audioMasterSizeWindow).size();
    driver->askSystemScale(percent);
    driver->service(100);
    const int32_t width = scaled(kEditorWidth, percent), height = scaled(kEditorHeight, percent);
    int32_t w = 0, h = 0;
    plugin->editorSize(w, h);
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    const std::vector<HostCall> sizes = vst2->host().callsOf(audioMasterSizeWindow);
    ASSERT_EQ(sizes.size(), asked + (percent != percentShown)) << "the host asked for the room once";
    EXPECT_EQ(sizes.back().index, width);
    EXPECT_EQ(sizes.back().value, height);
    percentShown = percent;

    const Capture capture = shown();
    save(capture, ("_system" + std::to_string(percent)).c_str());
    ASSERT_EQ(capture.width, width);
    ASSERT_EQ(capture.height, height);
    for (const Area& a : {kLogo, kTitle, kButton, kCaption, kKnob, kReadout})
      EXPECT_GT(spread(capture, scaled(a, percent)), 5.0) << a.left << "," << a.top;
    if (percent == 200) {
      EXPECT_GE(edgeStep(capture, 2), 0.9 * edgeStep(unscaled, 1)) << "edges as sharp as at 1, no blur";
    }
  }

  const Area knob = scaled(kKnob, percentShown);
  drag(knob.centreX(), knob.centreY(), scaled(30, percentShown), 0);
  EXPECT_NEAR(plugin->travel(), (39.0 + 30.0) / kKnobFrames, 1e-6) << "from frame 39, 30 unscaled pixels";
  plugin->set(FormatPlugin::Change::kDefaultCutoff, 0.0);
  driver->askSystemScale(100);
  driver->service(100);
  EXPECT_EQ(largestDifference(shown(), unscaled), 0);
}

}  // namespace
