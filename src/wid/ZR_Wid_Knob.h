#pragma once
#include "wid/ZR_Wid_Control.h"

/// A knob turned by dragging or by the wheel: it shows the frame of its strip that matches its value
/// between mn (frame 0) and mx (the last frame). It keeps no value of its own; the value follows from
/// the frame. One pixel right or up is one frame more, ten pixels when the drag is fine; a notch of
/// the wheel is kWheelFrames, one frame when fine. A double-click sets its default, def.
class ZR_Wid_Knob final : public ZR_Wid_Control {
 public:
  static constexpr int32_t kFinePixels = 10;  // pixels of a fine drag per frame
  static constexpr int32_t kWheelFrames = 10;

  void draw(ZR_Pic_Base<ZR_Pix_A32>& dest, int32_t x, int32_t y, const ZR_Rect& part) override;
  /// Repaints and calls com, but only when attached, named a resource and showing a frame of its strip.
  void update() override;
  void press(int32_t x, int32_t y, bool fine) override;
  void drag(int32_t x, int32_t y, bool fine) override;
  bool hit(int32_t x, int32_t y) override { return strip.opaque(frame, x, y); }
  bool adjustable() const override { return true; }
  /// Turns by whole frames, kept to the strip.
  void turn(int32_t notches, bool fine) override;
  /// Proposes def itself, not the value of its frame, so the default is exact.
  void reset() override;

  /// mn + frame / (F - 1) x (mx - mn), in extended precision rounded to a float.
  float value() const;
  /// Moves to the frame of v (not limited to the strip) and updates; nothing before "res".
  /// [window thread]
  void setValue(float v);

  static ZR_Object* create() { return new ZR_Wid_Knob; }
  static ZR_value m_val(ZR_Object* object, ZR_value value);
  static ZR_value m_mn(ZR_Object* object, ZR_value value);
  static ZR_value m_mx(ZR_Object* object, ZR_value value);
  static ZR_value m_def(ZR_Object* object, ZR_value value);

  /// "ZR_Wid_Knob": constructor, "res" "com" "val" "dat" "mn" "mx" "def" "var"; continues in ZR_Wid.
  static const ZR_Option table[];

  int32_t dragStartX = 0;
  int32_t dragStartY = 0;
  int32_t dragStartFrame = 0;
  bool dragFine = false;  // the drag since its start point is fine
  int32_t dragLastX = 0;  // where the last press or move of the drag was
  int32_t dragLastY = 0;
  float mn = 0.0f;
  float mx = 100.0f;
  float def = 0.0f;
  int32_t frame = 0;

 private:
  /// The frame of v, truncated towards 0 (what lies within a twenty-thousandth of a frame short of
  /// one counts as that one), not limited to the strip.
  int32_t frameOf(float v) const;
  /// Makes the drag start at (x, y) from the frame shown.
  void anchor(int32_t x, int32_t y, bool fine);
  /// Shows the frame the user moved to and reports proposal (to the variable, or by com).
  void settle(const ZR_value& proposal);
  int32_t frameCount() const { return strip.vid.frameCount; }
  /// F - 1, taken as 1 where a strip of one frame or none would divide by 0.
  int32_t lastFrameDivisor() const { return frameCount() > 1 ? frameCount() - 1 : 1; }
  ZR_value report() const;
};
