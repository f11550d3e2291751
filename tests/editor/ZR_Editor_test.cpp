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
#include "EdgeStep.h"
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

// Twice the size, the same layout, and edges as sharp as at 1: the pictures are drawn at the
// factor, not resampled.
namespace {
using Picture = std::vector<ZR_Pix_A32>;

int luma(const ZR_Pix_A32& p) { return (299 * p.r + 587 * p.g + 114 * p.b) / 1000; }

Picture copyOf(const PretendWindow& window) {
  Picture copy;
  for (int32_t y = 0; y < window.height; ++y)
    for (int32_t x = 0; x < window.width; ++x) copy.push_back(window.surface.at(x, y));
  return copy;
}

// Each 2 x 2 block's mean, a picture of half the size: what the eye sees of a 2x picture at 1x.
Picture halved(const Picture& big, int32_t width, int32_t height) {
  Picture small(static_cast<size_t>(width / 2) * (height / 2));
  for (int32_t y = 0; y < height / 2; ++y) {
    for (int32_t x = 0; x < width / 2; ++x) {
      int sum[4] = {};
      for (int32_t dy = 0; dy < 2; ++dy) {
        for (int32_t dx = 0; dx < 2; ++dx) {
          const ZR_Pix_A32& p = big[(2 * y + dy) * width + 2 * x + dx];
          sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, sum[3] += p.a;
        }
      }
      ZR_Pix_A32& out = small[y * (width / 2) + x];
      out.r = static_cast<uint8_t>(sum[0] / 4), out.g = static_cast<uint8_t>(sum[1] / 4);
      out.b = static_cast<uint8_t>(sum[2] / 4), out.a = static_cast<uint8_t>(sum[3] / 4);
    }
  }
  return small;
}

// The 1x picture resampled to twice its size, bilinearly (pixel centres kept): the blur the measure
// must tell apart from a picture drawn at 2.
Picture resampled(const Picture& small, int32_t width, int32_t height) {
  Picture big(static_cast<size_t>(width) * height * 4);
  const auto at = [&](int32_t x, int32_t y) {
    return small[std::clamp(y, 0, height - 1) * width + std::clamp(x, 0, width - 1)];
  };
  for (int32_t y = 0; y < 2 * height; ++y) {
    for (int32_t x = 0; x < 2 * width; ++x) {
      const int32_t x0 = (x - 1) / 2 - (x == 0), y0 = (y - 1) / 2 - (y == 0);
      const int wx = x % 2 ? 1 : 3, wy = y % 2 ? 1 : 3;  // quarters towards the next pixel
      int channel[4] = {};
      for (int i = 0; i < 4; ++i) {
        const int32_t sx = x0 + i % 2, sy = y0 + i / 2;
        const int w = (i % 2 ? wx : 4 - wx) * (i / 2 ? wy : 4 - wy);
        const ZR_Pix_A32 p = at(sx, sy);
        channel[0] += w * p.r, channel[1] += w * p.g, channel[2] += w * p.b, channel[3] += w * p.a;
      }
      ZR_Pix_A32& out = big[y * 2 * width + x];
      out.r = static_cast<uint8_t>(channel[0] / 16), out.g = static_cast<uint8_t>(channel[1] / 16);
      out.b = static_cast<uint8_t>(channel[2] / 16), out.a = static_cast<uint8_t>(channel[3] / 16);
    }
  }
  return big;
}

int edgeStepOf(const Picture& picture, int32_t width, int32_t height, int factor) {
  return static_cast<int>(
      edgeStep(width, height, factor, [&](int32_t x, int32_t y) { return luma(picture[y * width + x]); }));
}

double meanDifference(const Picture& a, const Picture& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::abs(luma(a[i]) - luma(b[i])) + std::abs(a[i].a - b[i].a);
  return sum / static_cast<double>(a.size());
}
}  // namespace

TEST_F(OneEditor, AtTwiceTheScaleItShowsTheSameLayoutAsSharpInItsPlaceInTheHostsWindow) {
  ASSERT_TRUE(editor->open(0x77));
  const Picture once = copyOf(*window);
  EXPECT_FALSE(editor->setPercent(100)) << "the factor drawn at already";

  editor->show(false);  // the host hid it: the new window stays hidden
  ASSERT_TRUE(editor->setPercent(200));
  EXPECT_FALSE(window->shown);
  editor->show(true);
  EXPECT_EQ(editor->percent(), 200);
  EXPECT_EQ(editor->width(), 400);
  EXPECT_EQ(editor->height(), 472);
  EXPECT_TRUE(editor->isOpen());
  EXPECT_EQ(window->embedded, 0x77u) << "the new window takes the old one's place";
  EXPECT_EQ(window->widgets.count, 25);
  EXPECT_FALSE(editor->setPercent(400)) << "beyond the factors: the nearest end, drawn already";
  const Picture twice = copyOf(*window);

  const double layout = meanDifference(halved(twice, 400, 472), once);
  Picture shifted(once.begin() + 1, once.end());  // the 1x picture a pixel to the left
  shifted.push_back({});
  EXPECT_LT(layout, 7.0) << "the 2x picture seen at 1x is the 1x picture (text drawn anew aside)";
  EXPECT_GT(meanDifference(shifted, once), 10.0) << "the measure sees a layout one pixel off";
  const int sharp = edgeStepOf(once, 200, 236, 1);
  EXPECT_GE(edgeStepOf(twice, 400, 472, 2), sharp * 9 / 10) << "edges as sharp as at 1x";
  EXPECT_LT(edgeStepOf(resampled(once, 200, 236), 400, 472, 2), sharp * 3 / 4)
      << "the measure sees the blur of a resampled picture";

  // The knob turns as far per logical pixel: 2 pixels here are 1 at 1x, and it takes the mouse
  // where it shows.
  ZR_Wid_Knob* knob = static_cast<ZR_Wid_Knob*>(widget(ZR_Application::kKnob));
  const int32_t before = knob->frame;
  const int32_t x = 2 * knob->left + knob->width, y = 2 * knob->top + knob->height;
  window->onMouseMove(x, y);
  EXPECT_EQ(window->hovered, knob);
  window->onButtonDown(x, y);
  window->onMouseMove(x + 10, y);
  window->onButtonUp();
  EXPECT_EQ(knob->frame, before + 5);
  EXPECT_EQ(gestures.heard.back(), "end Frequency");
}
