#include "win32/ZR_Win_Win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

#include "../../gfx/ZR_Win_testing.h"
#include "win32/ZR_Dpi_win32.h"

using zr_testing::AdjustableElement;
using zr_testing::SolidElement;

namespace {
HWND topLevel(DWORD style) {
  return CreateWindowExA(WS_EX_TOPMOST, "STATIC", "host", WS_POPUP | style, 0, 0, 320, 240, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

// What the child window shows, copied from its device context as a screen capture does.
ZR_Pix_A32 shown(HWND child, int x, int y) {
  ZR_Pic<ZR_Pix_A32> shot;
  shot.create(1, 1);
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, shot.bitmap);
  HDC screen = GetDC(child);
  BitBlt(memory, 0, 0, 1, 1, screen, x, y, SRCCOPY);
  ReleaseDC(child, screen);
  GdiFlush();
  SelectObject(memory, old);
  DeleteDC(memory);
  ZR_Pix_A32 p = shot.pixels[0];
  p.a = 0;  // the screen has no alpha
  return p;
}

LPARAM at(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

constexpr ZR_Pix_A32 kRed{0, 0, 255, 255};
constexpr ZR_Pix_A32 kGreen{0, 255, 0, 255};
}  // namespace

// Windows that hold the child: one shown at the screen's corner and shared by the suite, so that
// what the child shows can be read back unclipped (taking a shown window down costs Wine seconds),
// and a hidden one per test. The pointer is parked far away, so that no real mouse message mixes
// with the ones the tests send.
class ZR_Win_Win32_test : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    SetCursorPos(1000, 700);
    shownParent = topLevel(WS_VISIBLE);
  }
  static void TearDownTestSuite() { DestroyWindow(shownParent); }
  void SetUp() override { hiddenParent = topLevel(0); }
  void TearDown() override { DestroyWindow(hiddenParent); }

  static HWND shownParent;
  HWND hiddenParent = nullptr;
};
HWND ZR_Win_Win32_test::shownParent = nullptr;

TEST_F(ZR_Win_Win32_test, RegistersItsFrameClassUnderTheModuleHandle) {
  char expected[32];
  std::snprintf(expected, sizeof expected, "ZRFRAMEx%8.8X",
                static_cast<unsigned>(reinterpret_cast<uintptr_t>(GetModuleHandleA(nullptr))));
  EXPECT_STREQ(ZR_Win_Win32::className(), expected);
  WNDCLASSEXA info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), expected, &info));
  EXPECT_EQ(info.style, static_cast<UINT>(CS_DBLCLKS));
  EXPECT_EQ(info.hCursor, LoadCursor(nullptr, IDC_ARROW));
  EXPECT_EQ(info.hbrBackground, GetSysColorBrush(COLOR_BTNFACE));
  EXPECT_EQ(info.hIcon, nullptr);
}

TEST_F(ZR_Win_Win32_test, AttachesAChildWindowToItsParentAndDetachesIt) {
  ZR_Win_Win32 window(200, 120);
  EXPECT_EQ(window.child(), nullptr);
  window.invalidate({0, 0, 200, 120});  // nothing to draw into yet: nothing happens
  window.hwnd(shownParent);
  HWND child = window.child();
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(GetParent(child), shownParent);
  char name[64], title[64];
  GetClassNameA(child, name, sizeof name);
  GetWindowTextA(child, title, sizeof title);
  EXPECT_STREQ(name, ZR_Win_Win32::className());
  EXPECT_STREQ(title, "Window");
  const LONG style = GetWindowLongA(child, GWL_STYLE);
  EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN),
            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  RECT client;
  GetClientRect(child, &client);
  EXPECT_EQ(client.right, 200);
  EXPECT_EQ(client.bottom, 120);
  EXPECT_NE(window.tileBuffer.dc, nullptr);
  window.setShown(false);
  EXPECT_FALSE(IsWindowVisible(child));
  window.setShown(true);
  EXPECT_TRUE(IsWindowVisible(child));
  window.hwnd(shownParent);  // the same parent again changes nothing
  EXPECT_EQ(window.child(), child);
  window.hwnd(hiddenParent);
  EXPECT_FALSE(IsWindow(child));
  EXPECT_EQ(GetParent(window.child()), hiddenParent);
  window.hwnd(nullptr);
  EXPECT_EQ(window.child(), nullptr);
  EXPECT_EQ(window.parent(), nullptr);
  EXPECT_EQ(window.tileBuffer.dc, nullptr);
}

TEST_F(ZR_Win_Win32_test, LeavesNoWindowBehindWhenDestroyed) {
  HWND child;
  {
    ZR_Win_Win32 window(50, 50);
    window.hwnd(hiddenParent);
    child = window.child();
    ASSERT_TRUE(IsWindow(child));
  }
  EXPECT_FALSE(IsWindow(child));
  EXPECT_EQ(GetWindow(hiddenParent, GW_CHILD), nullptr);
}

// Handles the messages waiting for this thread's windows, as a host's loop does.
void pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

// Pumps until done() holds or milliseconds pass; whether it held.
template <typename Done>
bool pumpUntil(Done done, int milliseconds) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > static_cast<DWORD>(milliseconds)) return false;
    pump();
    Sleep(1);
  }
  return true;
}

// Changes wait for the window's own thread: a change wakes it with a paint message, which composes
// the dirty tiles; a paint the system asks for composes what it asks for.
TEST_F(ZR_Win_Win32_test, ComposesChangesWhenItsThreadHandlesItsMessages) {
  ZR_Win_Win32 window(200, 120);
  window.hwnd(shownParent);
  SolidElement background({0, 0, 200, 120}, kRed);
  background.overwrite = true;
  ZR_Win::attach(&window, &background);
  pump();  // the new window's first paint
  EXPECT_EQ(shown(window.child(), 10, 10), (ZR_Pix_A32{0, 0, 255, 0}));
  EXPECT_EQ(shown(window.child(), 199, 119), (ZR_Pix_A32{0, 0, 255, 0}));
  background.colour = kGreen;
  std::thread([&] { window.invalidate({100, 60, 200, 120}); }).join();
  EXPECT_EQ(shown(window.child(), 150, 100), (ZR_Pix_A32{0, 0, 255, 0})) << "not before the window's turn";
  pump();
  EXPECT_EQ(shown(window.child(), 150, 100), (ZR_Pix_A32{0, 255, 0, 0}));
  EXPECT_EQ(shown(window.child(), 10, 10), (ZR_Pix_A32{0, 0, 255, 0}));  // not dirty, not composed
  InvalidateRect(window.child(), nullptr, FALSE);
  UpdateWindow(window.child());
  EXPECT_EQ(shown(window.child(), 10, 10), (ZR_Pix_A32{0, 255, 0, 0}));
  ZR_Win::attach(nullptr, &background);
}

// A change from an audio thread wakes nobody; the window's own timer shows it all the same.
TEST_F(ZR_Win_Win32_test, ItsOwnTimerShowsChangesThatWokeNobody) {
  struct Counter final : ZR_Win::Client {
    void refresh() override { ++refreshes; }
    int refreshes = 0;
  } counter;
  ZR_Win_Win32 window(40, 40);
  window.setClient(&counter);
  window.hwnd(hiddenParent);
  pump();
  window.requestRefresh(false);
  pump();
  EXPECT_EQ(counter.refreshes, 0);
  ASSERT_TRUE(window.serviceEvery(10));
  EXPECT_TRUE(pumpUntil([&] { return counter.refreshes == 1; }, 1000));
  ASSERT_TRUE(window.serviceEvery(0));
  window.requestRefresh(false);
  Sleep(50);
  pump();
  EXPECT_EQ(counter.refreshes, 1);
  window.setClient(nullptr);
}

TEST_F(ZR_Win_Win32_test, RoutesMouseMessagesToTheWidgets) {
  ZR_Win_Win32 window(200, 120);
  window.hwnd(hiddenParent);
  HWND child = window.child();
  SolidElement background({0, 0, 200, 120}, kRed), knob({50, 40, 90, 80}, kGreen, true);
  ZR_Win::attach(&window, &background);
  ZR_Win::attach(&window, &knob);
  SendMessageA(child, WM_MOUSEMOVE, 0, at(60, 50));
  EXPECT_EQ(window.hovered, &knob);
  SendMessageA(child, WM_LBUTTONDOWN, MK_LBUTTON, at(61, 52));
  EXPECT_EQ(window.captured, &knob);
  EXPECT_EQ(GetCapture(), child);
  SendMessageA(child, WM_MOUSEMOVE, MK_LBUTTON, at(-5, 30));  // signed 16-bit coordinates
  SendMessageA(child, WM_LBUTTONUP, 0, at(-5, 30));
  EXPECT_EQ(GetCapture(), nullptr);
  SendMessageA(child, WM_MOUSEMOVE, 0, at(60, 50));
  SendMessageA(child, WM_LBUTTONDOWN, MK_LBUTTON, at(60, 50));
  SendMessageA(child, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(window.captured, nullptr);
  const std::vector<std::string> events = {"press 11,12", "drag -55,-10", "release", "press 10,10",
                                           "release"};
  EXPECT_EQ(knob.events, events);
  EXPECT_TRUE(background.events.empty());
  ZR_Win::attach(nullptr, &knob);
  ZR_Win::attach(nullptr, &background);
}

// Shift or Ctrl in a message's keys asks for fine movement; a double-click message is a double-click;
// the wheel's message comes in screen coordinates, its parts of a notch add up, and what no control
// takes goes on to the parent.
TEST_F(ZR_Win_Win32_test, PassesTheKeysDoubleClicksAndTheWheelsNotches) {
  ZR_Win_Win32 window(200, 120);
  window.hwnd(hiddenParent);
  HWND child = window.child();
  SolidElement background({0, 0, 200, 120}, kRed);
  AdjustableElement knob({50, 40, 90, 80}, kGreen, true);
  ZR_Win::attach(&window, &background);
  ZR_Win::attach(&window, &knob);
  const auto wheel = [&](int16_t delta, WPARAM keys, int x, int y) {
    POINT screen{x, y};
    ClientToScreen(child, &screen);
    return SendMessageA(child, WM_MOUSEWHEEL, MAKEWPARAM(keys, delta), at(screen.x, screen.y));
  };
  SendMessageA(child, WM_MOUSEMOVE, MK_SHIFT, at(60, 50));
  SendMessageA(child, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, at(60, 50));
  SendMessageA(child, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, at(62, 50));
  SendMessageA(child, WM_LBUTTONUP, 0, at(62, 50));
  SendMessageA(child, WM_LBUTTONDBLCLK, MK_LBUTTON, at(60, 50));
  SendMessageA(child, WM_LBUTTONUP, 0, at(60, 50));
  EXPECT_EQ(wheel(WHEEL_DELTA, 0, 60, 50), 0);
  EXPECT_EQ(wheel(-2 * WHEEL_DELTA, MK_SHIFT, 60, 50), 0);
  wheel(WHEEL_DELTA / 2, 0, 60, 50);
  wheel(WHEEL_DELTA / 2, 0, 60, 50);
  wheel(WHEEL_DELTA, 0, 10, 10);  // over no control: passed on, as the parent's default does
  const std::vector<std::string> events = {"press 10,10 fine", "drag 12,10 fine", "release", "reset",
                                           "turn 1",           "turn -2 fine",    "turn 1"};
  EXPECT_EQ(knob.events, events);
  EXPECT_TRUE(background.events.empty());
  ZR_Win::attach(nullptr, &knob);
  ZR_Win::attach(nullptr, &background);
}

TEST_F(ZR_Win_Win32_test, AnswersEraseAndCloseMessagesItsOwnWay) {
  ZR_Win_Win32 window(20, 20);
  window.hwnd(hiddenParent);
  EXPECT_EQ(SendMessageA(window.child(), WM_ERASEBKGND, 0, 0), 1);
  EXPECT_EQ(SendMessageA(window.child(), WM_CLOSE, 0, 0), 0);
  MSG quit;
  ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(quit.wParam, 0u);
  EXPECT_TRUE(IsWindow(window.child()));
}

// Windows' DPI as the editor's factors: 96 is unscaled, each step of 24 a quarter more, and what
// lies between goes up to the next factor.
TEST(ZR_Dpi_win32, GivesTheFactorOfADpi) {
  const struct {
    UINT dpi;
    int percent;
  } cases[] = {{0, 100},   {72, 100},  {96, 100},  {97, 125},  {120, 125},
               {144, 150}, {168, 175}, {192, 200}, {240, 200}, {384, 200}};
  for (const auto& c : cases) EXPECT_EQ(ZR_dpi_percent_win32(c.dpi), c.percent) << c.dpi;
  EXPECT_GE(ZR_dpi_win32(nullptr), 96u) << "the screen's, where Windows answers none";
}

// A DPI change is only noted, for the owner's next turn: the window stays as it was meanwhile.
TEST_F(ZR_Win_Win32_test, NotesTheDpiChangesWindowsTellsIt) {
  ZR_Win_Win32 window(20, 20);
  window.hwnd(hiddenParent);
  RECT suggested = {0, 0, 40, 40};
  EXPECT_EQ(window.takeAskedPercent(), 0);
  EXPECT_EQ(
      SendMessageA(window.child(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested)),
      0);
  EXPECT_EQ(window.takeAskedPercent(), 150);
  EXPECT_EQ(window.takeAskedPercent(), 0) << "taken";
  // A child hears of its parent's change without the DPI: it asks for its own.
  SendMessageA(window.child(), WM_DPICHANGED_AFTERPARENT, 0, 0);
  EXPECT_EQ(window.takeAskedPercent(), ZR_dpi_percent_win32(ZR_dpi_win32(window.child())));
  EXPECT_TRUE(IsWindow(window.child()));
  RECT client{};
  GetClientRect(window.child(), &client);
  EXPECT_EQ(client.right, 20);
}
