/*
 * Reads a window's DPI and sizes frames for it, calling the per-monitor user32 functions through
 * GetProcAddress so the program still loads without them, and falling back to a device context's
 * pixels per inch or to AdjustWindowRectEx.
 */
#include "ZR_Dpi_win32.h"

#include "gfx/ZR_Scale.h"

namespace {

constexpr UINT kDefaultDpi = 96;  // what Windows calls 100 %

// user32's function name, or null where this system's user32 lacks it. GetProcAddress answers a
// generic function type; the function's own type is ours to restore.
template <class Function>
Function user32(const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

}  // namespace

UINT ZR_dpi_win32(HWND window) {
  using GetDpiForWindow = UINT(WINAPI*)(HWND);
  // Looked up once per process; when missing it stays null and every call takes the device-context
  // path.
  static const auto forWindow = user32<GetDpiForWindow>("GetDpiForWindow");
  if (window && forWindow) {
    // A result of 0 also falls through to the device context.
    if (const UINT dpi = forWindow(window)) return dpi;
  }
  HDC screen = GetDC(window);
  // With a null window GetDC gives the whole screen's context.
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  if (screen) ReleaseDC(window, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : kDefaultDpi;
}

// For example 120 dpi gives 120 / 96 = 1.25 as the factor picked from.
int ZR_dpi_percent_win32(UINT dpi) { return ZR_Scale::pick(static_cast<double>(dpi) / kDefaultDpi); }

void ZR_dpi_frame_win32(RECT& client, DWORD style, bool menu, DWORD exStyle, UINT dpi) {
  using AdjustWindowRectExForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto forDpi = user32<AdjustWindowRectExForDpi>("AdjustWindowRectExForDpi");
  // A missing function or a failed call both fall back to the system-DPI frame.
  if (!forDpi || !forDpi(&client, style, menu, exStyle, dpi))
    AdjustWindowRectEx(&client, style, menu, exStyle);
}

void ZR_dpi_aware_win32() {
  using SetProcessDpiAwarenessContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
  const auto set = user32<SetProcessDpiAwarenessContext>("SetProcessDpiAwarenessContext");
  // Version 2 is tried first; only when it is refused is version 1 asked for.
  if (set && !set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
}
