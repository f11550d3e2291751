// The plug-in's editor as a host shows it, in the format the plug-in file has (a VST 2.4 DLL or
// program, a CLAP file): opened in a real window of the test host, driven by mouse messages, read
// back from the screen. Captures are written as PNG files into the working directory. The scenarios
// every platform runs are in testhost/EditorScenarios.cpp; here are the ones only Windows has: its
// window classes, its fonts, its window handles.
//
//   qorm_editor_test PLUGIN [EXPORT] [gtest options]
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EditorDriver.h"
#include "EditorLayout.h"
#include "EditorTest.h"
#include "FormatPlugin.h"
#include "FormatPlugin_Vst2.h"
#include "HostWindow.h"
#include "MessageBoxWatch.h"

namespace {

// The first and last column of an area that holds a pixel brighter than the panel ever is there:
// the ink of a light text. -1 for both when there is none.
std::pair<int32_t, int32_t> inkColumns(const Capture& capture, const Area& a) {
  constexpr double kInk = 140.0;  // the panel stays below 100, both texts' colours are above 190
  std::pair<int32_t, int32_t> columns{-1, -1};
  for (int32_t x = a.left; x < a.left + a.width; ++x)
    for (int32_t y = a.top; y < a.top + a.height; ++y)
      if (luminance(capture.rgb(x, y)) > kInk) {
        if (columns.first < 0) columns.first = x;
        columns.second = x;
        break;
      }
  return columns;
}

// The face Wine gives the editor's texts and the width of a text in it, made as the text widget
// makes its font.
std::string tahomaWidth(const char* text, int32_t& width) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                           CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH, "Tahoma");
  HGDIOBJ previous = SelectObject(dc, font);
  char face[LF_FACESIZE] = "";
  GetTextFaceA(dc, sizeof face, face);
  SIZE extent = {0, 0};
  GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &extent);
  width = extent.cx;
  SelectObject(dc, previous);
  DeleteObject(font);
  DeleteDC(dc);
  return face;
}

std::string baseName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The editor scenarios' driver on Windows: the editors in HostWindows, the mouse as window messages
// sent to the editor's window, the host's service its message loop and the editors' idle turns.
// Every message box the plug-in shows meanwhile is dismissed, and a test that showed one fails.
class EditorDriver_win32 final : public EditorDriver {
 public:
  // The host's window is made before the plug-in file loads, as a host has it: loaded first (into a
  // process whose message box watch had only just started), a run now and then hung under Wine
  // before its first test.
  EditorDriver_win32(const std::unique_ptr<FormatFile>& file, std::string captureName)
      : file_(file), captureName_(std::move(captureName)) {
    shared();
  }

  // Window 0 is one for all the tests: Wine waits up to two seconds for a window manager to let a
  // destroyed top-level window go, and Xvfb has none.
  HostWindow& window(int32_t index = 0) const { return index == 0 ? shared() : *second_; }
  // The class of the loaded plug-in's editor windows: one of the module's own.
  std::string frameClass() const {
    char name[32];
    std::snprintf(name, sizeof name, "ZRFRAMEx%8.8X",
                  static_cast<unsigned>(reinterpret_cast<uintptr_t>(file_->module())));
    return name;
  }

  void addWindow() override { second_ = std::make_unique<HostWindow>(300, 40); }
  // Lets the first mouse move's leave tracking run out while the real pointer is far away, so no
  // leave arrives between the scripted messages.
  bool open(FormatPlugin& plugin, int32_t index) override {
    if (!plugin.openEditor(window(index).handle())) return false;
    opened_.push_back(&plugin);
    fitToEditor(plugin, index);
    window(index).mouseMove(2, 2);
    service(300);
    return true;
  }
  void fitWindow(int32_t width, int32_t height, int32_t index) override {
    window(index).fitClient(width, height);
  }
  void close(FormatPlugin& plugin) override {
    plugin.closeEditor();
    std::erase(opened_, &plugin);
  }
  bool hasEditor(int32_t index) const override { return window(index).editor() != nullptr; }
  bool editorShown(int32_t index) const override { return IsWindowVisible(window(index).editor()); }
  int32_t editorWindows() const override { return windowsOfClass(frameClass()); }

  void move(int32_t x, int32_t y, int32_t index) override {
    pointer_ = {index, x, y};
    window(index).mouseMove(x, y, pressed_);
  }
  void press() override {
    pressed_ = true;
    window(pointer_.window).mouseDown(pointer_.x, pointer_.y);
  }
  void release() override {
    pressed_ = false;
    window(pointer_.window).mouseUp(pointer_.x, pointer_.y);
  }
  void holdShift(bool held) override {
    shared().holdShift(held);
    if (second_) second_->holdShift(held);
  }
  void wheel(int32_t notches) override { window(pointer_.window).wheel(pointer_.x, pointer_.y, notches); }
  void doubleClick() override { window(pointer_.window).doubleClick(pointer_.x, pointer_.y); }
  void service(int32_t milliseconds) override {
    const DWORD end = GetTickCount() + static_cast<DWORD>(milliseconds);
    do {
      shared().pump();
      for (FormatPlugin* p : opened_) p->idle();
      Sleep(2);
    } while (static_cast<int32_t>(end - GetTickCount()) > 0);
  }
  Capture capture(int32_t index) const override { return window(index).capture(); }
  // Both axes' DPI in wParam, and in lParam the window rectangle Windows suggests, which the
  // message's handler reads before the next service ends.
  void askSystemScale(int32_t percent, int32_t index) override {
    const auto dpi = static_cast<WORD>(dpiOf(percent));
    GetWindowRect(window(index).handle(), &suggested_);
    PostMessageA(window(index).editor(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested_));
  }

  std::string captureName() const override { return captureName_; }
  bool drawsAtIdle() const override { return false; }
  // Closes the plug-in with any editor it still has open, as some hosts do.
  void finish(std::unique_ptr<FormatPlugin> plugin) override {
    opened_.clear();
    second_.reset();
    plugin.reset();
    shared().pump(50);
    EXPECT_TRUE(boxes_.dismissed().empty()) << boxes_.dismissed().front();
  }

 private:
  static HostWindow& shared() {
    static HostWindow window(40, 40);
    return window;
  }

  MessageBoxWatch boxes_;
  const std::unique_ptr<FormatFile>& file_;
  const std::string captureName_;
  std::unique_ptr<HostWindow> second_;
  std::vector<FormatPlugin*> opened_;  // the plug-ins whose editors the host idles
  struct {
    int32_t window, x, y;
  } pointer_ = {0, 0, 0};  // where the mouse was moved last, in that window's editor
  bool pressed_ = false;
  RECT suggested_ = {};
};

// The editor is a child window of the plug-in's own class, and the host's window grew around it,
// caption and frame aside.
TEST_F(Editor, IsAWindowOfItsOwnClassThatTheHostsWindowFits) {
  open();
  const auto& win32 = platform<EditorDriver_win32>();
  EXPECT_EQ(HostWindow::className(win32.window().editor()), win32.frameClass());
  int32_t w = 0, h = 0;
  win32.window().clientSize(w, h);
  EXPECT_EQ(w, kEditorWidth);
  EXPECT_EQ(h, kEditorHeight);
}

// A move to a monitor of twice the DPI, and back: the host's window grows around the editor at twice
// the size, and shrinks back around it.
TEST_F(Editor, AVst2EditorsHostWindowFollowsADpiChange) {
  if (!dynamic_cast<FormatPlugin_Vst2*>(plugin.get())) GTEST_SKIP() << "VST 2.4 only";
  open();
  const auto& win32 = platform<EditorDriver_win32>();
  for (const int32_t percent : {200, 100}) {
    driver->askSystemScale(percent);
    driver->service(100);
    int32_t w = 0, h = 0;
    win32.window().clientSize(w, h);
    EXPECT_EQ(w, scaled(kEditorWidth, percent));
    EXPECT_EQ(h, scaled(kEditorHeight, percent));
    EXPECT_EQ(windowsOfClass(win32.frameClass()), 1) << "the new window replaced the old one";
  }
}

// The title and the caption are laid out for Tahoma's metrics; a wider face cuts both at both ends.
TEST_F(Editor, TitleAndCaptionAreWhole) {
  const struct {
    const char* text;
    Area area;
  } texts[] = {{"3-rd order Butterworth low-pass", kTitle}, {"Cutoff frequency", kCaption}};
  open();
  const Capture capture = shown();
  for (const auto& t : texts) {
    int32_t width = 0;
    EXPECT_EQ(tahomaWidth(t.text, width), "Tahoma");
    EXPECT_LE(width, t.area.width) << t.text;
    // Whole means a margin of panel at both ends, and the text most of the way across.
    const auto [first, last] = inkColumns(capture, t.area);
    EXPECT_GT(first, t.area.left) << t.text;
    EXPECT_LT(last, t.area.left + t.area.width - 1) << t.text;
    EXPECT_GT(last - first, t.area.width * 3 / 4) << t.text;
  }
}

TEST_F(Editor, ClosingThePlugInLeavesNoWindowBehind) {
  HostWindow& window = platform<EditorDriver_win32>().window();
  const std::string frameClass = platform<EditorDriver_win32>().frameClass();
  open();
  EXPECT_TRUE(windowOfClassExists(frameClass));
  plugin->closeEditor();
  ASSERT_TRUE(plugin->openEditor(window.handle()));
  plugin.reset();  // while the editor is open, as some hosts do
  window.pump(50);
  EXPECT_EQ(window.editor(), nullptr);
  EXPECT_FALSE(windowOfClassExists(frameClass));
}

TEST_F(Editor, AnInvalidWindowOpensNothing) {
  int notAWindow = 0;
  EXPECT_FALSE(plugin->openEditor(&notAWindow));
  EXPECT_FALSE(windowOfClassExists(platform<EditorDriver_win32>().frameClass()));
  plugin->closeEditor();
}

// The watch itself: a box shown on this thread is closed and its text kept.
TEST(MessageBoxWatchTest, DismissesBoxesAndKeepsTheirText) {
  MessageBoxWatch watch;
  EXPECT_EQ(MessageBoxA(nullptr, "Cannot find resource", "ERROR", MB_OK), IDOK);
  ASSERT_EQ(watch.dismissed().size(), 1u);
  EXPECT_EQ(watch.dismissed()[0], "Cannot find resource");
}

}  // namespace

std::unique_ptr<EditorDriver> makeEditorDriver(const std::unique_ptr<FormatFile>& file) {
  return std::make_unique<EditorDriver_win32>(file, "qorm_editor_" + baseName(Editor::pluginPath));
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: qorm_editor_test PLUGIN [EXPORT] [gtest options]\n");
    return 2;
  }
  Editor::pluginPath = argv[1];
  if (argc > 2) Editor::exportName = argv[2];
  return RUN_ALL_TESTS();
}
