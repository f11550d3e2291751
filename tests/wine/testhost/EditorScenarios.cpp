// The scenarios every platform's editor test runs, written once over EditorDriver: the editor as a
// host opens it, the knob's drag, the button that greys the controls, a host's parameter changes,
// closing and opening again, two editors at once. Each platform's test program adds the tests only
// it has.
#include <gtest/gtest.h>

#include "EditorLayout.h"
#include "EditorTest.h"

namespace {

constexpr float kFrequency1500 = (1500.0f - 20.0f) / 9980.0f;  // the Frequency an effect starts with

// Real hosts open the editor before they ask for its rectangle.
TEST_F(Editor, OpensInTheHostsWindowAndFillsIt) {
  EXPECT_TRUE(effect->record->flags & effFlagsHasEditor);
  open();
  EXPECT_EQ(driver->editorWindows(), 1);

  ERect* rect = nullptr;
  ASSERT_EQ(effect->dispatch(effEditGetRect, 0, 0, &rect), 1);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->top, 0);
  EXPECT_EQ(rect->left, 0);
  EXPECT_EQ(rect->bottom, kEditorHeight);
  EXPECT_EQ(rect->right, kEditorWidth);
  ERect* again = nullptr;
  effect->dispatch(effEditGetRect, 0, 0, &again);
  EXPECT_EQ(again, rect);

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
  EXPECT_FLOAT_EQ(effect->getParameter(1), kFrequency1500);
  const Capture before = shown();
  // From frame 39 (1500), 30 pixels right and 20 up: 50 frames more.
  drag(kKnob.centreX(), kKnob.centreY(), 30, -20);
  EXPECT_NEAR(effect->getParameter(1), 89.0f / kKnobFrames, 1e-6f);
  const Capture after = shown();
  save(after, "_turned");
  EXPECT_NE(pixels(after, kKnob), pixels(before, kKnob));
  EXPECT_NE(pixels(after, kReadout), pixels(before, kReadout));
  EXPECT_EQ(pixels(after, kCaption), pixels(before, kCaption));
  EXPECT_EQ(pixels(after, kButton), pixels(before, kButton));
}

TEST_F(Editor, ClickingTheButtonSwitchesStateOffAndGreysTheControls) {
  open();
  const Capture on = shown();
  click(kButton.centreX(), kButton.centreY());
  EXPECT_EQ(effect->getParameter(0), 0.0f);
  EXPECT_EQ(effect->text(effGetParamDisplay, 0, 8), "Off");
  const Capture off = shown();
  save(off, "_off");
  EXPECT_NE(pixels(off, kButton), pixels(on, kButton));
  for (const Area& a : {kCaption, kKnob, kReadout})
    EXPECT_LT(spread(off, a), 0.7 * spread(on, a)) << a.left << "," << a.top;
  EXPECT_EQ(pixels(off, kLogo), pixels(on, kLogo));
  EXPECT_EQ(pixels(off, kTitle), pixels(on, kTitle));

  // A greyed knob takes no drag; a second click brings the controls back as they were.
  drag(kKnob.centreX(), kKnob.centreY(), 40, 0);
  EXPECT_FLOAT_EQ(effect->getParameter(1), kFrequency1500);
  click(kButton.centreX(), kButton.centreY());
  EXPECT_EQ(effect->getParameter(0), 1.0f);
  EXPECT_EQ(largestDifference(shown(), on), 0);
}

// A host's setParameter reaches the open editor; where the host's idle call draws, not before it.
TEST_F(Editor, HostParameterChangesReachTheOpenEditor) {
  open();
  const Capture before = shown();
  effect->setParameter(1, 0.25f);
  if (driver->drawsAtIdle()) {
    EXPECT_EQ(pixels(driver->capture(), kKnob), pixels(before, kKnob));
  }
  const Capture after = shown();
  EXPECT_NE(pixels(after, kKnob), pixels(before, kKnob));
  EXPECT_NE(pixels(after, kReadout), pixels(before, kReadout));
  effect->setParameter(0, 0.0f);
  EXPECT_LT(spread(shown(), kKnob), 0.7 * spread(after, kKnob));
}

TEST_F(Editor, ClosingAndOpeningAgainShowsTheSameState) {
  open();
  click(kButton.centreX(), kButton.centreY());
  click(kButton.centreX(), kButton.centreY());
  drag(kKnob.centreX(), kKnob.centreY(), -10, 0);
  click(kButton.centreX(), kButton.centreY());
  const float frequency = effect->getParameter(1);
  const Capture before = shown();

  driver->close(*effect);
  EXPECT_FALSE(driver->hasEditor());
  EXPECT_EQ(driver->editorWindows(), 0);
  driver->service(50);
  open();
  EXPECT_EQ(largestDifference(shown(), before), 0);
  EXPECT_EQ(effect->getParameter(0), 0.0f);
  EXPECT_EQ(effect->getParameter(1), frequency);
}

TEST_F(Editor, TwoEffectsShowTwoEditorsAtOnce) {
  TestEffect& second = anotherEffect();
  driver->addWindow();
  open();
  open(second, 1);
  EXPECT_EQ(driver->editorWindows(), 2);
  click(kButton.centreX(), kButton.centreY());
  EXPECT_EQ(effect->getParameter(0), 0.0f);
  EXPECT_EQ(second.getParameter(0), 1.0f);
  EXPECT_NE(pixels(shown(), kKnob), pixels(shown(1), kKnob));
  // The second one turns its own knob; the first keeps its Frequency.
  driver->move(kKnob.centreX(), kKnob.centreY(), 1);
  driver->press();
  driver->move(kKnob.centreX() + 20, kKnob.centreY(), 1);
  driver->release();
  driver->service(20);
  EXPECT_NEAR(second.getParameter(1), 59.0f / kKnobFrames, 1e-6f);
  EXPECT_FLOAT_EQ(effect->getParameter(1), kFrequency1500);
  driver->close(second);
  EXPECT_EQ(second.close(), 1);
  EXPECT_EQ(driver->editorWindows(), 1);  // the first editor is still open
  click(kButton.centreX(), kButton.centreY());
  EXPECT_EQ(effect->getParameter(0), 1.0f);
}

}  // namespace
