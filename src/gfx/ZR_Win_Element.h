#pragma once
#include <cstdint>
#include <memory>

#include "cmd/ZR_Chain.h"
#include "cmd/ZR_word.h"
#include "gfx/ZR_Pic_Base.h"
#include "gfx/ZR_Pix_A32.h"
#include "gfx/ZR_Rect.h"

class ZR_Win;

/// What a window composes and routes the mouse to: the window-facing half of a widget. A widget
/// class derives from it (next to ZR_Object) and overrides the drawing and mouse operations; the
/// window keeps it in its widget chain and in one tile chain per 64 x 64 tile it overlaps.
/// Everything here belongs to the window thread, except that painting calls draw under the paint lock.
class ZR_Win_Element {
 public:
  ZR_Win_Element() = default;
  /// Leaves its window, so no tile or hover state outlives the element.
  virtual ~ZR_Win_Element();
  ZR_Win_Element(const ZR_Win_Element&) = delete;
  ZR_Win_Element& operator=(const ZR_Win_Element&) = delete;

  /// The rectangle in logical units (the window's pixels at 100 percent): left, top, left + width,
  /// top + height; the far edges stop at the ends of the range for an element placed or sized near
  /// them. The window shows it scaled (ZR_Win::placed).
  ZR_Rect rect() const {
    return {left, top, ZR_word_saturated(int64_t{left} + width), ZR_word_saturated(int64_t{top} + height)};
  }

  /// Draws through the visibility check: a hidden element draws nothing.
  void drawVisible(ZR_Pic_Base<ZR_Pix_A32>& dest, int32_t x, int32_t y, const ZR_Rect& part) {
    if (visible) draw(dest, x, y, part);
  }

  /// Blends part (own pixels as the window places the element, inside it) onto dest with its
  /// top-left corner at (x, y).
  virtual void draw(ZR_Pic_Base<ZR_Pix_A32>& dest, int32_t x, int32_t y, const ZR_Rect& part) {
    (void)dest, (void)x, (void)y, (void)part;
  }
  /// The left button went down on this (hovered, enabled) element; own logical units. fine: Shift or
  /// Ctrl is held, asking for ten times finer movement.
  virtual void press(int32_t x, int32_t y, bool fine) { (void)x, (void)y, (void)fine; }
  /// The mouse moved while this element holds the capture; own logical units, not clamped; fine as
  /// for press, and it may change in the middle of a drag.
  virtual void drag(int32_t x, int32_t y, bool fine) { (void)x, (void)y, (void)fine; }
  /// Whether the element takes the mouse wheel (turn) and a double-click (reset): a control with a
  /// value between two ends and a default.
  virtual bool adjustable() const { return false; }
  /// The wheel turned by notches (positive: away from the user) over the element; fine as for press.
  virtual void turn(int32_t notches, bool fine) { (void)notches, (void)fine; }
  /// A double-click: back to the element's default.
  virtual void reset() {}
  /// Whether the element takes the mouse at this pixel of its own, as placed (what it draws there).
  virtual bool hit(int32_t x, int32_t y) {
    (void)x, (void)y;
    return true;
  }
  /// The left button went up, or the mouse left the window, while this element held the capture.
  virtual void release() {}
  /// The window it is attached to shows it at percent (ZR_Scale): the element takes its pictures at
  /// that factor. Called on every attachment. [window thread] May allocate.
  virtual void scaleTo(int percent) { (void)percent; }
  /// Whether the mouse highlights it and its presses reach it: knobs and buttons only.
  virtual bool hoverable() const { return false; }

  ZR_Win* window = nullptr;        // the window it is attached to, or none
  ZR_Chain_Item windowLink{this};  // membership in the window's widget chain
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t visible = 1;                         // a hidden element is neither drawn nor hit
  int32_t enabled = 1;                         // a disabled element is drawn faint and takes no press
  std::unique_ptr<ZR_Chain_Item[]> tileLinks;  // one per tile overlapped at attachment
  int32_t tileLinkCount = 0;
};
