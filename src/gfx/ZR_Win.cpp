#include "gfx/ZR_Win.h"

#include <algorithm>
#include <bit>
#include <iterator>

namespace {
int32_t tileSpan(int32_t size) { return (size - 1) / ZR_Win::kTileSize + 1; }

ZR_Rect around(const ZR_Rect& a, const ZR_Rect& b) {
  if (a.empty()) return b;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

void detach(ZR_Win_Element* element) {
  ZR_Win* window = element->window;
  element->window = nullptr;
  window->widgets.remove(&element->windowLink);
  for (int32_t i = 0; i < element->tileLinkCount; ++i) {
    ZR_Chain_Item& link = element->tileLinks[i];
    link.chain->remove(&link);
  }
  element->tileLinks.reset();
  element->tileLinkCount = 0;
  // A window must not keep pointing at an element that may be deleted next.
  if (window->hovered == element) window->hovered = nullptr;
  if (window->captured == element) window->captured = nullptr;
}
}  // namespace

ZR_Win::ZR_Win(int32_t w, int32_t h, int percent)
    : percent(ZR_Scale::inRange(percent)),
      width(ZR_Scale::scaled(std::max(w, 0), this->percent)),
      height(ZR_Scale::scaled(std::max(h, 0), this->percent)),
      columns(tileSpan(width)),
      rows(tileSpan(height)),
      tiles(new ZR_Chain[static_cast<size_t>(columns) * rows]),
      dirtyWords_((columns * rows + kDirtyBits - 1) / kDirtyBits),
      dirty_(new std::atomic<uint64_t>[dirtyWords_]) {
  tileBuffer.create(kTileSize, kTileSize);
  scratchBuffer.create(kTileSize, kTileSize);
  for (int32_t i = 0; i < dirtyWords_; ++i) dirty_[i].store(0, std::memory_order_relaxed);
}

ZR_Win::~ZR_Win() {
  while (widgets.count > 0) detach(static_cast<ZR_Win_Element*>(widgets.first()->data));
}

void ZR_Win::invalidate(const ZR_Rect& rect) {
  markDirty(rect);
  wakeUp();
}

void ZR_Win::markDirty(const ZR_Rect& rect) {
  const ZR_Rect area = rect.intersect({0, 0, width, height});
  if (area.empty()) return;
  for (int32_t r = area.top / kTileSize; r <= (area.bottom - 1) / kTileSize; ++r) {
    for (int32_t c = area.left / kTileSize; c <= (area.right - 1) / kTileSize; ++c) {
      const int32_t tile = r * columns + c;
      dirty_[tile / kDirtyBits].fetch_or(uint64_t{1} << (tile % kDirtyBits), std::memory_order_release);
    }
  }
}

void ZR_Win::requestRefresh(bool wake) {
  refreshRequested_.store(true, std::memory_order_release);
  if (wake) wakeUp();
}

// The pending flag is set before the wake-up goes and cleared by the window thread before it looks
// at the work (serviceInto), both as read-modify-writes: a change that finds it set was made before
// that clearing, so the service that follows sees the change. A wake-up that cannot go (no screen
// window yet) clears it again, so the next change tries anew.
void ZR_Win::wakeUp() {
  if (!wakePending_.exchange(true, std::memory_order_acq_rel) && !wake())
    wakePending_.store(false, std::memory_order_release);
}

bool ZR_Win::hasPendingWork() const {
  if (refreshRequested_.load(std::memory_order_acquire)) return true;
  for (int32_t i = 0; i < dirtyWords_; ++i)
    if (dirty_[i].load(std::memory_order_acquire) != 0) return true;
  return false;
}

// The request is cleared before the refresh runs, so one made during it is not lost.
void ZR_Win::refreshIfRequested() {
  if (refreshRequested_.exchange(false, std::memory_order_acq_rel) && client_) client_->refresh();
}

// The refresh runs while the wake-up is still pending, so its own repaints wake nobody; they are
// composed below. Changes made after the pending flag is cleared wake the window again; a refresh
// asked for between the two found the wake-up pending, and the second look runs it.
ZR_Rect ZR_Win::serviceInto(Target& target) {
  refreshIfRequested();
  wakePending_.exchange(false, std::memory_order_acq_rel);
  refreshIfRequested();
  ZR_Rect composed;
  for (int32_t word = 0; word < dirtyWords_; ++word) {
    for (uint64_t bits = dirty_[word].exchange(0, std::memory_order_acquire); bits != 0; bits &= bits - 1) {
      const int32_t tile = word * kDirtyBits + std::countr_zero(bits);
      const int32_t left = tile % columns * kTileSize;
      const int32_t top = tile / columns * kTileSize;
      const ZR_Rect square =
          ZR_Rect{left, top, left + kTileSize, top + kTileSize}.intersect({0, 0, width, height});
      if (!paint(square, target)) {
        markDirty(square);  // the paint lock stayed taken: the next service tries again
        continue;
      }
      composed = around(composed, square);
    }
  }
  return composed;
}

void ZR_Win::attach(ZR_Win* window, ZR_Win_Element* element) {
  if (element->window) detach(element);
  if (!window) return;
  window->widgets.insert(&element->windowLink);
  // The tiles the rectangle overlaps now; a widget moved later must be attached again.
  const ZR_Rect span =
      window->placed(*element).intersect({0, 0, window->columns * kTileSize, window->rows * kTileSize});
  if (!span.empty()) {
    const int32_t c0 = span.left / kTileSize, c1 = (span.right - 1) / kTileSize;
    const int32_t r0 = span.top / kTileSize, r1 = (span.bottom - 1) / kTileSize;
    element->tileLinkCount = (c1 - c0 + 1) * (r1 - r0 + 1);
    element->tileLinks.reset(new ZR_Chain_Item[element->tileLinkCount]);
    ZR_Chain_Item* link = element->tileLinks.get();
    for (int32_t r = r0; r <= r1; ++r) {
      for (int32_t c = c0; c <= c1; ++c, ++link) {
        link->data = element;
        window->tiles[r * window->columns + c].insert(link);
      }
    }
  }
  element->window = window;
  element->scaleTo(window->percent);
}

bool ZR_Win::paint(const ZR_Rect& rect, Target& target) {
  if (!paintLock_.lock(kPaintTimeoutMs)) return false;
  const ZR_Rect area = rect.intersect({0, 0, width, height});
  if (!area.empty()) {
    for (int32_t r = (area.bottom - 1) / kTileSize; r >= area.top / kTileSize; --r) {
      for (int32_t c = area.left / kTileSize; c <= (area.right - 1) / kTileSize; ++c)
        composeTile(c, r, area, target);
    }
  }
  paintLock_.unlock();
  return true;
}

void ZR_Win::composeTile(int32_t column, int32_t row, const ZR_Rect& rect, Target& target) {
  const ZR_Rect square = ZR_Rect{0, 0, kTileSize, kTileSize}.offset(column * kTileSize, row * kTileSize);
  const ZR_Rect area = square.intersect(rect);
  if (clearEachTile_) {
    for (int32_t y = area.top; y < area.bottom; ++y) {
      std::fill_n(tileBuffer.row(y - square.top) + (area.left - square.left), area.width(), ZR_Pix_A32{});
    }
  }
  tile(column, row).forEach<ZR_Win_Element>([&](ZR_Win_Element* element) {
    const ZR_Rect at = placed(*element);
    const ZR_Rect overlap = at.intersect(area);
    if (overlap.empty()) return;
    const ZR_Rect part = overlap.offset(-at.left, -at.top);
    const int32_t dx = overlap.left - square.left;
    const int32_t dy = overlap.top - square.top;
    if (element->enabled && element != hovered) {
      element->drawVisible(tileBuffer, dx, dy, part);
    } else {
      drawTransformed(*element, part, dx, dy);
    }
  });
  target.copy(area, area.left - square.left, area.top - square.top);
}

// Highlighting scales alpha: translucent pixels get more opaque, and pixels that would pass 255
// keep their alpha and get brighter colours instead. Disabling scales alpha down only.
void ZR_Win::drawTransformed(ZR_Win_Element& element, const ZR_Rect& part, int32_t dx, int32_t dy) {
  const double factor = element.enabled ? kHoverFactor : kDisabledFactor;
  for (int32_t y = dy; y < dy + part.height(); ++y)
    std::fill_n(scratchBuffer.row(y) + dx, part.width(), ZR_Pix_A32{});
  element.drawVisible(scratchBuffer, dx, dy, part);
  const auto scale = [factor](uint8_t c) { return static_cast<uint8_t>(std::min(c * factor, 255.0)); };
  for (int32_t y = dy; y < dy + part.height(); ++y) {
    ZR_Pix_A32* source = scratchBuffer.row(y) + dx;
    ZR_Pix_A32* target = tileBuffer.row(y) + dx;
    for (int32_t x = 0; x < part.width(); ++x) {
      ZR_Pix_A32& p = source[x];
      const double alpha = p.a * factor;
      if (alpha > 255) {
        p.r = scale(p.r);
        p.g = scale(p.g);
        p.b = scale(p.b);
      } else {
        p.a = static_cast<uint8_t>(alpha);
      }
      ZR_blend(target[x], p);
    }
  }
}

ZR_Rect ZR_Win::placed(const ZR_Win_Element& element) const {
  const ZR_Rect r = element.rect();
  return {ZR_Scale::scaled(r.left, percent), ZR_Scale::scaled(r.top, percent),
          ZR_Scale::scaled(r.right, percent), ZR_Scale::scaled(r.bottom, percent)};
}

ZR_Win_Element* ZR_Win::hitTest(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
  const ZR_Chain& chain = tile(x / kTileSize, y / kTileSize);
  for (ZR_Chain_Item* link = chain.last(); link != &chain.head; link = link->prev) {
    ZR_Win_Element* element = static_cast<ZR_Win_Element*>(link->data);
    if (!element->visible) continue;
    const ZR_Rect at = placed(*element);
    if (at.contains(x, y) && element->hit(x - at.left, y - at.top)) return element;
  }
  return nullptr;
}

void ZR_Win::onMouseMove(int32_t x, int32_t y, bool fine) {
  if (captured) {
    ZR_Win_Element* dragged = captured;
    dragged->drag(ZR_Scale::unscaled(x, percent) - dragged->left,
                  ZR_Scale::unscaled(y, percent) - dragged->top, fine);
    tellClient(dragged, Gesture::kPerform);
    return;
  }
  if (width == 0 || height == 0) return;
  ZR_Win_Element* found = hitTest(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
  if (found == hovered) return;
  if (found && !found->hoverable()) found = nullptr;
  ZR_Win_Element* previous = hovered;
  hovered = found;
  // The old one is repainted plain, the new one highlighted.
  if (previous) invalidateElement(*previous);
  if (found) invalidateElement(*found);
}

// A double-click's reset takes no capture: the release that follows it ends nothing.
void ZR_Win::onButtonDown(int32_t x, int32_t y, bool fine, bool doubleClick) {
  if (!hovered || !hovered->enabled) return;
  ZR_Win_Element* pressed = hovered;
  if (doubleClick && pressed->adjustable()) {
    wholeGesture(pressed, [pressed] { pressed->reset(); });
    return;
  }
  captured = pressed;
  tellClient(pressed, Gesture::kBegin);
  pressed->press(ZR_Scale::unscaled(x, percent) - pressed->left,
                 ZR_Scale::unscaled(y, percent) - pressed->top, fine);
  tellClient(pressed, Gesture::kPerform);
  // A press that let the mouse go (a modal dialog took it) ends its gesture at once.
  if (captured != pressed) tellClient(pressed, Gesture::kEnd);
}

void ZR_Win::onButtonUp() {
  ZR_Win_Element* released = captured;
  captured = nullptr;
  if (!released) return;
  released->release();
  tellClient(released, Gesture::kEnd);
}

// The wheel goes to what is under the mouse, highlighted or not; during a drag it would open a
// second gesture inside the held one.
bool ZR_Win::onWheel(int32_t x, int32_t y, int32_t notches, bool fine) {
  if (captured || notches == 0) return false;
  ZR_Win_Element* found = hitTest(x, y);
  if (!found || !found->enabled || !found->adjustable()) return false;
  wholeGesture(found, [found, notches, fine] { found->turn(notches, fine); });
  return true;
}
