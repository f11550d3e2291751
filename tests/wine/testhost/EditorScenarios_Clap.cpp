// The scenarios only a CLAP plug-in's editor has, on every platform: the GUI shown and hidden as
// the host asks and driven by the host's timer meanwhile, a scale set while hidden, and an editor
// that drives itself where the host offers no timer.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "EditorLayout.h"
#include "EditorTest.h"
#include "FormatPlugin_Clap.h"

namespace {

// Shown, the editor runs on the host's timer (and on its loop watching the window's descriptor,
// where the platform has one); hidden, on nothing; a change made meanwhile shows when it is shown
// again. Destroyed, it leaves nothing registered with the host.
TEST_F(Editor, AClapGuiIsShownAndHiddenAsTheHostAsks) {
  auto* clap = dynamic_cast<FormatPlugin_Clap*>(plugin.get());
  if (!clap) GTEST_SKIP() << "CLAP only";
  ClapInstance& host = clap->instance();
  open();
  EXPECT_TRUE(driver->editorShown());
  EXPECT_EQ(host.timers(), 1u);
  EXPECT_EQ(host.timerPeriod(), 16u);
  const size_t descriptors = host.descriptors();
  EXPECT_LE(descriptors, 1u);
  const Capture before = shown();

  ASSERT_TRUE(host.hideGui());
  driver->service(20);
  EXPECT_FALSE(driver->editorShown());
  EXPECT_EQ(host.timers(), 0u);
  EXPECT_EQ(host.descriptors(), 0u);
  plugin->set(FormatPlugin::Change::kTravel, 1.0);

  ASSERT_TRUE(host.showGui());
  EXPECT_TRUE(driver->editorShown());
  EXPECT_EQ(host.timers(), 1u);
  EXPECT_EQ(host.descriptors(), descriptors);
  const Capture after = shown();
  save(after, "_shown_again");
  EXPECT_NE(pixels(after, kKnob), pixels(before, kKnob));
  EXPECT_NE(pixels(after, kReadout), pixels(before, kReadout));

  driver->close(*plugin);
  EXPECT_FALSE(driver->hasEditor());
  EXPECT_EQ(host.timers(), 0u);
  EXPECT_EQ(host.descriptors(), 0u);
  EXPECT_TRUE(host.misplacedCalls().empty()) << host.misplacedCalls().front();
}

// A scale set while the GUI is hidden leaves it hidden and undriven, at its new size; shown again,
// it is that size on the screen, driven by the host's timer as before. The host may set that size
// and no other; the user does not resize the GUI.
TEST_F(Editor, AHiddenClapGuiTakesANewScaleAndStaysHidden) {
  auto* clap = dynamic_cast<FormatPlugin_Clap*>(plugin.get());
  if (!clap) GTEST_SKIP() << "CLAP only";
  ClapInstance& host = clap->instance();
  open();
  ASSERT_TRUE(host.hideGui());
  driver->service(20);
  ASSERT_TRUE(host.setScale(1.5));
  using Size = std::pair<uint32_t, uint32_t>;
  const Size size(scaled(kEditorWidth, 150), scaled(kEditorHeight, 150));
  EXPECT_EQ(host.takeResizeRequests(), std::vector<Size>{size});
  driver->fitWindow(static_cast<int32_t>(size.first), static_cast<int32_t>(size.second));
  driver->service(20);
  EXPECT_FALSE(driver->editorShown());
  EXPECT_EQ(host.timers(), 0u);
  EXPECT_EQ(host.descriptors(), 0u);

  ASSERT_TRUE(host.showGui());
  EXPECT_TRUE(driver->editorShown());
  EXPECT_EQ(host.timers(), 1u);
  const Capture shownAgain = shown();
  EXPECT_EQ(shownAgain.width, scaled(kEditorWidth, 150));
  EXPECT_EQ(shownAgain.height, scaled(kEditorHeight, 150));
  EXPECT_GT(spread(shownAgain, scaled(kKnob, 150)), 5.0) << "the knob, at its place times 1.5";

  const auto* gui = host.extension<clap_plugin_gui_t>(kClapExtGui);
  EXPECT_FALSE(gui->can_resize(host.plugin()));
  Size adjusted = {500, 500};
  EXPECT_TRUE(gui->adjust_size(host.plugin(), &adjusted.first, &adjusted.second));
  EXPECT_EQ(adjusted, size);
  EXPECT_TRUE(gui->set_size(host.plugin(), size.first, size.second));
  EXPECT_FALSE(gui->set_size(host.plugin(), kEditorWidth, kEditorHeight));
  EXPECT_TRUE(host.misplacedCalls().empty()) << host.misplacedCalls().front();
}

// The user's edits reach the host as a gesture with its values, through the flush it asks for.
TEST_F(Editor, AClapGuiTellsTheHostOfTheUsersEdits) {
  auto* clap = dynamic_cast<FormatPlugin_Clap*>(plugin.get());
  if (!clap) GTEST_SKIP() << "CLAP only";
  ClapInstance& host = clap->instance();
  open();
  drag(kKnob.centreX(), kKnob.centreY(), 20, 0);
  click(kButton.centreX(), kButton.centreY());
  driver->service(20);
  EXPECT_GT(host.flushRequests(), 0);
  const std::vector<ClapInstance::Sent> sent = host.takeSent();
  ASSERT_GE(sent.size(), 6u);
  EXPECT_EQ(sent.front(),
            (ClapInstance::Sent{CLAP_EVENT_PARAM_GESTURE_BEGIN, FormatPlugin_Clap::kCutoff, 0.0}));
  EXPECT_EQ(sent[sent.size() - 4],
            (ClapInstance::Sent{CLAP_EVENT_PARAM_GESTURE_END, FormatPlugin_Clap::kCutoff, 0.0}));
  EXPECT_EQ(sent[sent.size() - 5].type, CLAP_EVENT_PARAM_VALUE);
  EXPECT_EQ(sent[sent.size() - 5].value, host.value(FormatPlugin_Clap::kCutoff))
      << "the last value is the cutoff";
  const std::vector<ClapInstance::Sent> button = {
      {CLAP_EVENT_PARAM_GESTURE_BEGIN, FormatPlugin_Clap::kBypass, 0.0},
      {CLAP_EVENT_PARAM_VALUE, FormatPlugin_Clap::kBypass, 1.0},
      {CLAP_EVENT_PARAM_GESTURE_END, FormatPlugin_Clap::kBypass, 0.0}};
  EXPECT_EQ(std::vector<ClapInstance::Sent>(sent.end() - 3, sent.end()), button);
  EXPECT_TRUE(host.misplacedCalls().empty()) << host.misplacedCalls().front();
}

// A host without timers: the editor drives itself, and a change from the audio thread, which
// wakes no window, still reaches the screen.
TEST_F(Editor, AClapGuiWithoutTheHostsTimerDrivesItself) {
  auto* clapFile = dynamic_cast<FormatFile_Clap*>(file.get());
  if (!clapFile) GTEST_SKIP() << "CLAP only";
  std::unique_ptr<FormatPlugin_Clap> alone = clapFile->create({.timers = false, .descriptors = false});
  ASSERT_NE(alone, nullptr);
  plugin.reset();
  open(*alone);
  EXPECT_EQ(alone->instance().timers(), 0u);
  const Capture before = shown();
  alone->start(44100.0);
  std::vector<float> left, right;
  alone->process(std::vector<float>(64, 0.0f), left, right, {{10, FormatPlugin::Change::kTravel, 1.0}});
  Capture after = before;
  for (int i = 0; i < 50 && pixels(after, kReadout) == pixels(before, kReadout); ++i) after = shown();
  EXPECT_NE(pixels(after, kReadout), pixels(before, kReadout));
  driver->close(*alone);
  EXPECT_TRUE(alone->instance().misplacedCalls().empty()) << alone->instance().misplacedCalls().front();
}

}  // namespace
