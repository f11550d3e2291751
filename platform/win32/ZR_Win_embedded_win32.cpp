/*
 * Win32 side of the embedded window: creates ZR_Win_Win32 editors and gives the scale percent from
 * the parent window's DPI.
 */
#include "ZR_Dpi_win32.h"
#include "ZR_Win_Win32.h"
#include "gfx/ZR_Win_embedded.h"

std::unique_ptr<ZR_Win> ZR_Win_embedded(int32_t w, int32_t h, int percent) {
  return std::make_unique<ZR_Win_Win32>(w, h, percent);
}

int ZR_Win_embedded_percent(uintptr_t parent) {
  return ZR_dpi_percent_win32(ZR_dpi_win32(reinterpret_cast<HWND>(parent)));
}

ZR_Window_System ZR_Win_embedded_system() { return ZR_Window_System::kWin32; }
