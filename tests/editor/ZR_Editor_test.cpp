// The one editor over a window that pretends to be embedded in a host's: opening and closing, what
// it shows when, and the user's edits as the host hears of them.
#include "editor/ZR_Editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../app/ZR_app_test_support.h"
#include "wid/ZR_Wid_Knob.h"
#include "wid/ZR_Wid_Text.h"

namespace {

// A screenless window: it takes any parent but 0 and composes into memory when serviced.
class PretendWindow final : public ZR_Win {
 public:
  PretendWindow(int32_t w, int32_t h, int percent) : ZR_Win(w, h, percent), target_(*this) {
    surface.create(width, height);
    std::fill_n(surface.pixels, static_cast<size_t>(width) * height, ZR_Pix_A32{});
  }
  bool embed(uintptr_t parent, Fit) override {
    embedded = parent;
    return parent != 0;
  }
  void unembed() override { embedded = 0; }
  void setShown(bool shown) override { this->shown = shown; }
  void service() override { serviceInto(target_); }
  /// The system asks for another factor, as a platform's window notes it.
  void ask(int percent) { askedPercent_ = percent; }

  ZR_Pic<ZR_Pix_A32> surface;
  uintptr_t embedded = 0;
  bool shown = true;

 private:
  class Copy final : public Target {
   public:
    explicit Copy(PretendWindow& window) : window_(window) {}
    void copy(const ZR_Rect& area, int32_t sourceX, int32_t sourceY) override {
      for (int32_t y = 0; y < area.height(); ++y)
        std::copy_n(window_.tileBuffer.row(sourceY + y) + sourceX, area.width(),
                    window_.surface.row(area.top + y) + area.left);
    }

   private:
    PretendWindow& window_;
  };
  Copy target_;
};

class Gestures final : public ZR_Application::Listener {
 public:
  void beginEdit(ZR_Application::ParamIndex index) override { heard.push_back("begin " + name(index)); }
  void performEdit(ZR_Application::ParamIndex index) override { heard.push_back("perform " + name(index)); }
  void endEdit(ZR_Application::ParamIndex index) override { heard.push_back("end " + name(index)); }
  std::vector<std::string> heard;

 private:
  static std::string name(ZR_Application::ParamIndex index) {
    return index == ZR_Application::kState ? "State" : "Frequency";
  }
};

class OneEditor : public BuiltApplication {
 protected:
  void SetUp() override {
    BuiltApplication::SetUp();
    editor = std::make_unique<ZR_Editor>(app, [this](int32_t w, int32_t h, int percent) {
      auto made = std::make_unique<PretendWindow>(w, h, percent);
      window = made.get();
      return made;
    });
    editor->setListener(&gestures);
  }
  void TearDown() override {
    editor.reset();
    BuiltApplication::TearDown();
  }

  ZR_Wid* widget(int32_t slot) const { return static_cast<ZR_Wid*>(app.widgets[slot]); }
  const char* readout() const {
    return static_cast<ZR_Wid_Text*>(app.widgets[ZR_Application::kReadout])->text();
  }
  void pressOn(int32_t slot) {
    ZR_Wid* w = widget(slot);
    window->onMouseMove(w->left + w->width / 2, w->top + w->height / 2);
    window->onButtonDown(w->left + w->width / 2, w->top + w->height / 2);
  }

  PretendWindow* window = nullptr;
  std::unique_ptr<ZR_Editor> editor;
  Gestures gestures;
};

TEST_F(OneEditor, OpensInTheHostsWindowAtTheApplicationsSizeAndShowsTheWholePanel) {
  EXPECT_EQ(editor->width(), 200);
  EXPECT_EQ(editor->height(), 236);
  EXPECT_FALSE(editor->open(0));
  EXPECT_FALSE(editor->isOpen());
  EXPECT_EQ(window->widgets.count, 0);
  ASSERT_TRUE(editor->open(0x1234));
  EXPECT_EQ(window->embedded, 0x1234u);
  EXPECT_EQ(window->widgets.count, 25);
  EXPECT_FALSE(window->hasPendingWork()) << "opening puts everything on the screen at once";
  for (int32_t y = 0; y < window->height; ++y)
    for (int32_t x = 0; x < window->width; ++x) ASSERT_GT(window->surface.at(x, y).a, 0) << x << "," << y;
  editor->show(false);
  EXPECT_FALSE(window->shown);
  editor->show(true);
  EXPECT_TRUE(window->shown);
  editor->close();
  EXPECT_FALSE(editor->isOpen());
  EXPECT_EQ(window->embedded, 0u);
  EXPECT_EQ(window->widgets.count, 0);
  editor->close();      // twice is harmless
  editor->show(false);  // closed: nothing to hide
  EXPECT_TRUE(window->shown);
}

// A host's change on another thread reaches the panel at the window thread's next turn; one made on
// the audio thread does not even wake the window, and still shows at that turn.
TEST_F(OneEditor, HostChangesShowAtTheWindowThreadsNextTurn) {
  ASSERT_TRUE(editor->open(1));
  EXPECT_STREQ(readout(), "239 Hz");
  std::thread([&] { app.frequency.setHertz(app, 1000.0f, false); }).join();
  EXPECT_STREQ(readout(), "239 Hz");
  EXPECT_TRUE(window->hasPendingWork());
  editor->idle();
  EXPECT_STREQ(readout(), "1000 Hz");
  EXPECT_FALSE(window->hasPendingWork());
  EXPECT_TRUE(gestures.heard.empty()) << "a host's change is no edit of the user's";
}

// Where the host neither idles the editor nor the platform has a timer, a thread of the editor's own
// shows what changed.
TEST_F(OneEditor, ServicesItselfOnAThreadOfItsOwnWhereThePlatformHasNoTimer) {
  ASSERT_TRUE(editor->open(1));
  editor->serviceEvery(5);
  app.frequency.setHertz(app, 2000.0f, false);
  for (int i = 0; i < 400 && window->hasPendingWork(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  editor->serviceEvery(0);
  EXPECT_FALSE(window->hasPendingWork());
  EXPECT_STREQ(readout(), "2000 Hz");
  app.frequency.setHertz(app, 3000.0f, false);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_TRUE(window->hasPendingWork()) << "stopped: nothing services it any more";
  editor->serviceEvery(5);  // the editor closes with its thread running
}

TEST_F(OneEditor, TellsItsHostOfTheUsersEditsAsGestures) {
  ASSERT_TRUE(editor->open(1));
  const float before = app.frequency.real();
  pressOn(ZR_Application::kKnob);
  ZR_Wid* knob = widget(ZR_Application::kKnob);
  const int32_t x = knob->left + knob->width / 2, y = knob->top + knob->height / 2;
  window->onMouseMove(x + 5, y);  // five frames up
  window->onMouseMove(x + 9, y);
  window->onMouseMove(x + 9, y);  // no change: no edit
  window->onButtonUp();
  EXPECT_GT(app.frequency.real(), before);
  pressOn(ZR_Application::kOnOffButton);
  window->onButtonUp();
  EXPECT_EQ(app.state.word(), 0);
  const std::vector<std::string> heard = {"begin Frequency", "perform Frequency", "perform Frequency",
                                          "end Frequency",   "begin State",       "perform State",
                                          "end State"};
  EXPECT_EQ(gestures.heard, heard);
}

// A host that closes the editor while the user holds the knob gets the gesture's end; the panel
// opens again with the values it had.
TEST_F(OneEditor, ClosingEndsAHeldGestureAndOpeningAgainKeepsTheValues) {
  ASSERT_TRUE(editor->open(1));
  pressOn(ZR_Application::kKnob);
  ZR_Wid* knob = widget(ZR_Application::kKnob);
  window->onMouseMove(knob->left + 50, knob->top + 10);
  editor->close();
  ASSERT_FALSE(gestures.heard.empty());
  EXPECT_EQ(gestures.heard.back(), "end Frequency");
  EXPECT_EQ(window->captured, nullptr);
  const float turned = app.frequency.real();

  ASSERT_TRUE(editor->open(2));
  EXPECT_EQ(app.frequency.real(), turned);
  EXPECT_EQ(static_cast<ZR_Wid_Knob*>(knob)->value(), turned);
  char shown[16];
  std::snprintf(shown, sizeof shown, "%.0f Hz", static_cast<double>(app.frequency.cutoff(turned)));
  EXPECT_STREQ(readout(), shown);
  const size_t heard = gestures.heard.size();
  window->onMouseMove(knob->left + 60, knob->top + 10);  // the old drag is over
  EXPECT_EQ(gestures.heard.size(), heard);
  EXPECT_EQ(app.frequency.real(), turned);
}

// The system's ask is taken at the owner's turn: a new window at that factor in the same parent,
// with the whole panel on it; nothing while closed, nor for the factor drawn at already.
TEST_F(OneEditor, FollowsTheFactorTheSystemAsksItsWindowFor) {
  const auto shownWindow = [this] { return static_cast<PretendWindow*>(&editor->window()); };
  shownWindow()->ask(200);
  EXPECT_FALSE(editor->followSystemScale()) << "closed";
  ASSERT_TRUE(editor->open(0x1234));
  EXPECT_FALSE(editor->followSystemScale()) << "nothing asked";
  shownWindow()->ask(100);
  EXPECT_FALSE(editor->followSystemScale()) << "the factor drawn at";
  EXPECT_EQ(editor->width(), 200);

  PretendWindow* before = shownWindow();
  before->ask(200);
  EXPECT_TRUE(editor->followSystemScale());
  PretendWindow* after = shownWindow();
  EXPECT_NE(after, before);
  EXPECT_EQ(editor->percent(), 200);
  EXPECT_EQ(editor->width(), 400);
  EXPECT_EQ(editor->height(), 472);
  EXPECT_TRUE(editor->isOpen());
  EXPECT_EQ(after->embedded, 0x1234u);
  EXPECT_EQ(after->widgets.count, 25);
  for (int32_t y = 0; y < after->height; ++y)
    for (int32_t x = 0; x < after->width; ++x) ASSERT_GT(after->surface.at(x, y).a, 0) << x << "," << y;
  EXPECT_FALSE(editor->followSystemScale()) << "taken once";
}

}  // namespace
