#include "ZR_Win_Win32.h"

#include <windows.h>

#include <cstdio>
#include <mutex>

#include "ZR_Dpi_win32.h"
#include "ZR_module_win32.h"

namespace {
// Every screen window, from construction to destruction. Kept for compatibility: the framework's
// windows have always been on this list, but nothing in this system walks it. Editors may be built
// on several host threads at once, so joining and leaving are locked.
ZR_Chain& windowList() {
  static ZR_Chain list;
  return list;
}
std::mutex& windowListLock() {
  static std::mutex lock;
  return lock;
}

LRESULT CALLBACK frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* window = reinterpret_cast<ZR_Win_Win32*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!window) return DefWindowProcA(hwnd, message, wParam, lParam);
  return window->onMessage(hwnd, message, wParam, lParam);
}

char frameClassName[32] = "ZRFRAME";
constexpr UINT_PTR kServiceTimer = 1;

void registerFrameClass() {
  static const bool registered = [] {
    // The module's handle goes into the class name, so two loaded copies never share a window
    // procedure.
    const HINSTANCE module = ZR_module_win32();
    std::snprintf(frameClassName, sizeof frameClassName, "ZRFRAMEx%8.8X",
                  static_cast<unsigned>(reinterpret_cast<uintptr_t>(module)));
    WNDCLASSEXA frameClass{};
    frameClass.cbSize = sizeof frameClass;
    frameClass.style = CS_DBLCLKS;  // the knob's reset
    frameClass.lpfnWndProc = frameProc;
    frameClass.hInstance = module;
    frameClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // Never seen: the window does not erase its background.
    frameClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    frameClass.lpszClassName = frameClassName;
    return RegisterClassExA(&frameClass) != 0;
  }();
  (void)registered;
}

// Copies each composed tile from the memory context to the window's context.
class ScreenTarget final : public ZR_Win::Target {
 public:
  ScreenTarget(HDC screen, const ZR_Pic<ZR_Pix_A32>& tile) : screen_(screen), tile_(tile) {}

  void copy(const ZR_Rect& area, int32_t sourceX, int32_t sourceY) override {
    if (screen_ && tile_.dc) {
      BitBlt(screen_, area.left, area.top, area.width(), area.height(), tile_.dc, sourceX, sourceY, SRCCOPY);
    }
  }

 private:
  HDC screen_;
  const ZR_Pic<ZR_Pix_A32>& tile_;
};

int32_t mouseX(LPARAM lParam) { return static_cast<int16_t>(LOWORD(lParam)); }
int32_t mouseY(LPARAM lParam) { return static_cast<int16_t>(HIWORD(lParam)); }
// Shift or Ctrl held with a mouse message: the controls move finer.
bool fine(WPARAM wParam) { return (GET_KEYSTATE_WPARAM(wParam) & (MK_SHIFT | MK_CONTROL)) != 0; }
}  // namespace

ZR_Win_Win32::ZR_Win_Win32(int32_t w, int32_t h, int percent) : ZR_Win(w, h, percent) {
  // A dirty tile is composed whole: it must come out the same whatever the last tile left.
  clearEachTile_ = true;
  std::lock_guard<std::mutex> hold(windowListLock());
  windowList().insert(&listLink_);
}

ZR_Win_Win32::~ZR_Win_Win32() {
  hwnd(nullptr);
  std::lock_guard<std::mutex> hold(windowListLock());
  windowList().remove(&listLink_);
}

const char* ZR_Win_Win32::className() {
  registerFrameClass();
  return frameClassName;
}

void ZR_Win_Win32::hwnd(HWND parent) {
  registerFrameClass();
  if (parent == parent_) return;
  // Painting threads use the child window and the memory context under the paint lock; neither
  // changes while one of them draws. Past the time-out the change goes ahead all the same.
  const bool locked = paintLock_.lock(kPaintTimeoutMs);
  if (parent_) {
    HWND child = child_.exchange(nullptr);
    SetWindowLongPtrA(child, GWLP_USERDATA, 0);
    DestroyWindow(child);
    DeleteDC(tileBuffer.dc);
    tileBuffer.dc = nullptr;
    // A press that never saw its release must not go on dragging in the next window.
    onButtonUp();
    hovered = nullptr;
  }
  parent_ = parent;
  if (parent) {
    HWND child = CreateWindowExA(0, frameClassName, "Window",
                                 WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, width,
                                 height, parent, nullptr, ZR_module_win32(), nullptr);
    SetWindowLongPtrA(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    HDC screen = GetDC(child);
    tileBuffer.dc = CreateCompatibleDC(screen);
    ReleaseDC(child, screen);
    SelectObject(tileBuffer.dc, tileBuffer.bitmap);
    if (timerPeriod_) SetTimer(child, kServiceTimer, timerPeriod_, nullptr);
    child_.store(child);
    markDirty({0, 0, width, height});
  }
  if (locked) paintLock_.unlock();
}

bool ZR_Win_Win32::embed(uintptr_t parent, Fit fit) {
  HWND window = reinterpret_cast<HWND>(parent);
  if (!IsWindow(window)) return false;
  if (fit == Fit::kSizeParent) sizeParent(window);
  hwnd(window);
  return child() != nullptr;
}

// The host's window goes back to its restored position, on top, with room for the whole editor:
// a window with a frame or a menu (a top-level window, as some hosts give) grows by them, so that
// its client area is the editor's size.
void ZR_Win_Win32::sizeParent(HWND parent) const {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(parent, &placement);
  RECT frame = {0, 0, width, height};
  const LONG style = GetWindowLongA(parent, GWL_STYLE);
  const bool child = style & WS_CHILD;
  AdjustWindowRectEx(&frame, static_cast<DWORD>(style), !child && GetMenu(parent) != nullptr,
                     static_cast<DWORD>(GetWindowLongA(parent, GWL_EXSTYLE)));
  SetWindowPos(parent, HWND_TOP, placement.rcNormalPosition.left, placement.rcNormalPosition.top,
               frame.right - frame.left, frame.bottom - frame.top, 0);
}

void ZR_Win_Win32::setShown(bool shown) {
  if (HWND child = child_.load()) ShowWindow(child, shown ? SW_SHOWNA : SW_HIDE);
}

void ZR_Win_Win32::service() {
  HWND child = child_.load();
  if (!child) return;
  HDC screen = GetDC(child);
  ScreenTarget target(screen, tileBuffer);
  serviceInto(target);
  ReleaseDC(child, screen);
}

bool ZR_Win_Win32::serviceEvery(uint32_t periodMs) {
  timerPeriod_ = periodMs;
  if (HWND child = child_.load()) {
    if (periodMs)
      SetTimer(child, kServiceTimer, periodMs, nullptr);
    else
      KillTimer(child, kServiceTimer);
  }
  return true;
}

// An internal paint request invalidates nothing, so the paint message it brings composes only the
// dirty tiles. The system takes the request from any thread; a handle the window thread destroyed
// meanwhile is refused.
bool ZR_Win_Win32::wake() {
  HWND child = child_.load();
  return child && RedrawWindow(child, nullptr, nullptr, RDW_INTERNALPAINT);
}

intptr_t ZR_Win_Win32::onMessage(HWND window, unsigned message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case WM_PAINT: {
      // Validated first: an invalidation or a wake-up from another thread from here on brings
      // another paint message, instead of being validated away with this one.
      PAINTSTRUCT ps;
      BeginPaint(window, &ps);
      EndPaint(window, &ps);
      markDirty({ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom});
      service();
      return 0;
    }
    case WM_TIMER:
      if (wParam != kServiceTimer) return DefWindowProcA(window, message, wParam, lParam);
      service();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_CLOSE:
      PostQuitMessage(0);
      return 0;
    case WM_MOUSEMOVE:
      // Asked once in the life of the window; a leave is not tracked again afterwards.
      if (!leaveTrackingRequested_) {
        leaveTrackingRequested_ = true;
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window, HOVER_DEFAULT};
        TrackMouseEvent(&track);
      }
      onMouseMove(mouseX(lParam), mouseY(lParam), fine(wParam));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:  // comes instead of the second press of a double-click
      SetCapture(window);
      onButtonDown(mouseX(lParam), mouseY(lParam), fine(wParam), message == WM_LBUTTONDBLCLK);
      return 0;
    case WM_MOUSEWHEEL: {
      // In screen coordinates, and in parts of a notch on fine wheels: whole notches are taken as
      // they add up. What no control takes goes on to the host's window.
      wheelTurn_ += GET_WHEEL_DELTA_WPARAM(wParam);
      const int32_t notches = wheelTurn_ / WHEEL_DELTA;
      wheelTurn_ -= notches * WHEEL_DELTA;
      POINT at{mouseX(lParam), mouseY(lParam)};
      ScreenToClient(window, &at);
      if (notches == 0 || onWheel(at.x, at.y, notches, fine(wParam))) return 0;
      return DefWindowProcA(window, message, wParam, lParam);
    }
    // The system's DPI changed where the window shows: told to a top-level window with the new DPI
    // (a host passes that on, and so do tests), to a child of a per-monitor aware host's window
    // after its parent took the change. Only noted here: the owner replaces this window at its
    // next turn, outside this window procedure (ZR_Editor::followSystemScale).
    case WM_DPICHANGED:
      askedPercent_ = ZR_dpi_percent_win32(LOWORD(wParam));
      return 0;
    case WM_DPICHANGED_AFTERPARENT:
      askedPercent_ = ZR_dpi_percent_win32(ZR_dpi_win32(window));
      return 0;
    case WM_LBUTTONUP:
    case WM_MOUSELEAVE:
      ReleaseCapture();
      onButtonUp();
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}
