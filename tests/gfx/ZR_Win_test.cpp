#include "gfx/ZR_Win.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "ZR_Win_testing.h"

using zr_testing::AdjustableElement;
using zr_testing::RecordingWindow;
using zr_testing::SolidElement;

namespace {
constexpr ZR_Pix_A32 kBlack{0, 0, 0, 255};
constexpr ZR_Pix_A32 kRed{0, 0, 255, 255};
constexpr ZR_Pix_A32 kBlue{255, 0, 0, 255};

int32_t countIn(const ZR_Chain& chain, const ZR_Win_Element* element) {
  int32_t n = 0;
  chain.forEach<ZR_Win_Element>([&](ZR_Win_Element* e) { n += e == element; });
  return n;
}

// A window with an opaque black background that overwrites, so composed pixels are exact.
struct Scene {
  explicit Scene(int32_t w = 128, int32_t h = 128, int percent = 100)
      : window(w, h, percent), background({0, 0, w, h}, kBlack) {
    background.overwrite = true;
    ZR_Win::attach(&window, &background);
  }
  ZR_Pix_A32 paintedAt(int32_t x, int32_t y) {
    window.invalidate({0, 0, window.width, window.height});
    return window.target.surface.at(x, y);
  }
  RecordingWindow window;
  SolidElement background;
};
}  // namespace

TEST(ZR_Win, CutsItsSizeIntoTilesOf64) {
  struct Case {
    int32_t w, h, columns, rows;
  };
  for (const Case& c : {Case{300, 130, 5, 3}, Case{200, 236, 4, 4}, Case{64, 64, 1, 1}, Case{65, 1, 2, 1},
                        Case{0, 0, 1, 1}}) {
    ZR_Win window(c.w, c.h);
    EXPECT_EQ(window.columns, c.columns) << c.w << " x " << c.h;
    EXPECT_EQ(window.rows, c.rows) << c.w << " x " << c.h;
    EXPECT_EQ(window.tileBuffer.width, 64);
    EXPECT_EQ(window.scratchBuffer.height, 64);
  }
}

TEST(ZR_Win, RegistersAWidgetInEveryTileItOverlapsAndPaintsEachPartOnce) {
  RecordingWindow window(300, 130);
  SolidElement widget({60, 60, 70, 70}, kRed);
  ZR_Win::attach(&window, &widget);
  EXPECT_EQ(widget.window, &window);
  EXPECT_EQ(widget.tileLinkCount, 4);
  for (int32_t r = 0; r < window.rows; ++r) {
    for (int32_t c = 0; c < window.columns; ++c) {
      EXPECT_EQ(countIn(window.tile(c, r), &widget), c <= 1 && r <= 1 ? 1 : 0) << c << "," << r;
    }
  }
  window.invalidate({62, 62, 66, 66});
  // Bottom row of tiles first, left to right within a row.
  const std::vector<ZR_Rect> parts = {{2, 4, 4, 6}, {4, 4, 6, 6}, {2, 2, 4, 4}, {4, 2, 6, 4}};
  EXPECT_EQ(widget.parts, parts);
  const std::vector<ZR_Rect> areas = {{62, 64, 64, 66}, {64, 64, 66, 66}, {62, 62, 64, 64}, {64, 62, 66, 64}};
  EXPECT_EQ(window.target.areas, areas);
}

TEST(ZR_Win, PaintsOnlyInsideTheWindow) {
  RecordingWindow window(100, 70);
  SolidElement widget({0, 0, 100, 70}, kRed);
  ZR_Win::attach(&window, &widget);
  window.invalidate({-20, 50, 500, 500});
  const std::vector<ZR_Rect> areas = {{0, 64, 64, 70}, {64, 64, 100, 70}, {0, 50, 64, 64}, {64, 50, 100, 64}};
  EXPECT_EQ(window.target.areas, areas);
}

TEST(ZR_Win, ClampsTheTileSpanOfAWidgetReachingOutOfTheWindow) {
  ZR_Win window(100, 100);
  SolidElement outside({-30, 90, 10, 300}, kRed);
  ZR_Win::attach(&window, &outside);
  EXPECT_EQ(outside.tileLinkCount, 1);
  EXPECT_EQ(countIn(window.tile(0, 1), &outside), 1);
  SolidElement empty({10, 10, 10, 10}, kRed);
  ZR_Win::attach(&window, &empty);
  EXPECT_EQ(empty.tileLinkCount, 0);
  EXPECT_EQ(window.widgets.count, 2);
}

// Commands may place and size a widget anywhere in the 32-bit range: its far edges stop at the ends
// of it instead of wrapping round into the window.
TEST(ZR_Win, AWidgetAtTheEndsOfTheRangeReachesNoFurther) {
  ZR_Win window(100, 100);
  SolidElement far({0, 0, 1, 1}, kRed), back({0, 0, 1, 1}, kRed);
  far.left = INT32_MAX - 5;
  far.width = 100;
  back.top = -104;
  back.height = INT32_MIN;
  EXPECT_EQ(far.rect().right, INT32_MAX);
  EXPECT_EQ(back.rect().bottom, INT32_MIN);
  for (SolidElement* element : {&far, &back}) {
    ZR_Win::attach(&window, element);
    EXPECT_EQ(element->tileLinkCount, 0);
  }
  window.invalidate({0, 0, 100, 100});
  EXPECT_TRUE(far.parts.empty() && back.parts.empty());
}

TEST(ZR_Win, AttachingAgainRegistersOnceInTheCurrentTiles) {
  ZR_Win window(200, 200);
  SolidElement widget({10, 10, 20, 20}, kRed);
  ZR_Win::attach(&window, &widget);
  ZR_Win::attach(&window, &widget);
  EXPECT_EQ(window.widgets.count, 1);
  EXPECT_EQ(countIn(window.tile(0, 0), &widget), 1);
  widget.left = 130;  // moved: registered in its new tile only once attached again
  EXPECT_EQ(countIn(window.tile(2, 0), &widget), 0);
  ZR_Win::attach(&window, &widget);
  EXPECT_EQ(countIn(window.tile(0, 0), &widget), 0);
  EXPECT_EQ(countIn(window.tile(2, 0), &widget), 1);
}

TEST(ZR_Win, DetachingTakesTheWidgetOutOfEveryChainAndTheMouseState) {
  RecordingWindow window(200, 200);
  SolidElement knob({60, 60, 80, 80}, kRed, true);
  ZR_Win::attach(&window, &knob);
  window.onMouseMove(65, 65);
  window.onButtonDown(65, 65);
  ASSERT_EQ(window.captured, &knob);
  ZR_Win::attach(nullptr, &knob);
  EXPECT_EQ(knob.window, nullptr);
  EXPECT_EQ(knob.tileLinkCount, 0);
  EXPECT_EQ(knob.tileLinks, nullptr);
  EXPECT_EQ(window.widgets.count, 0);
  for (int32_t i = 0; i < window.columns * window.rows; ++i) EXPECT_EQ(window.tiles[i].count, 0);
  EXPECT_EQ(window.hovered, nullptr);
  EXPECT_EQ(window.captured, nullptr);
}

TEST(ZR_Win, AnElementLeavesItsWindowWhenDestroyedAndAWindowLetsGoOfItsElements) {
  SolidElement survivor({0, 0, 10, 10}, kRed);
  {
    ZR_Win window(100, 100);
    {
      SolidElement shortLived({0, 0, 10, 10}, kRed);
      ZR_Win::attach(&window, &shortLived);
      ZR_Win::attach(&window, &survivor);
      EXPECT_EQ(window.tile(0, 0).count, 2);
    }
    EXPECT_EQ(window.tile(0, 0).count, 1);
    EXPECT_EQ(window.widgets.count, 1);
  }
  EXPECT_EQ(survivor.window, nullptr);
  EXPECT_EQ(survivor.tileLinkCount, 0);
}

TEST(ZR_Win, DrawsInAttachmentOrderAndHitsTheTopmostOpaqueWidget) {
  Scene scene;
  SolidElement lower({10, 10, 50, 50}, kRed, true), upper({30, 30, 70, 70}, kBlue, true);
  ZR_Win::attach(&scene.window, &lower);
  ZR_Win::attach(&scene.window, &upper);
  const ZR_Pix_A32 overlap = scene.paintedAt(40, 40);
  EXPECT_GT(overlap.b, 200);
  EXPECT_EQ(overlap.r, 0);
  EXPECT_EQ(scene.window.hitTest(40, 40), &upper);
  EXPECT_EQ(scene.window.hitTest(15, 15), &lower);
  EXPECT_EQ(scene.window.hitTest(69, 69), &upper);
  EXPECT_EQ(scene.window.hitTest(70, 70), &scene.background);  // right and bottom are exclusive
  upper.opaque = {20, 20, 40, 40};  // upper is see-through at its top-left: the lower one takes it
  EXPECT_EQ(scene.window.hitTest(40, 40), &lower);
  upper.visible = 0;
  EXPECT_EQ(scene.window.hitTest(65, 65), &scene.background);
  EXPECT_EQ(scene.window.hitTest(-1, 5), nullptr);
  EXPECT_EQ(scene.window.hitTest(5, 128), nullptr);
}

TEST(ZR_Win, HidesInvisibleWidgetsWhenPainting) {
  Scene scene;
  SolidElement widget({10, 10, 20, 20}, kRed);
  widget.visible = 0;
  ZR_Win::attach(&scene.window, &widget);
  EXPECT_EQ(scene.paintedAt(15, 15), kBlack);
  EXPECT_TRUE(widget.parts.empty());
}

TEST(ZR_Win, OnlyKnobsAndButtonsBecomeHoveredAndTheOldOneIsRepaintedPlain) {
  Scene scene;
  SolidElement picture({0, 0, 50, 50}, kRed), knob({60, 60, 90, 90}, kBlue, true);
  ZR_Win::attach(&scene.window, &picture);
  ZR_Win::attach(&scene.window, &knob);
  scene.window.onMouseMove(10, 10);
  EXPECT_EQ(scene.window.hovered, nullptr);
  EXPECT_TRUE(scene.window.invalidated.empty());
  scene.window.onMouseMove(70, 70);
  EXPECT_EQ(scene.window.hovered, &knob);
  ASSERT_EQ(scene.window.invalidated.size(), 1u);
  EXPECT_EQ(scene.window.invalidated[0], knob.rect());
  scene.window.onMouseMove(75, 75);  // still the same knob: nothing to repaint
  EXPECT_EQ(scene.window.invalidated.size(), 1u);
  scene.window.onMouseMove(100, 100);  // the background
  EXPECT_EQ(scene.window.hovered, nullptr);
  ASSERT_EQ(scene.window.invalidated.size(), 2u);
  EXPECT_EQ(scene.window.invalidated[1], knob.rect());
  EXPECT_EQ(scene.window.target.surface.at(70, 70).b, 254);  // plain again: blue blended once over black
}

TEST(ZR_Win, ClampsTheMouseIntoTheWindowBeforeHitTesting) {
  Scene scene(100, 100);
  SolidElement corner({90, 90, 100, 100}, kRed, true);
  ZR_Win::attach(&scene.window, &corner);
  scene.window.onMouseMove(500, 300);
  EXPECT_EQ(scene.window.hovered, &corner);
  scene.window.onMouseMove(-5, -5);
  EXPECT_EQ(scene.window.hovered, nullptr);
}

// The hover transform scales alpha by 1.5; opaque pixels keep their alpha and get brighter instead.
// The transformed pixel is then blended over the opaque black background.
TEST(ZR_Win, HighlightsTheHoveredWidget) {
  struct Case {
    ZR_Pix_A32 pixel, onBlack;
  };
  const Case cases[] = {
      // alpha 200 x 1.5 > 255: colour (100, 200, 250) becomes (150, 255, 255), alpha stays 200
      {{250, 200, 100, 200}, {199, 199, 117, 212}},
      // alpha 100 x 1.5 = 150: colour kept, blended with alpha 150
      {{250, 200, 100, 100}, {146, 117, 58, 193}},
      {{10, 20, 30, 0}, {0, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    Scene scene(64, 64);
    SolidElement knob({8, 8, 16, 16}, c.pixel, true);
    knob.overwrite = true;  // the scratch buffer then holds the pixel itself
    ZR_Win::attach(&scene.window, &knob);
    scene.window.onMouseMove(10, 10);
    ASSERT_EQ(scene.window.hovered, &knob);
    EXPECT_EQ(scene.paintedAt(12, 12), c.onBlack) << int(c.pixel.a);
  }
}

TEST(ZR_Win, GreysOutADisabledWidgetHoveredOrNotAndIgnoresItsPress) {
  for (bool underMouse : {false, true}) {
    Scene scene(64, 64);
    SolidElement button({8, 8, 16, 16}, {250, 200, 100, 255}, true);
    button.overwrite = true;
    ZR_Win::attach(&scene.window, &button);
    if (underMouse) scene.window.onMouseMove(10, 10);
    button.enabled = 0;
    // alpha 255 x 0.4 = 102, colour kept: (100, 200, 250) blended over black with alpha 102
    EXPECT_EQ(scene.paintedAt(12, 12), (ZR_Pix_A32{99, 79, 39, 194})) << underMouse;
    scene.window.onButtonDown(10, 10);
    EXPECT_EQ(scene.window.captured, nullptr);
    EXPECT_TRUE(button.events.empty());
  }
}

TEST(ZR_Win, RoutesPressDragAndReleaseToTheCapturedWidgetInItsOwnCoordinates) {
  Scene scene;
  SolidElement knob({40, 30, 60, 50}, kRed, true);
  ZR_Win::attach(&scene.window, &knob);
  scene.window.onMouseMove(45, 35);
  scene.window.onButtonDown(47, 36);   // the press goes where the last move found a widget
  scene.window.onMouseMove(300, -20);  // dragging is not clamped and not hit-tested
  scene.window.onButtonUp();
  scene.window.onMouseMove(45, 35);
  scene.window.onButtonDown(45, 35);
  scene.window.onMouseLeave();
  const std::vector<std::string> events = {"press 7,6", "drag 260,-50", "release", "press 5,5", "release"};
  EXPECT_EQ(knob.events, events);
  EXPECT_EQ(scene.window.captured, nullptr);
}

// A scaled window is the logical layout at the factor's size: every element where its rectangle's
// edges fall at that factor, registered in the tiles it covers there.
TEST(ZR_Win_Scale, PlacesEveryElementAtItsRectangleTimesTheFactor) {
  for (int percent : ZR_Scale::kPercents) {
    Scene scene(100, 60, percent);
    EXPECT_EQ(scene.window.width, ZR_Scale::scaled(100, percent)) << percent;
    EXPECT_EQ(scene.window.height, ZR_Scale::scaled(60, percent)) << percent;
    SolidElement widget({10, 50, 35, 60}, kRed);
    widget.overwrite = true;
    ZR_Win::attach(&scene.window, &widget);
    const ZR_Rect at = scene.window.placed(widget);
    EXPECT_EQ(at, (ZR_Rect{ZR_Scale::scaled(10, percent), ZR_Scale::scaled(50, percent),
                           ZR_Scale::scaled(35, percent), ZR_Scale::scaled(60, percent)}))
        << percent;
    const int32_t columns = (at.right - 1) / 64 - at.left / 64 + 1,
                  rows = (at.bottom - 1) / 64 - at.top / 64 + 1;
    EXPECT_EQ(widget.tileLinkCount, columns * rows) << percent;
    EXPECT_EQ(countIn(scene.window.tile((at.right - 1) / 64, (at.bottom - 1) / 64), &widget), 1) << percent;
    EXPECT_EQ(scene.paintedAt(at.left, at.top), kRed) << percent;
    EXPECT_EQ(scene.paintedAt(at.right - 1, at.bottom - 1), kRed) << percent;
    EXPECT_EQ(scene.paintedAt(at.left - 1, at.top), kBlack) << percent;
    EXPECT_EQ(scene.paintedAt(at.right, at.top - 1), kBlack) << percent;
    // Every part drawn lies in the element's own pixels at the factor.
    for (const ZR_Rect& part : widget.parts) {
      EXPECT_EQ(part.intersect({0, 0, at.width(), at.height()}), part) << percent;
    }
  }
}

TEST(ZR_Win_Scale, TakesAFactorBeyondThePicturesAsTheNearestEnd) {
  struct Case {
    int asked, percent;
    int32_t width;
  };
  for (const Case& c :
       {Case{0, 100, 40}, Case{-150, 100, 40}, Case{99, 100, 40}, Case{201, 200, 80}, Case{1000, 200, 80}}) {
    ZR_Win window(40, 40, c.asked);
    EXPECT_EQ(window.percent, c.percent) << c.asked;
    EXPECT_EQ(window.width, c.width) << c.asked;
  }
}

// Frame pieces and panels laid edge to edge stay edge to edge at factors that are not whole: no
// pixel between them is left out and none is drawn by both.
TEST(ZR_Win_Scale, ElementsThatMeetStillMeet) {
  for (int percent : {125, 150, 175}) {
    Scene scene(64, 16, percent);
    SolidElement left({0, 0, 5, 10}, kRed), right({5, 0, 13, 10}, kBlue);
    left.overwrite = right.overwrite = true;
    ZR_Win::attach(&scene.window, &left);
    ZR_Win::attach(&scene.window, &right);
    const int32_t seam = scene.window.placed(right).left, end = scene.window.placed(right).right;
    EXPECT_EQ(scene.window.placed(left).right, seam) << percent;
    for (int32_t x = 0; x < end; ++x)
      EXPECT_EQ(scene.paintedAt(x, 0), x < seam ? kRed : kBlue) << percent << " " << x;
    EXPECT_EQ(scene.paintedAt(end, 0), kBlack) << percent;
  }
}

// The mouse arrives in pixels: hit tests ask an element about its own pixels as drawn, presses and
// drags reach it in its own logical units, so a drag moves a control as far at any factor.
TEST(ZR_Win_Scale, HitTestsInPixelsAndRoutesTheMouseInLogicalUnits) {
  Scene scene(128, 128, 150);
  SolidElement knob({40, 30, 60, 50}, kRed, true);
  ZR_Win::attach(&scene.window, &knob);
  ASSERT_EQ(scene.window.placed(knob), (ZR_Rect{60, 45, 90, 75}));
  knob.opaque = {0, 0, 30, 30};  // all of its 30 x 30 pixels
  EXPECT_EQ(scene.window.hitTest(60, 45), &knob);
  EXPECT_EQ(scene.window.hitTest(89, 74), &knob);
  EXPECT_EQ(scene.window.hitTest(90, 50), &scene.background);
  knob.opaque = {0, 0, 15, 30};  // the left half of its 30 x 30 pixels
  EXPECT_EQ(scene.window.hitTest(74, 50), &knob);
  EXPECT_EQ(scene.window.hitTest(75, 50), &scene.background);
  knob.opaque = {0, 0, 30, 30};
  scene.window.onMouseMove(61, 46);
  ASSERT_EQ(scene.window.hovered, &knob);
  ASSERT_EQ(scene.window.invalidated.size(), 1u);
  EXPECT_EQ(scene.window.invalidated[0], scene.window.placed(knob));
  scene.window.onButtonDown(63, 48);
  scene.window.onMouseMove(450, -30);
  scene.window.onButtonUp();
  const std::vector<std::string> events = {"press 2,2", "drag 260,-50", "release"};
  EXPECT_EQ(knob.events, events);
}

TEST(ZR_Win, AButtonPressedOverTheBackgroundReachesNoWidget) {
  Scene scene;
  SolidElement knob({40, 30, 60, 50}, kRed, true);
  ZR_Win::attach(&scene.window, &knob);
  scene.window.onMouseMove(100, 100);
  scene.window.onButtonDown(100, 100);
  EXPECT_EQ(scene.window.captured, nullptr);
  scene.window.onMouseMove(45, 35);
  scene.window.onButtonUp();
  EXPECT_TRUE(knob.events.empty());
  EXPECT_TRUE(scene.background.events.empty());
}

TEST(ZR_Win, GivesUpPaintingWhenThePaintLockStaysTaken) {
  Scene scene(64, 64);
  std::promise<void> locked, done;
  std::thread holder([&] {
    ASSERT_TRUE(scene.window.paintLock().lock(0));
    locked.set_value();
    done.get_future().wait();
    scene.window.paintLock().unlock();
  });
  locked.get_future().wait();
  zr_testing::SurfaceTarget target(scene.window);
  EXPECT_FALSE(scene.window.paint({0, 0, 64, 64}, target));
  EXPECT_TRUE(target.areas.empty());
  done.set_value();
  holder.join();
  EXPECT_TRUE(scene.window.paint({0, 0, 64, 64}, target));
  EXPECT_EQ(target.areas.size(), 1u);
}

namespace {

// A window whose wake-ups go into a queue the window thread waits on, as messages do; its client
// shows the value other threads last set, and every gesture it hears of.
class QueuedWindow : public ZR_Win, public ZR_Win::Client {
 public:
  QueuedWindow() : ZR_Win(128, 128), target(*this) { setClient(this); }

  // Waits up to milliseconds for a wake-up, then services the window if one came.
  bool serviceOnWakeUp(int milliseconds) {
    std::unique_lock<std::mutex> hold(lock_);
    if (!woken_.wait_for(hold, std::chrono::milliseconds(milliseconds), [&] { return queued_ > 0; }))
      return false;
    queued_ = 0;
    hold.unlock();
    serviceInto(target);
    return true;
  }
  ZR_Rect serviceNow() { return serviceInto(target); }

  void refresh() override {
    shown = value.load();
    ++refreshes;
    invalidate({0, 0, 10, 10});  // a refresh repaints, as the application's does
  }
  void gesture(ZR_Win_Element* element, Gesture phase) override { gestures.push_back({element, phase}); }

  std::atomic<int> value{0};
  int shown = 0;
  int refreshes = 0;
  std::atomic<int> wakes{0};
  std::vector<std::pair<ZR_Win_Element*, Gesture>> gestures;
  zr_testing::SurfaceTarget target;

 protected:
  bool wake() override {
    ++wakes;
    std::lock_guard<std::mutex> hold(lock_);
    ++queued_;
    woken_.notify_one();
    return true;
  }

 private:
  std::mutex lock_;
  std::condition_variable woken_;
  int queued_ = 0;
};

}  // namespace

// Other threads never draw: they mark tiles and wake the window once for every batch of changes;
// the window thread composes the dirty tiles, and only those.
TEST(ZR_Win_Model, ChangesMarkTilesAndOneWakeUpServesThemAll) {
  QueuedWindow window;
  SolidElement background({0, 0, 128, 128}, kRed);
  ZR_Win::attach(&window, &background);
  std::thread([&] {
    window.invalidate({70, 70, 72, 72});
    window.invalidate({0, 100, 10, 110});
  }).join();
  EXPECT_EQ(window.wakes, 1);
  EXPECT_TRUE(window.target.areas.empty());
  EXPECT_TRUE(window.hasPendingWork());
  EXPECT_EQ(window.serviceNow(), (ZR_Rect{0, 64, 128, 128}));
  const std::vector<ZR_Rect> areas = {{0, 64, 64, 128}, {64, 64, 128, 128}};
  EXPECT_EQ(window.target.areas, areas);
  EXPECT_FALSE(window.hasPendingWork());
  window.invalidate({0, 0, 1, 1});
  EXPECT_EQ(window.wakes, 2) << "a change after the service wakes the window again";
  ZR_Win::attach(nullptr, &background);
}

// A refresh runs on the window thread and its own repaints are composed in the same turn, without
// waking the window once more.
TEST(ZR_Win_Model, ARefreshRunsOnTheWindowThreadWithItsRepaints) {
  QueuedWindow window;
  window.value = 7;
  std::thread([&] { window.requestRefresh(); }).join();
  std::thread([&] { window.requestRefresh(); }).join();
  EXPECT_EQ(window.wakes, 1);
  EXPECT_EQ(window.refreshes, 0);
  EXPECT_EQ(window.serviceNow(), (ZR_Rect{0, 0, 64, 64}));
  EXPECT_EQ(window.refreshes, 1);
  EXPECT_EQ(window.shown, 7);
  EXPECT_EQ(window.wakes, 1);
  EXPECT_FALSE(window.hasPendingWork());
  // A change from a host's audio thread wakes nobody; the next regular service shows it.
  window.value = 8;
  window.requestRefresh(false);
  EXPECT_EQ(window.wakes, 1);
  window.serviceNow();
  EXPECT_EQ(window.shown, 8);
}

// However the changes of several threads interleave with the window thread's turns, the last one
// is shown: a wake-up is never lost.
TEST(ZR_Win_Model, NoWakeUpIsLostWhileThreadsChangeAndTheWindowThreadServices) {
  QueuedWindow window;
  std::atomic<bool> stop{false};
  std::vector<std::thread> changers;
  for (int t = 0; t < 3; ++t)
    changers.emplace_back([&, t] {
      for (int i = 1; i <= 3000; ++i) {
        window.value = t * 10000 + i;
        window.requestRefresh();
        if (i % 7 == 0) window.invalidate({64, 64, 65, 65});
      }
    });
  std::thread windowThread([&] {
    while (!stop) window.serviceOnWakeUp(5);
  });
  for (std::thread& changer : changers) changer.join();
  stop = true;
  windowThread.join();
  window.value = 99999;
  std::thread([&] { window.requestRefresh(); }).join();
  ASSERT_TRUE(window.serviceOnWakeUp(1000)) << "the last change woke the window";
  EXPECT_EQ(window.shown, 99999);
  EXPECT_FALSE(window.hasPendingWork());
}

TEST(ZR_Win_Model, TellsTheClientOfEveryGestureOnTheCapturedElement) {
  using G = ZR_Win::Gesture;
  QueuedWindow window;
  SolidElement knob({10, 10, 30, 30}, kRed, true);
  ZR_Win::attach(&window, &knob);
  window.onMouseMove(15, 15);
  window.onButtonDown(15, 15);
  window.onMouseMove(20, 15);
  window.onButtonUp();
  window.onMouseMove(15, 15);
  window.onButtonDown(15, 15);
  window.onMouseLeave();  // leaving ends the gesture as a release does
  window.onMouseMove(60, 60);
  window.onButtonDown(60, 60);  // over no element: no gesture
  window.onButtonUp();
  const std::vector<std::pair<ZR_Win_Element*, G>> expected = {
      {&knob, G::kBegin}, {&knob, G::kPerform}, {&knob, G::kPerform}, {&knob, G::kEnd},
      {&knob, G::kBegin}, {&knob, G::kPerform}, {&knob, G::kEnd}};
  EXPECT_EQ(window.gestures, expected);
  ZR_Win::attach(nullptr, &knob);
}

// A press that lets the mouse go (a modal dialog took it) ends its gesture at once.
TEST(ZR_Win_Model, APressThatLetsTheMouseGoEndsItsGesture) {
  using G = ZR_Win::Gesture;
  struct ModalButton : SolidElement {
    using SolidElement::SolidElement;
    void press(int32_t, int32_t, bool) override { window->captured = nullptr; }
  };
  QueuedWindow window;
  ModalButton button({10, 10, 30, 30}, kRed, true);
  ZR_Win::attach(&window, &button);
  window.onMouseMove(15, 15);
  window.onButtonDown(15, 15);
  window.onButtonUp();
  const std::vector<std::pair<ZR_Win_Element*, G>> expected = {
      {&button, G::kBegin}, {&button, G::kPerform}, {&button, G::kEnd}};
  EXPECT_EQ(window.gestures, expected);
  ZR_Win::attach(nullptr, &button);
}

// A wheel notch and a double-click's reset are whole gestures of their own, on an enabled adjustable
// element under the mouse; a double-click elsewhere is a plain press, and the wheel waits while a
// press is held.
TEST(ZR_Win_Model, TurnsAndResetsAdjustableElementsAsWholeGestures) {
  using G = ZR_Win::Gesture;
  QueuedWindow window;
  AdjustableElement knob({10, 10, 30, 30}, kRed, true);
  SolidElement button({60, 10, 90, 30}, kRed, true);
  ZR_Win::attach(&window, &knob);
  ZR_Win::attach(&window, &button);
  EXPECT_TRUE(window.onWheel(15, 15, 2));
  EXPECT_TRUE(window.onWheel(15, 15, -1, true));
  EXPECT_FALSE(window.onWheel(65, 15, 1));  // not adjustable
  EXPECT_FALSE(window.onWheel(100, 100, 1));
  window.onMouseMove(15, 15);
  window.onButtonDown(15, 15, false, true);
  window.onButtonUp();  // the reset took no capture: nothing ends here
  window.onButtonDown(15, 15);
  EXPECT_FALSE(window.onWheel(15, 15, 1));  // during the press
  window.onButtonUp();
  knob.enabled = 0;
  EXPECT_FALSE(window.onWheel(15, 15, 1));
  window.onMouseMove(65, 15);
  window.onButtonDown(65, 15, true, true);
  window.onButtonUp();

  EXPECT_EQ(knob.events,
            (std::vector<std::string>{"turn 2", "turn -1 fine", "reset", "press 5,5", "release"}));
  EXPECT_EQ(button.events, (std::vector<std::string>{"press 5,5 fine", "release"}));
  const std::vector<std::pair<ZR_Win_Element*, G>> expected = {
      {&knob, G::kBegin},   {&knob, G::kPerform},   {&knob, G::kEnd},     {&knob, G::kBegin},
      {&knob, G::kPerform}, {&knob, G::kEnd},       {&knob, G::kBegin},   {&knob, G::kPerform},
      {&knob, G::kEnd},     {&knob, G::kBegin},     {&knob, G::kPerform}, {&knob, G::kEnd},
      {&button, G::kBegin}, {&button, G::kPerform}, {&button, G::kEnd}};
  EXPECT_EQ(window.gestures, expected);
  ZR_Win::attach(nullptr, &button);
  ZR_Win::attach(nullptr, &knob);
}
