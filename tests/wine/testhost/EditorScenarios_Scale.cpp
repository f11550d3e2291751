// The editor at the scale a host sets through its plug-in format's own interface (CLAP's set_scale,
// VST 3's content scale, LV2's ui:scaleFactor), written once for every format that has one and every
// platform: the size the host is told and the window gets, what is drawn, where the mouse lands, a
// change while open, and scales that are none. Each factor's capture is kept as a PNG file.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "EditorLayout.h"
#include "EditorTest.h"

namespace {

using Size = std::pair<int32_t, int32_t>;

Size editorAt(int percent) { return {scaled(kEditorWidth, percent), scaled(kEditorHeight, percent)}; }

double brightness(const Capture& capture, const Area& a) {
  double sum = 0.0;
  for (uint32_t rgb : pixels(capture, a)) sum += luminance(rgb);
  return sum / (static_cast<double>(a.width) * a.height);
}

Size sizeOf(FormatPlugin& plugin) {
  Size size;
  plugin.editorSize(size.first, size.second);
  return size;
}

bool scales(const FormatPlugin& plugin) { return plugin.scaling() != FormatPlugin::Scaling::kNone; }

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The scales a host may set and the factor the editor opens at: as asked, the next factor up, the
// largest beyond it, and 1 for what is no scale. The captures kept are those at 1, 1.5 and 2.
const struct ScaleCase {
  double scale;
  int percent;
  const char* capture;  // the suffix of the PNG file kept, or null
} kScales[] = {
    {1.0, 100, "_scale100"}, {1.5, 150, "_scale150"}, {2.0, 200, "_scale200"}, {1.1, 125, nullptr},
    {1.75, 175, nullptr},    {100.0, 200, nullptr},   {0.5, 100, nullptr},     {0.0, 100, nullptr},
    {-2.0, 100, nullptr},    {kNaN, 100, nullptr},
};

// Each scale on an instance of its own, set before the editor opens, as a host does on a scaled
// screen: the host is told the scaled size and the window is that size; at 1 the editor is the very
// one opened without a scale, at another factor the same controls at their places times the factor,
// as bright, and a drag goes as far per logical pixel.
TEST_F(Editor, OpensAtTheScaleTheHostSetsThroughItsFormat) {
  if (!scales(*plugin)) GTEST_SKIP() << "the format leaves the scale to the system";
  open();
  const Capture unscaled = shown();
  driver->close(*plugin);
  for (const ScaleCase& c : kScales) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale);
    FormatPlugin& another = anotherPlugin();
    another.setScale(c.scale);
    open(another);
    const Size size = editorAt(c.percent);
    EXPECT_EQ(sizeOf(another), size);
    const Capture capture = shown();
    EXPECT_EQ(Size(capture.width, capture.height), size) << "the editor's window";
    if (c.capture) save(capture, c.capture);
    if (c.percent == 100) {
      EXPECT_EQ(largestDifference(capture, unscaled), 0);
    } else if (capture.width == size.first && capture.height == size.second) {
      for (const Area& a : {kLogo, kTitle, kButton, kCaption, kKnob, kReadout}) {
        const Area at = scaled(a, c.percent);
        EXPECT_GT(spread(capture, at), 5.0) << a.left << "," << a.top;
        // Texts at another size keep only roughly their share of ink (measured up to 6 with GDI).
        EXPECT_NEAR(brightness(capture, at), brightness(unscaled, a), 8.0) << a.left << "," << a.top;
      }
      if (c.percent == 200) {
        EXPECT_GE(edgeStep(capture, 2), 0.9 * edgeStep(unscaled, 1)) << "edges as sharp as at 1, no blur";
      }
    }
    const double before = another.travel();
    const Area knob = scaled(kKnob, c.percent);
    drag(knob.centreX(), knob.centreY(), 60, 0);
    EXPECT_NEAR((another.travel() - before) * kKnobFrames, 60.0 * 100 / c.percent, 1.0);
    closeAnother(another);
  }
}

// A scale change while the editor is open, as a host moved to another screen makes it: the editor
// takes the new size at once and asks the host for it, once; the host makes room and sees the
// editor as one opened at that scale. The same scale again, or none, changes and asks nothing.
TEST_F(Editor, AScaleChangeWhileOpenAsksTheHostToResize) {
  if (plugin->scaling() != FormatPlugin::Scaling::kAnyTime) GTEST_SKIP() << "no scale change while open";
  open();
  const Capture unscaled = shown();
  plugin->takeResizeRequests();
  const struct {
    double scale;
    bool taken;
    int percent;  // the factor afterwards
    bool asks;    // whether the host is asked for the size
  } steps[] = {
      {2.0, true, 200, true},   {2.0, true, 200, false},   {kNaN, false, 200, false},
      {0.0, false, 200, false}, {-1.0, false, 200, false}, {100.0, true, 200, false},
      {1.5, true, 150, true},   {0.25, true, 100, true},   {1.0, true, 100, false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(testing::Message() << "scale " << step.scale);
    EXPECT_EQ(plugin->setScale(step.scale), step.taken);
    const Size size = editorAt(step.percent);
    EXPECT_EQ(plugin->takeResizeRequests(), step.asks ? std::vector<Size>{size} : std::vector<Size>{});
    if (step.asks) driver->fitWindow(size.first, size.second);
    EXPECT_EQ(sizeOf(*plugin), size);
    const Capture capture = shown();
    EXPECT_EQ(Size(capture.width, capture.height), size);
    if (step.percent == 100) {
      EXPECT_EQ(largestDifference(capture, unscaled), 0);
    }
  }

  // Changed while open, the editor shows what one opened at that scale shows, and takes the mouse there.
  ASSERT_TRUE(plugin->setScale(2.0));
  driver->fitWindow(editorAt(200).first, editorAt(200).second);
  const Capture changed = shown();
  driver->close(*plugin);
  open();
  EXPECT_EQ(largestDifference(shown(), changed), 0);
  const double before = plugin->travel();
  const Area knob = scaled(kKnob, 200);
  drag(knob.centreX(), knob.centreY(), 40, 0);
  EXPECT_NEAR((plugin->travel() - before) * kKnobFrames, 20.0, 1.0);
}

}  // namespace
