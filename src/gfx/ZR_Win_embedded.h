#pragma once
#include <cstdint>
#include <memory>

#include "gfx/ZR_Win.h"

/// The window systems an editor's window can live in, named as hosts hand over their windows.
enum class ZR_Window_System { kNone, kWin32, kX11 };

/// The platform's window for an editor shown inside a plug-in host's window, w x h logical units at
/// percent (ZR_Win's scale factor): a child window on Windows, an X11 child window on Linux; null in
/// the headless build, which has no screen. Each product links the definition of its platform.
/// [window thread] Allocates.
std::unique_ptr<ZR_Win> ZR_Win_embedded(int32_t w, int32_t h, int percent);
/// The scale factor in percent (one of ZR_Scale::kPercents) the system asks for windows inside the
/// host's window parent (as `ZR_Win::embed` takes it; 0 for the main screen's): on Windows the DPI
/// of parent's monitor (the system's where the process is not per-monitor aware), on X11 the
/// resource Xft.dpi, 96 dots per inch being 100; 100 in the headless build. [window thread] Asks
/// the window system.
int ZR_Win_embedded_percent(uintptr_t parent);
/// The window system of those windows: what a host's parent window must be (kNone: headless).
ZR_Window_System ZR_Win_embedded_system();
