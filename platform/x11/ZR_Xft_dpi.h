#pragma once
#include <cstddef>
#include <cstdint>

struct xcb_connection_t;

/// The X resource Xft.dpi, through which desktops (and `xrdb`) tell their programs how large to
/// draw: the dots per inch of text, 96 being unscaled.

/// The DPI that resources (the text of a root window's RESOURCE_MANAGER property: lines
/// "name:value", as xrdb writes them) give Xft.dpi, 0 where they give it no positive finite
/// number. Reads the size bytes given and no more (they need not end in a zero byte, and may be
/// anything); where several lines name it, the last counts, as in the resource database.
double ZR_Xft_dpi(const char* resources, size_t size);

/// The scale factor (one of ZR_Scale::kPercents) that Xft.dpi on the root window asks for: 100
/// without the property or the resource. [the connection's thread] Waits for the server.
int ZR_Xft_percent(xcb_connection_t* connection, uint32_t root);
