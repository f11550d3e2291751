/*
 * Implements HostWindow on Win32 with one window class registered once and a visible overlapped
 * host window. Mouse messages go through SendMessage straight to its first child, so the editor's
 * window procedure handles each one on this thread before the call returns. captureWindow copies a
 * client area through a top-down 32-bit DIB, and windowsOfClass counts this process's windows of a
 * class among all top-level windows and their descendants.
 */
#include <windows.h>

#include <cstdlib>

#include "HostWindow.h"

namespace {

const char kClassName[] = "QormTestHostWindow";

void registerClass() {
  // A function-local static runs the registration once, on first use; DefWindowProcA gives the
  // host window no behaviour of its own.
  static const bool registered = [] {
    WNDCLASSA hostClass{};
    hostClass.lpfnWndProc = DefWindowProcA;
    hostClass.hInstance = GetModuleHandleA(nullptr);
    hostClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    hostClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    hostClass.lpszClassName = kClassName;
    return RegisterClassA(&hostClass) != 0;
  }();
  (void)registered;
}

// The casts keep the low 16 bits, so a negative coordinate survives: -1 becomes 0xFFFF, which
// GET_X_LPARAM reads back as -1.
LPARAM at(int32_t x, int32_t y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

}  // namespace

HostWindow::HostWindow(int32_t left, int32_t top) {
  registerClass();
  window_ = CreateWindowExA(0, kClassName, "QORM test host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, left, top, 120,
                            80, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  // The real cursor goes to the screen's bottom-right pixel, and 50 ms of pumping handles the
  // messages from creating and showing the window.
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
  pump(50);
}

HostWindow::~HostWindow() {
  DestroyWindow(window_);
  pump();
}

HWND HostWindow::editor() const { return GetWindow(window_, GW_CHILD); }

std::string HostWindow::className(HWND window) {
  char name[256] = "";
  if (window) GetClassNameA(window, name, sizeof name);
  return name;
}

void HostWindow::clientSize(int32_t& width, int32_t& height) const {
  RECT client{};
  GetClientRect(window_, &client);
  width = client.right - client.left;
  height = client.bottom - client.top;
}

void HostWindow::fitClient(int32_t width, int32_t height) const {
  RECT frame = {0, 0, width, height};
  // Grows the client rectangle to the outer one for the window's style, with no menu, so that the
  // client area ends up width x height; position and z-order stay.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(window_, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(window_, GWL_EXSTYLE)));
  SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER);
}

void HostWindow::pump(int milliseconds) const {
  // The signed difference of unsigned ticks survives GetTickCount wrapping; with 0 ms the queue is
  // drained once and the loop ends.
  const DWORD until = GetTickCount() + static_cast<DWORD>(milliseconds);
  do {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    if (milliseconds > 0) Sleep(5);
  } while (static_cast<int32_t>(until - GetTickCount()) > 0);
}

void HostWindow::mouseMove(int32_t x, int32_t y, bool buttonDown) const {
  // keys_ supplies MK_SHIFT while Shift is held; MK_LBUTTON is added only for a move during a
  // drag.
  SendMessageA(editor(), WM_MOUSEMOVE, keys_ | (buttonDown ? MK_LBUTTON : 0), at(x, y));
}

void HostWindow::mouseDown(int32_t x, int32_t y) const {
  SendMessageA(editor(), WM_LBUTTONDOWN, keys_ | MK_LBUTTON, at(x, y));
}

void HostWindow::mouseUp(int32_t x, int32_t y) const {
  SendMessageA(editor(), WM_LBUTTONUP, keys_, at(x, y));
}

void HostWindow::holdShift(bool held) { keys_ = held ? MK_SHIFT : 0; }

void HostWindow::doubleClick(int32_t x, int32_t y) const {
  // The system turns a second press into WM_LBUTTONDBLCLK only for classes with CS_DBLCLKS, so the
  // message sent follows the editor's class.
  const bool asked = GetClassLongA(editor(), GCL_STYLE) & CS_DBLCLKS;
  mouseDown(x, y);
  mouseUp(x, y);
  SendMessageA(editor(), asked ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, keys_ | MK_LBUTTON, at(x, y));
  mouseUp(x, y);
}

// The wheel's message carries screen coordinates.
void HostWindow::wheel(int32_t x, int32_t y, int32_t notches) const {
  POINT screen{x, y};
  ClientToScreen(editor(), &screen);
  // Each notch is one message of plus or minus WHEEL_DELTA, with the key state in the low word;
  // zero notches send nothing.
  const int32_t delta = notches > 0 ? WHEEL_DELTA : -WHEEL_DELTA;
  for (int32_t i = 0; i < std::abs(notches); ++i)
    SendMessageA(editor(), WM_MOUSEWHEEL, MAKEWPARAM(keys_, delta), at(screen.x, screen.y));
}

Capture HostWindow::capture() const { return captureWindow(editor()); }

Capture captureWindow(HWND source) {
  Capture result;
  RECT client{};
  if (!source || !GetClientRect(source, &client)) return result;
  // A client rectangle always starts at (0, 0), so right and bottom are the size.
  result.width = client.right;
  result.height = client.bottom;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = result.width;
  info.bmiHeader.biHeight = -result.height;  // rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(source);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, result.width, result.height, screen, 0, 0, SRCCOPY);
  // GdiFlush makes sure the BitBlt has reached the DIB before its bits are read; 32-bit rows have
  // no padding, so the loop walks the bits as one run of BGRA.
  GdiFlush();
  const auto* bgra = static_cast<const uint8_t*>(bits);
  result.rgba.resize(static_cast<size_t>(result.width) * result.height * 4);
  for (size_t i = 0; i < result.rgba.size(); i += 4) {
    result.rgba[i] = bgra[i + 2];
    result.rgba[i + 1] = bgra[i + 1];
    result.rgba[i + 2] = bgra[i];
    result.rgba[i + 3] = 255;
  }
  // The old object is selected back before the bitmap is deleted.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(source, screen);
  return result;
}

namespace {
struct ClassSearch {
  const std::string& name;
  int32_t found = 0;
};

// Other test programs share the desktop of their Wine prefix, and may show windows of the same
// classes at the same time: only this process's windows count.
BOOL CALLBACK matchClass(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<ClassSearch*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == GetCurrentProcessId() && HostWindow::className(window) == search->name) ++search->found;
  return TRUE;
}

BOOL CALLBACK searchTopLevel(HWND window, LPARAM data) {
  matchClass(window, data);
  // EnumChildWindows visits every descendant, not just direct children, so nested windows are
  // counted too.
  EnumChildWindows(window, matchClass, data);
  return TRUE;
}
}  // namespace

int32_t windowsOfClass(const std::string& className) {
  ClassSearch search{className};
  EnumWindows(searchTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool windowOfClassExists(const std::string& className) { return windowsOfClass(className) > 0; }
