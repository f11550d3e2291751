// The scenarios every platform's editor test runs in every plug-in format, written once over
// EditorDriver and FormatPlugin: the editor as a host opens it, the knob's drag, the button that greys
// the controls, a host's parameter changes, closing and opening again, two editors at once. Each
// platform's test program adds the tests only it has.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

#include "EditorLayout.h"
#include "EditorTest.h"

namespace {

constexpr double kTravel1500 = (1500.0 - 20.0) / 9980.0;  // the knob's travel a plug-in starts with
// The knob's travel as the host reads it: the VST 2.4 parameter is the travel itself, the CLAP one
// the cutoff it gives, in float steps.
constexpr double kTravelTolerance = 1e-6;

// Real hosts open the editor before they ask for its size.
TEST_F(Editor, OpensInTheHostsWindowAndFillsIt) {
  EXPECT_TRUE(plugin->hasEditor());
  open();
  EXPECT_EQ(driver->editorWindows(), 1);
  int32_t width = 0, height = 0;
  plugin->editorSize(width, height);
  EXPECT_EQ(width, kEditorWidth);
  EXPECT_EQ(height, kEditorHeight);

  const Capture capture = shown();
  save(capture, "");
  ASSERT_EQ(capture.width, kEditorWidth);
  ASSERT_EQ(capture.height, kEditorHeight);
  // A dark panel all over: nothing of the host's white window shows through.
  double brightness = 0.0;
  for (int32_t y = 0; y < kEditorHeight; ++y)
    for (int32_t x = 0; x < kEditorWidth; ++x) brightness += luminance(capture.rgb(x, y));
  EXPECT_LT(brightness / (kEditorWidth * kEditorHeight), 80.0);
  for (int32_t x : {0, kEditorWidth - 1})
    for (int32_t y : {0, kEditorHeight - 1}) EXPECT_LT(luminance(capture.rgb(x, y)), 80.0) << x << "," << y;
  // Drawn things, not an empty panel: the logo, the title, the knob and the read-out have detail.
  for (const Area& a : {kLogo, kTitle, kButton, kCaption, kKnob, kReadout})
    EXPECT_GT(spread(capture, a), 5.0) << a.left << "," << a.top;
}

TEST_F(Editor, DraggingTheKnobTurnsFrequencyAndTheReadout) {
  open();
  EXPECT_NEAR(plugin->travel(), kTravel1500, kTravelTolerance);
  const Capture before = shown();
  // From frame 39 (1500), 30 pixels right and 20 up: 50 frames more.
  drag(kKnob.centreX(), kKnob.centreY(), 30, -20);
  EXPECT_NEAR(plugin->travel(), 89.0 / kKnobFrames, kTravelTolerance);
  const Capture after = shown();
  save(after, "_turned");
  EXPECT_NE(pixels(after, kKnob), pixels(before, kKnob));
  EXPECT_NE(pixels(after, kReadout), pixels(before, kReadout));
  EXPECT_EQ(pixels(after, kCaption), pixels(before, kCaption));
  EXPECT_EQ(pixels(after, kButton), pixels(before, kButton));
}

// The knob's conventions as the user's hands give them, on the platform's own event path: Shift
// makes a drag go a tenth as far (also when pressed or let go in the middle of it), a notch of the
// wheel is ten frames (one with Shift) either way, a double-click gives the default cutoff back.
// The host hears every change as gestures: a drag is one, each notch and a double-click's reset one
// of its own (after the empty one of the double-click's first click).
TEST_F(Editor, TheKnobTurnsFinelyByWheelAndBackToItsDefaultAsTheHostHears) {
  open();
  int32_t x = kKnob.centreX();  // moved from case to case, so no two cases' presses make a double-click
  const int32_t y = kKnob.centreY();
  const auto shifted = [this](auto act) {
    driver->holdShift(true);
    act();
    driver->holdShift(false);
  };
  struct Case {
    const char* name;
    std::function<void()> act;
    int32_t frame;  // the knob's frame afterwards; it starts at 39 (1500)
    const char* edits;
  };
  const Case cases[] = {
      {"a drag", [&] { drag(x, y, 30, 0); }, 39 + 30, "bp+e"},
      {"a drag with Shift", [&] { shifted([&] { drag(x, y, 30, 0); }); }, 39 + 3, "bp+e"},
      {"a drag with Shift down", [&] { shifted([&] { drag(x, y, 0, 40); }); }, 39 - 4, "bp+e"},
      {"Shift pressed and let go mid-drag",
       [&] {
         driver->move(x, y);
         driver->press();
         driver->move(x + 20, y);
         shifted([&] { driver->move(x + 40, y); });
         driver->move(x + 50, y);
         driver->release();
       },
       39 + 20 + 2 + 10, "bp+e"},
      {"a notch up", [&] { driver->wheel(1); }, 39 + 10, "bpe"},
      {"two notches down", [&] { driver->wheel(-2); }, 39 - 20, "bpebpe"},
      {"a notch up with Shift", [&] { shifted([&] { driver->wheel(1); }); }, 39 + 1, "bpe"},
      {"a notch down with Shift", [&] { shifted([&] { driver->wheel(-1); }); }, 39 - 1, "bpe"},
      {"a double-click after a turn",
       [&] {
         driver->wheel(3);
         driver->service(20);  // CLAP's edits reach the host in its flush
         plugin->takeCutoffEdits();
         driver->doubleClick();
       },
       -1, "bebpe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    x = kKnob.centreX() + (x < kKnob.centreX() ? 6 : -6);
    plugin->set(FormatPlugin::Change::kDefaultCutoff, 0.0);
    ASSERT_NEAR(plugin->travel(), kTravel1500, kTravelTolerance);
    driver->move(x, y);
    driver->service(20);
    plugin->takeCutoffEdits();
    c.act();
    driver->service(20);
    const std::string edits = plugin->takeCutoffEdits();
    EXPECT_TRUE(std::regex_match(edits, std::regex(c.edits))) << edits;
    if (c.frame >= 0)
      EXPECT_NEAR(plugin->travel(), static_cast<double>(c.frame) / kKnobFrames, kTravelTolerance);
    else
      EXPECT_NEAR(plugin->travel(), kTravel1500, kTravelTolerance) << "the default the host reads";
  }
}

TEST_F(Editor, ClickingTheButtonSwitchesStateOffAndGreysTheControls) {
  open();
  const Capture on = shown();
  click(kButton.centreX(), kButton.centreY());
  EXPECT_FALSE(plugin->on());
  const Capture off = shown();
  save(off, "_off");
  EXPECT_NE(pixels(off, kButton), pixels(on, kButton));
  for (const Area& a : {kCaption, kKnob, kReadout})
    EXPECT_LT(spread(off, a), 0.7 * spread(on, a)) << a.left << "," << a.top;
  EXPECT_EQ(pixels(off, kLogo), pixels(on, kLogo));
  EXPECT_EQ(pixels(off, kTitle), pixels(on, kTitle));

  // A greyed knob takes no drag; a second click brings the controls back as they were.
  drag(kKnob.centreX(), kKnob.centreY(), 40, 0);
  EXPECT_NEAR(plugin->travel(), kTravel1500, kTravelTolerance);
  click(kButton.centreX(), kButton.centreY());
  EXPECT_TRUE(plugin->on());
  EXPECT_EQ(largestDifference(shown(), on), 0);
}

// A host's setParameter reaches the open editor; where the host's idle call draws, not before it.
TEST_F(Editor, HostParameterChangesReachTheOpenEditor) {
  open();
  const Capture before = shown();
  plugin->set(FormatPlugin::Change::kTravel, 0.25);
  if (driver->drawsAtIdle()) {
    EXPECT_EQ(pixels(driver->capture(), kKnob), pixels(before, kKnob));
  }
  const Capture after = shown();
  EXPECT_NE(pixels(after, kKnob), pixels(before, kKnob));
  EXPECT_NE(pixels(after, kReadout), pixels(before, kReadout));
  plugin->set(FormatPlugin::Change::kOn, 0.0);
  EXPECT_LT(spread(shown(), kKnob), 0.7 * spread(after, kKnob));
}

TEST_F(Editor, ClosingAndOpeningAgainShowsTheSameState) {
  open();
  click(kButton.centreX(), kButton.centreY());
  click(kButton.centreX(), kButton.centreY());
  drag(kKnob.centreX(), kKnob.centreY(), -10, 0);
  click(kButton.centreX(), kButton.centreY());
  const double travel = plugin->travel();
  const Capture before = shown();

  driver->close(*plugin);
  EXPECT_FALSE(driver->hasEditor());
  EXPECT_EQ(driver->editorWindows(), 0);
  driver->service(50);
  open();
  EXPECT_EQ(largestDifference(shown(), before), 0);
  EXPECT_FALSE(plugin->on());
  EXPECT_EQ(plugin->travel(), travel);
}

TEST_F(Editor, TwoInstancesShowTwoEditorsAtOnce) {
  FormatPlugin& second = anotherPlugin();
  driver->addWindow();
  open();
  open(second, 1);
  EXPECT_EQ(driver->editorWindows(), 2);
  click(kButton.centreX(), kButton.centreY());
  EXPECT_FALSE(plugin->on());
  EXPECT_TRUE(second.on());
  EXPECT_NE(pixels(shown(), kKnob), pixels(shown(1), kKnob));
  // The second one turns its own knob; the first keeps its Frequency.
  driver->move(kKnob.centreX(), kKnob.centreY(), 1);
  driver->press();
  driver->move(kKnob.centreX() + 20, kKnob.centreY(), 1);
  driver->release();
  driver->service(20);
  EXPECT_NEAR(second.travel(), 59.0 / kKnobFrames, kTravelTolerance);
  EXPECT_NEAR(plugin->travel(), kTravel1500, kTravelTolerance);
  closeAnother(second);
  EXPECT_EQ(driver->editorWindows(), 1);  // the first editor is still open
  click(kButton.centreX(), kButton.centreY());
  EXPECT_TRUE(plugin->on());
}

}  // namespace
