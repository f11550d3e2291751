#include "wid/ZR_Wid_Knob.h"

#include <algorithm>

#include "cmd/ZR_value_read.h"

// A value outside mn .. mx leaves the frame outside the strip; it shows the nearest end.
void ZR_Wid_Knob::draw(ZR_Pic_Base<ZR_Pix_A32>& dest, int32_t x, int32_t y, const ZR_Rect& part) {
  if (frameCount() == 0) return;
  strip.vid.draw(std::clamp(frame, 0, frameCount() - 1), dest, x, y, part);
}

void ZR_Wid_Knob::update() {
  if (!window || !strip.named() || frame < 0 || frame >= frameCount()) return;
  ZR_Wid::update();
  callBack();
}

float ZR_Wid_Knob::value() const {
  const long double span = static_cast<long double>(mx) - mn;
  return static_cast<float>(mn + static_cast<long double>(frame) / lastFrameDivisor() * span);
}

// A frame's own value rounds to a float that may lie just short of the frame, and so may the value a
// host's cutoff gives: truncated plainly, the knob the user turned would fall back by one frame.
int32_t ZR_Wid_Knob::frameOf(float v) const {
  constexpr long double kSlack = 5e-5L;  // of a frame: above the rounding, below 57.8's distance from 1
  if (mx == mn) return 0;
  const long double exact =
      (frameCount() - 1) * (v - static_cast<long double>(mn)) / (static_cast<long double>(mx) - mn);
  return ZR_word_truncated(exact + (exact < 0 ? -kSlack : kSlack));
}

void ZR_Wid_Knob::setValue(float v) {
  if (!strip.named()) return;
  frame = frameOf(v);
  update();
}

void ZR_Wid_Knob::anchor(int32_t x, int32_t y, bool fine) {
  dragStartX = x;
  dragStartY = y;
  dragStartFrame = frame;
  dragFine = fine;
}

void ZR_Wid_Knob::press(int32_t x, int32_t y, bool fine) {
  anchor(x, y, fine);
  dragLastX = x;
  dragLastY = y;
}

// Past either end the drag re-anchors there, so turning back moves the knob at once instead of
// first travelling back through the overshoot. A change between fine and plain re-anchors where
// the last move left the mouse, at the frame it reached, so the knob does not jump and the move
// that brings the change goes at the new rate.
void ZR_Wid_Knob::drag(int32_t x, int32_t y, bool fine) {
  if (fine != dragFine) anchor(dragLastX, dragLastY, fine);
  dragLastX = x;
  dragLastY = y;
  const int64_t pixels = (static_cast<int64_t>(x) - dragStartX) - (static_cast<int64_t>(y) - dragStartY);
  const int64_t moved = dragStartFrame + (fine ? pixels / kFinePixels : pixels);
  if (moved < 0 || moved >= frameCount()) {
    frame = moved < 0 ? 0 : std::max(frameCount() - 1, 0);
    anchor(x, y, fine);
  } else {
    frame = static_cast<int32_t>(moved);
  }
  settle(report());
}

// Every notch of the wheel counts from the frame shown, so the value snaps to a frame.
void ZR_Wid_Knob::turn(int32_t notches, bool fine) {
  const int64_t moved = frame + static_cast<int64_t>(notches) * (fine ? 1 : kWheelFrames);
  frame = static_cast<int32_t>(std::clamp<int64_t>(moved, 0, std::max(frameCount() - 1, 0)));
  settle(report());
}

void ZR_Wid_Knob::reset() {
  frame = frameOf(def);
  settle(ZR_value::real(def));
}

void ZR_Wid_Knob::settle(const ZR_value& proposal) {
  if (var) {
    propose(proposal);
  } else {
    update();
  }
}

ZR_value ZR_Wid_Knob::report() const { return ZR_value::real(value()); }

ZR_value ZR_Wid_Knob::m_val(ZR_Object* object, ZR_value value) {
  ZR_Wid_Knob* knob = static_cast<ZR_Wid_Knob*>(object);
  float given = 0.0f;
  if (ZR_number_real(value, &given)) knob->setValue(given);
  return knob->report();
}

// A new end of the range keeps the value, so the frame moves to where that value now lies.
ZR_value ZR_Wid_Knob::m_mn(ZR_Object* object, ZR_value value) {
  ZR_Wid_Knob* knob = static_cast<ZR_Wid_Knob*>(object);
  float given = 0.0f;
  if (ZR_number_real(value, &given)) {
    const float kept = knob->value();
    knob->mn = given;
    knob->setValue(kept);
  }
  return ZR_value::real(knob->mn);
}

ZR_value ZR_Wid_Knob::m_mx(ZR_Object* object, ZR_value value) {
  ZR_Wid_Knob* knob = static_cast<ZR_Wid_Knob*>(object);
  float given = 0.0f;
  if (ZR_number_real(value, &given)) {
    const float kept = knob->value();
    knob->mx = given;
    knob->setValue(kept);
  }
  return ZR_value::real(knob->mx);
}

ZR_value ZR_Wid_Knob::m_def(ZR_Object* object, ZR_value value) {
  ZR_Wid_Knob* knob = static_cast<ZR_Wid_Knob*>(object);
  ZR_number_real(value, &knob->def);
  return ZR_value::real(knob->def);
}

const ZR_Option ZR_Wid_Knob::table[] = {
    ZR_OPTION_CONSTRUCTOR(create), ZR_OPTION("res", m_res), ZR_OPTION("com", m_com),
    ZR_OPTION("val", m_val),       ZR_OPTION("dat", m_dat), ZR_OPTION("mn", m_mn),
    ZR_OPTION("mx", m_mx),         ZR_OPTION("def", m_def), ZR_OPTION("var", m_var),
    ZR_OPTION_NEXT(ZR_Wid::table),
};
