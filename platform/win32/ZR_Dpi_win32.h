#pragma once
#include <windows.h>

/// Windows' dots per inch, as the editor's scale factors. The per-monitor functions came with
/// Windows 10 (and are missing from some Wine builds): each is looked up when first needed, and
/// without it the whole screen's DPI serves.

/// The DPI that window is drawn at: its monitor's in a per-monitor aware process, else the system's; a
/// null window: the main screen's.
UINT ZR_dpi_win32(HWND window);
/// A DPI as one of ZR_Scale::kPercents: 96 is 100, 120 is 125, 144 is 150, 192 is 200.
int ZR_dpi_percent_win32(UINT dpi);
/// Grows client (a client area) into the window rectangle of a top-level window of these styles,
/// with a menu bar or not, whose frame and menu are drawn at dpi.
void ZR_dpi_frame_win32(RECT& client, DWORD style, bool menu, DWORD exStyle, UINT dpi);
/// Makes the process per-monitor DPI aware where the system can (version 2, which also scales the
/// frame and the menus, else version 1), so that Windows tells its windows of a move to a monitor
/// of another DPI instead of stretching their pixels. For programs, before their first window:
/// a plug-in never changes its host's awareness.
void ZR_dpi_aware_win32();
