#include "gfx/ZR_Win_embedded.h"
#include "x11/ZR_Win_X11.h"

std::unique_ptr<ZR_Win> ZR_Win_embedded(int32_t w, int32_t h, int percent) {
  return std::make_unique<ZR_Win_X11>(w, h, percent);
}

ZR_Window_System ZR_Win_embedded_system() { return ZR_Window_System::kX11; }
