// The Linux plug-in's editor as a host shows it, in the format the plug-in file has (VST 2.4, CLAP
// or an LV2 bundle): opened in an X window of the test host, driven by the real pointer (XTest), handled when
// the host idles the editor, read back from the screen. Captures are written as PNG files into the
// working directory. Needs an X display (scripts/test gives one with Xvfb); without one every test is
// skipped. The scenarios every platform runs are in testhost/EditorScenarios.cpp; here are the ones
// only X has: the pointer's grab, the X resources an editor holds and gives back, window ids that
// are no windows.
//
//   qorm_editor_x11_test PLUGIN [gtest options]
#include <X11/Xatom.h>
#include <dirent.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "EditorDriver.h"
#include "EditorLayout.h"
#include "EditorTest.h"
#include "FormatPlugin.h"
#include "FormatPlugin_Lv2.h"
#include "FormatPlugin_Vst2.h"
#include "HostWindow_X11.h"

namespace {

Display* display = nullptr;  // the test's own connection, null without a display

std::string baseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int32_t openDescriptors() {
  int32_t count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir)) ++count;
    closedir(dir);
  }
  return count;
}

// The editor's images shared with the server that are still mapped into this process.
int32_t sharedImagesMapped() {
  std::ifstream maps("/proc/self/maps");
  int32_t count = 0;
  for (std::string line; std::getline(maps, line);) count += line.find("qorm-editor") != std::string::npos;
  return count;
}

// The editor scenarios' driver under X: the editors in HostWindow_X11s of the test's display
// connection, the mouse as the real pointer (XTest), the host's service the idle turn that makes
// each open editor handle what the server has sent it.
class EditorDriver_X11 final : public EditorDriver {
 public:
  static constexpr char kFrameClass[] = "ZRFRAME";

  EditorDriver_X11() : window_(std::make_unique<HostWindow_X11>(display, 40, 40)) {}

  HostWindow_X11& window(int32_t index = 0) const { return index == 0 ? *window_ : *second_; }
  // Stops idling a plug-in whose editor went with it.
  void forget(FormatPlugin& plugin) { std::erase(opened_, &plugin); }

  void addWindow() override { second_ = std::make_unique<HostWindow_X11>(display, 300, 40); }
  bool open(FormatPlugin& plugin, int32_t index) override {
    if (!plugin.openEditor(window(index).handle())) return false;
    opened_.push_back(&plugin);
    fitToEditor(plugin, index);
    service(20);
    return true;
  }
  void fitWindow(int32_t width, int32_t height, int32_t index) override {
    window(index).resize(width, height);
  }
  void close(FormatPlugin& plugin) override {
    plugin.closeEditor();
    forget(plugin);
  }
  bool hasEditor(int32_t index) const override { return window(index).editor() != 0; }
  bool editorShown(int32_t index) const override {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window(index).editor(), &attributes) &&
           attributes.map_state == IsViewable;
  }
  int32_t editorWindows() const override { return windowsOfClass(display, kFrameClass); }

  // Each waits until the server has sent the editor what follows, and lets the editor handle it.
  void move(int32_t x, int32_t y, int32_t index) override {
    window(index).pointerTo(x, y);
    service(5);
  }
  void press() override { button(true); }
  void release() override { button(false); }
  void holdShift(bool held) override {
    window_->shift(held);
    service(5);
  }
  // A notch is a press and a release of button 4 (up) or 5 (down).
  void wheel(int32_t notches) override {
    for (int32_t i = 0; i < std::abs(notches); ++i) {
      button(true, notches > 0 ? 4 : 5);
      button(false, notches > 0 ? 4 : 5);
    }
  }
  void doubleClick() override {
    for (int i = 0; i < 2; ++i) {
      button(true);
      button(false);
    }
  }
  // The host's idle timer; the host's windows follow their editors' sizes.
  void service(int32_t milliseconds) override {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
      XSync(display, False);
      for (FormatPlugin* p : opened_) p->idle();
      for (HostWindow_X11* w : {window_.get(), second_.get()})
        if (w) w->fitEditor();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < end);
  }
  // The whole of RESOURCE_MANAGER replaced, as xrdb -load does; what it held before comes back when
  // the driver finishes.
  void askSystemScale(int32_t percent, int32_t) override {
    if (!resourcesKept_) keepResources();
    const std::string resources = "Xft.dpi:\t" + std::to_string(dpiOf(percent)) + "\n";
    setResources(&resources);
  }
  Capture capture(int32_t index) const override {
    XSync(display, False);
    return window(index).capture();
  }

  std::string captureName() const override { return "qorm_editor_x11_" + baseName(Editor::pluginPath); }
  bool drawsAtIdle() const override { return true; }
  // Closes every editor still open, then the plug-in and the host's windows; puts the desktop's
  // resources back.
  void finish(std::unique_ptr<FormatPlugin> plugin) override {
    if (resourcesKept_) setResources(resourcesBefore_ ? &*resourcesBefore_ : nullptr);
    for (FormatPlugin* p : opened_) p->closeEditor();
    opened_.clear();
    plugin.reset();
    second_.reset();
    window_.reset();
    EXPECT_EQ(windowsOfClass(display, kFrameClass), 0);
  }

 private:
  void button(bool down, unsigned number = 1) {
    window_->button(down, number);
    service(5);
  }

  void keepResources() {
    resourcesKept_ = true;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, 0, 1 << 18, False,
                           XA_STRING, &type, &format, &count, &after, &data) == Success &&
        type == XA_STRING && format == 8)
      resourcesBefore_.emplace(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
  }
  // null: none at all.
  static void setResources(const std::string* resources) {
    const Window root = DefaultRootWindow(display);
    if (resources)
      XChangeProperty(display, root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(resources->data()),
                      static_cast<int>(resources->size()));
    else
      XDeleteProperty(display, root, XA_RESOURCE_MANAGER);
    XSync(display, False);
  }

  std::unique_ptr<HostWindow_X11> window_;
  std::unique_ptr<HostWindow_X11> second_;
  bool resourcesKept_ = false;
  std::optional<std::string> resourcesBefore_;
  std::vector<FormatPlugin*> opened_;  // the plug-ins whose editors the host idles
};

// The editor is a child at the host window's origin, the editor's size, and shown.
TEST_F(Editor, IsAViewableChildAtTheHostWindowsOrigin) {
  open();
  const Window editor = platform<EditorDriver_X11>().window().editor();
  ASSERT_NE(editor, 0u);
  XWindowAttributes attributes{};
  ASSERT_TRUE(XGetWindowAttributes(display, editor, &attributes));
  EXPECT_EQ(attributes.x, 0);
  EXPECT_EQ(attributes.y, 0);
  EXPECT_EQ(attributes.width, kEditorWidth);
  EXPECT_EQ(attributes.height, kEditorHeight);
  EXPECT_EQ(attributes.map_state, IsViewable);
}

// With the desktop at twice the scale, a VST 2.4 editor made since reports twice the size before it
// opens (Linux hosts size their window from it) and opens at it; one made before takes it as it
// opens, and asks the host for the room.
TEST_F(Editor, AVst2EditorOpensAtTheDesktopsScale) {
  auto* before = dynamic_cast<FormatPlugin_Vst2*>(plugin.get());
  if (!before) GTEST_SKIP() << "VST 2.4 only";
  driver->askSystemScale(200);
  FormatPlugin& made = anotherPlugin();
  driver->addWindow();
  for (auto [p, window] : {std::pair<FormatPlugin*, int32_t>{&made, 1}, {plugin.get(), 0}}) {
    SCOPED_TRACE(window);
    int32_t width = 0, height = 0;
    if (p == &made) {
      p->editorSize(width, height);
      EXPECT_EQ(width, 400);
      EXPECT_EQ(height, 472);
    }
    const size_t asked = before->host().callsOf(audioMasterSizeWindow).size();
    open(*p, window);
    p->editorSize(width, height);
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 472);
    if (p == plugin.get()) {
      const std::vector<HostCall> sizes = before->host().callsOf(audioMasterSizeWindow);
      ASSERT_EQ(sizes.size(), asked + 1);
      EXPECT_EQ(sizes.back().index, 400);
      EXPECT_EQ(sizes.back().value, 472);
    }
    const Capture capture = shown(window);
    EXPECT_EQ(capture.width, 400);
    EXPECT_EQ(capture.height, 472);
    EXPECT_GT(spread(capture, scaled(kKnob, 200)), 5.0);
  }
}

// An LV2 host embeds the window the UI hands it (suil resizes it and sends it the keys): it is the
// editor's own.
TEST_F(Editor, AnLv2UiHandsTheHostTheEditorsWindow) {
  auto* lv2 = dynamic_cast<FormatPlugin_Lv2*>(plugin.get());
  if (!lv2) GTEST_SKIP() << "LV2 only";
  open();
  EXPECT_EQ(lv2->widget(), platform<EditorDriver_X11>().window().editor());
}

// The button's grab is the capture: the drag goes on outside the window, and only the release
// ends it. Leaving without the button takes the highlight off.
TEST_F(Editor, TheKnobKeepsThePointerWhileTheButtonIsDown) {
  open();
  const Capture plain = shown();
  driver->move(kKnob.centreX(), kKnob.centreY());
  const Capture hovered = driver->capture();
  EXPECT_GT(luminance(hovered.rgb(kKnob.centreX(), kKnob.centreY())),
            luminance(plain.rgb(kKnob.centreX(), kKnob.centreY())));
  driver->press();
  driver->move(kEditorWidth + 20, kKnob.centreY());  // beyond the right edge
  driver->move(kEditorWidth + 40, kKnob.centreY());
  const double turned = static_cast<double>(39 + kEditorWidth + 40 - kKnob.centreX()) / kKnobFrames;
  EXPECT_NEAR(plugin->travel(), turned, 1e-6);
  driver->release();
  driver->move(kEditorWidth + 60, kKnob.centreY());  // released: no drag any more
  EXPECT_NEAR(plugin->travel(), turned, 1e-6);
  driver->service(20);
  const Capture left = driver->capture();
  EXPECT_EQ(pixels(left, kKnob), pixels(shown(), kKnob));
}

// Each open makes one window, one graphics context, one shared image and one connection; each close
// gives them all back (and, under ASan, the connection's memory too).
TEST_F(Editor, FiftyOpenAndCloseCyclesLeaveNothingBehind) {
  auto& x11 = platform<EditorDriver_X11>();
  const int32_t clients = clientCount(display);
  const int32_t descriptors = openDescriptors();
  for (int cycle = 0; cycle < 50; ++cycle) {
    open();
    if (cycle == 0) {
      EXPECT_EQ(clientCount(display), clients + 1);  // a connection of its own
      const Window editor = x11.window().editor();
      EXPECT_EQ(resourcesOfOwner(display, editor, "WINDOW"), 1);
      EXPECT_EQ(resourcesOfOwner(display, editor, "PIXMAP"), 0);
      EXPECT_EQ(resourcesOfOwner(display, editor, "ShmSeg"), 1);
      EXPECT_EQ(resourcesOfOwner(display, editor, "GC"), 1);
      EXPECT_EQ(sharedImagesMapped(), 1);
    }
    driver->close(*plugin);
    if (cycle == 0) {
      XSync(display, False);
      EXPECT_EQ(clientCount(display), clients);
    }
  }
  XSync(display, False);
  EXPECT_EQ(clientCount(display), clients);
  EXPECT_EQ(openDescriptors(), descriptors);
  EXPECT_EQ(sharedImagesMapped(), 0);
  EXPECT_EQ(x11.window().editor(), 0u);
  // Closing the plug-in with its editor open, as some hosts do, also takes everything away.
  open();
  x11.forget(*plugin);
  plugin.reset();
  XSync(display, False);
  EXPECT_EQ(x11.window().editor(), 0u);
  EXPECT_EQ(clientCount(display), clients);
}

TEST_F(Editor, AnythingButAWindowOpensNothing) {
  const int32_t clients = clientCount(display);
  int notAWindow = 0;
  HostWindow_X11& window = platform<EditorDriver_X11>().window();
  const Window gone = window.id();
  window.destroy();
  for (void* parent : {static_cast<void*>(&notAWindow), reinterpret_cast<void*>(static_cast<uintptr_t>(gone)),
                       static_cast<void*>(nullptr)}) {
    EXPECT_FALSE(plugin->openEditor(parent)) << parent;
    plugin->idle();
    plugin->closeEditor();
  }
  XSync(display, False);
  EXPECT_EQ(clientCount(display), clients);
}

// Hosts may destroy their window before they close the editor: the errors that follow are the
// editor's own and must not end the host.
TEST_F(Editor, SurvivesAHostThatDestroysItsWindowFirst) {
  const int32_t clients = clientCount(display);
  open();
  platform<EditorDriver_X11>().window().destroy();
  driver->service(20);
  driver->close(*plugin);
  XSync(display, False);
  EXPECT_EQ(clientCount(display), clients);
}

}  // namespace

std::unique_ptr<EditorDriver> makeEditorDriver(const std::unique_ptr<FormatFile>&) {
  return display ? std::make_unique<EditorDriver_X11>() : nullptr;
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: qorm_editor_x11_test PLUGIN [gtest options]\n");
    return 2;
  }
  Editor::pluginPath = argv[1];
  display = XOpenDisplay(nullptr);
  // Without a display the tests skip; a display named that refuses is a fault of the run.
  const char* named = std::getenv("DISPLAY");
  if (!display && named && *named) {
    std::fprintf(stderr, "qorm_editor_x11_test: the display %s refused the connection\n", named);
    return 1;
  }
  const int result = RUN_ALL_TESTS();
  if (display) XCloseDisplay(display);
  return result;
}
