/*
 * Backs the embedded-editor hooks with X11: the window is a ZR_Win_X11, and its scale comes from
 * Xft.dpi on the first screen's root window.
 */
#include <xcb/xcb.h>

#include "gfx/ZR_Win_embedded.h"
#include "x11/ZR_Win_X11.h"
#include "x11/ZR_Xft_dpi.h"

std::unique_ptr<ZR_Win> ZR_Win_embedded(int32_t w, int32_t h, int percent) {
  return std::make_unique<ZR_Win_X11>(w, h, percent);
}

// Xft.dpi holds for the whole display, whichever window it is asked for.
int ZR_Win_embedded_percent(uintptr_t) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  int percent = 100;
  // A failed connection keeps 100, and is still disconnected.
  if (!xcb_connection_has_error(connection))
    percent = ZR_Xft_percent(connection, xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root);
  xcb_disconnect(connection);
  return percent;
}

ZR_Window_System ZR_Win_embedded_system() { return ZR_Window_System::kX11; }
