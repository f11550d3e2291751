/*
 * Implements the headless window: tiles the base window composes are copied into an in-memory
 * surface, embedding only records a nonzero parent and marks everything dirty, and the mouse calls
 * track capture around the base's handlers.
 */
#include "ZR_Win_Native.h"

#include <algorithm>

void ZR_Win_Native::SurfaceTarget::copy(const ZR_Rect& area, int32_t sourceX, int32_t sourceY) {
  for (int32_t y = 0; y < area.height(); ++y) {
    // sourceX and sourceY locate the area in the tile buffer, while the area's own left and top
    // place it in the surface.
    const ZR_Pix_A32* from = window_.tileBuffer.row(sourceY + y) + sourceX;
    std::copy_n(from, area.width(), window_.surface_.row(area.top + y) + area.left);
  }
}

ZR_Win_Native::ZR_Win_Native(int32_t w, int32_t h, int percent) : ZR_Win(w, h, percent) {
  clearEachTile_ = true;
  surface_.create(width, height);
  std::fill_n(surface_.pixels, static_cast<size_t>(width) * height, ZR_Pix_A32{});
}

bool ZR_Win_Native::embed(uintptr_t parent, Fit) {
  if (parent == 0) return false;
  // A previous parent's capture and hover are dropped before the new parent is recorded.
  unembed();
  parent_ = parent;
  markDirty({0, 0, width, height});
  return true;
}

void ZR_Win_Native::unembed() {
  if (parent_ == 0) return;
  parent_ = 0;
  mouseUp();
  hovered = nullptr;
}

void ZR_Win_Native::mouseDown(int32_t x, int32_t y) {
  mouseCaptured_ = true;
  onButtonDown(x, y);
}

void ZR_Win_Native::mouseUp() {
  mouseCaptured_ = false;
  onButtonUp();
}

void ZR_Win_Native::mouseLeave() {
  mouseCaptured_ = false;
  onMouseLeave();
}
