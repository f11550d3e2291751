// The scenarios only a VST 3 plug-in's view has, on every platform: the view attached, sized and
// removed as hosts do it, driven by the host's run loop where the platform's hosts give one (Linux)
// and by the window's own timer elsewhere; the user's edits reaching the host's component handler;
// and on Linux no view without the host's run loop.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "EditorLayout.h"
#include "EditorTest.h"
#include "FormatPlugin_Vst3.h"
#include "Vst3Module.h"

namespace {

// Attached, the view asks the host's run loop for a timer (and a watch on its X connection); it
// takes the host's content scale, sized anew and asking the frame for it; a change a block brings,
// which wakes no window, shows at the timer's turn; removed, nothing of it stays registered with the
// host.
TEST_F(Editor, AVst3ViewIsAttachedSizedAndRemovedAsHostsDoIt) {
  auto* vst3 = dynamic_cast<FormatPlugin_Vst3*>(plugin.get());
  if (!vst3) GTEST_SKIP() << "VST 3 only";
  Vst3Instance& host = vst3->instance();
  open();
  vst3::IPlugView& view = *host.view();
  const bool x11 = Vst3Module::kHostsRunLoop;
  EXPECT_EQ(view.isPlatformTypeSupported(vst3::kPlatformTypeX11EmbedWindowID),
            x11 ? vst3::kResultTrue : vst3::kResultFalse);
  EXPECT_EQ(view.isPlatformTypeSupported(vst3::kPlatformTypeHWND),
            x11 ? vst3::kResultFalse : vst3::kResultTrue);
  EXPECT_EQ(view.isPlatformTypeSupported("NSView"), vst3::kResultFalse);
  EXPECT_EQ(host.frame().timers(), x11 ? 1u : 0u);
  EXPECT_EQ(host.frame().timerPeriod(), x11 ? 16u : 0u);
  EXPECT_EQ(host.frame().handlers(), x11 ? 1u : 0u);
  EXPECT_EQ(view.canResize(), vst3::kResultFalse);
  vst3::ViewRect rect = {10, 20, 500, 500};
  ASSERT_EQ(view.checkSizeConstraint(&rect), vst3::kResultOk);
  EXPECT_EQ(rect.right - rect.left, kEditorWidth);
  EXPECT_EQ(rect.bottom - rect.top, kEditorHeight);
  EXPECT_EQ(view.onSize(&rect), vst3::kResultOk);
  rect.right += 1;
  EXPECT_EQ(view.onSize(&rect), vst3::kResultFalse);
  // The content's scale is taken: the view is twice the size, asks the frame for it (which gives
  // it at once), and is back at its own size when the scale is 1 again.
  auto scaling = vst3Query<vst3::IPlugViewContentScaleSupport>(&view);
  ASSERT_TRUE(scaling);
  host.takeResizeRequests();
  EXPECT_EQ(scaling->setContentScaleFactor(2.0f), vst3::kResultTrue);
  using Size = std::pair<int32_t, int32_t>;
  EXPECT_EQ(host.takeResizeRequests(), std::vector<Size>{Size(2 * kEditorWidth, 2 * kEditorHeight)});
  ASSERT_EQ(view.getSize(&rect), vst3::kResultOk);
  EXPECT_EQ(rect.right - rect.left, 2 * kEditorWidth);
  EXPECT_EQ(rect.bottom - rect.top, 2 * kEditorHeight);
  rect = {10, 20, 500, 500};
  ASSERT_EQ(view.checkSizeConstraint(&rect), vst3::kResultOk);
  EXPECT_EQ(rect.right - rect.left, 2 * kEditorWidth);
  EXPECT_EQ(view.onSize(&rect), vst3::kResultOk);
  EXPECT_EQ(view.canResize(), vst3::kResultFalse);
  EXPECT_EQ(scaling->setContentScaleFactor(1.0f), vst3::kResultTrue);
  EXPECT_EQ(host.takeResizeRequests(), std::vector<Size>{Size(kEditorWidth, kEditorHeight)});
  driver->fitWindow(kEditorWidth, kEditorHeight);

  const Capture before = shown();
  vst3->start(44100.0);
  std::vector<float> left, right;
  vst3->process(std::vector<float>(64, 0.0f), left, right, {{10, FormatPlugin::Change::kTravel, 1.0}});
  Capture after = before;
  for (int i = 0; i < 50 && pixels(after, kReadout) == pixels(before, kReadout); ++i) after = shown();
  save(after, "_view");
  EXPECT_NE(pixels(after, kReadout), pixels(before, kReadout));
  EXPECT_NE(pixels(after, kKnob), pixels(before, kKnob));

  driver->close(*plugin);
  EXPECT_FALSE(driver->hasEditor());
  EXPECT_EQ(host.frame().timers(), 0u);
  EXPECT_EQ(host.frame().handlers(), 0u);
  EXPECT_TRUE(host.misplacedCalls().empty()) << host.misplacedCalls().front();
}

// The user's edits reach the host's component handler as they happen, on the GUI thread: a
// gesture's begin, its values normalised, its end.
TEST_F(Editor, AVst3ViewTellsTheComponentHandlerOfTheUsersEdits) {
  auto* vst3 = dynamic_cast<FormatPlugin_Vst3*>(plugin.get());
  if (!vst3) GTEST_SKIP() << "VST 3 only";
  Vst3Instance& host = vst3->instance();
  open();
  host.takeEdits();
  drag(kKnob.centreX(), kKnob.centreY(), 20, 0);
  click(kButton.centreX(), kButton.centreY());
  const std::vector<Vst3Instance::Edit> edits = host.takeEdits();
  ASSERT_GE(edits.size(), 6u);
  using Edit = Vst3Instance::Edit;
  EXPECT_EQ(edits.front(), (Edit{Edit::kBegin, FormatPlugin_Vst3::kCutoff, 0.0}));
  for (size_t i = 1; i + 4 < edits.size(); ++i) {
    EXPECT_EQ(edits[i].kind, Edit::kPerform) << i;
    EXPECT_EQ(edits[i].id, FormatPlugin_Vst3::kCutoff) << i;
  }
  EXPECT_EQ(edits[edits.size() - 5].normalised, host.normalised(FormatPlugin_Vst3::kCutoff))
      << "the last value is the cutoff's";
  EXPECT_EQ(edits[edits.size() - 4], (Edit{Edit::kEnd, FormatPlugin_Vst3::kCutoff, 0.0}));
  const std::vector<Edit> button = {{Edit::kBegin, FormatPlugin_Vst3::kBypass, 0.0},
                                    {Edit::kPerform, FormatPlugin_Vst3::kBypass, 1.0},
                                    {Edit::kEnd, FormatPlugin_Vst3::kBypass, 0.0}};
  EXPECT_EQ(std::vector<Edit>(edits.end() - 3, edits.end()), button);
  EXPECT_TRUE(host.misplacedCalls().empty()) << host.misplacedCalls().front();
}

// On Linux the view can be driven on the host's GUI thread only through its run loop: a host
// without one gets no view, and nothing is left open.
TEST_F(Editor, AVst3ViewWantsTheHostsRunLoopOnLinux) {
  auto* vst3File = dynamic_cast<FormatFile_Vst3*>(file.get());
  if (!vst3File || !Vst3Module::kHostsRunLoop) GTEST_SKIP() << "VST 3 on Linux only";
  std::unique_ptr<FormatPlugin_Vst3> alone = vst3File->create(false);
  ASSERT_NE(alone, nullptr);
  EXPECT_FALSE(driver->open(*alone, 0));
  EXPECT_FALSE(driver->hasEditor());
  EXPECT_EQ(driver->editorWindows(), 0);
}

}  // namespace
