/*
 * Holds a text widget's settings and marks its picture stale whenever one of them really changes,
 * so the platform renders again only then. Each option handler compares with the stored value
 * first and returns the current one. Face, size, weight and scale factor also remake the font
 * through makeFont, which the base leaves empty.
 */
#include "wid/ZR_Wid_Text_Base.h"

#include <cstring>

#include "cmd/ZR_value_read.h"
#include "gfx/ZR_Scale.h"

// A new widget shows a placeholder until a text is set.
ZR_Wid_Text_Base::ZR_Wid_Text_Base() { setText("test string"); }

void ZR_Wid_Text_Base::scaleTo(int percent) {
  if (percent == fontPercent_) return;
  fontPercent_ = percent;
  makeFont();
  stale_ = true;
}

// The placed size, so the text's picture covers the widget without a seam at any factor.
int32_t ZR_Wid_Text_Base::scaledWidth() const {
  return ZR_Scale::scaled(left + width, fontPercent_) - ZR_Scale::scaled(left, fontPercent_);
}
int32_t ZR_Wid_Text_Base::scaledHeight() const {
  return ZR_Scale::scaled(top + height, fontPercent_) - ZR_Scale::scaled(top, fontPercent_);
}

// Compared by content: the same buffer may come back with other characters in it.
void ZR_Wid_Text_Base::setText(const char* given) {
  // Only the first 255 characters are compared, as many as are kept, so a long text set twice is
  // not marked stale again.
  if (std::strncmp(text_, given, kTextCapacity - 1) == 0) return;
  std::strncpy(text_, given, kTextCapacity - 1);
  // strncpy writes no terminator when the given text fills all 255 bytes, so the last byte is
  // zeroed here.
  text_[kTextCapacity - 1] = 0;
  stale_ = true;
}

// The text is only recorded: its owner renders and updates after changing it.
ZR_value ZR_Wid_Text_Base::m_text(ZR_Object* object, ZR_value value) {
  ZR_Wid_Text_Base* widget = static_cast<ZR_Wid_Text_Base*>(object);
  if (value.kind == ZR_KIND_TEXT && value.value.s) widget->setText(value.value.s);
  return ZR_value::text(widget->text_);
}

ZR_value ZR_Wid_Text_Base::m_color(ZR_Object* object, ZR_value value) {
  ZR_Wid_Text_Base* widget = static_cast<ZR_Wid_Text_Base*>(object);
  const uint32_t before = widget->color;
  // Stale only when a colour was read and it differs from the one before.
  if (ZR_color_of(value, &widget->color) && widget->color != before) widget->stale_ = true;
  return ZR_value::integer(static_cast<int32_t>(widget->color));
}

ZR_value ZR_Wid_Text_Base::m_font(ZR_Object* object, ZR_value value) {
  ZR_Wid_Text_Base* widget = static_cast<ZR_Wid_Text_Base*>(object);
  // The same face given again leaves the font alone; the first face given is always taken, since
  // hasFace_ starts false.
  if (value.kind == ZR_KIND_TEXT && value.value.s && !(widget->hasFace_ && widget->face_ == value.value.s)) {
    widget->face_ = value.value.s;
    widget->hasFace_ = true;
    widget->makeFont();
    widget->stale_ = true;
  }
  return ZR_value::text(widget->face());
}

ZR_value ZR_Wid_Text_Base::m_size(ZR_Object* object, ZR_value value) {
  ZR_Wid_Text_Base* widget = static_cast<ZR_Wid_Text_Base*>(object);
  int32_t given = 0;
  // Only a number that differs from the current size remakes the font.
  if (ZR_number_truncated(value, &given) && given != widget->size) {
    widget->size = given;
    widget->makeFont();
    widget->stale_ = true;
  }
  return ZR_value::integer(widget->size);
}

ZR_value ZR_Wid_Text_Base::m_horz(ZR_Object* object, ZR_value value) {
  ZR_Wid_Text_Base* widget = static_cast<ZR_Wid_Text_Base*>(object);
  int32_t given = 0;
  if (ZR_number_truncated(value, &given) && given != widget->horz) {
    widget->horz = given;
    widget->stale_ = true;
  }
  return ZR_value::integer(widget->horz);
}

ZR_value ZR_Wid_Text_Base::m_bold(ZR_Object* object, ZR_value value) {
  ZR_Wid_Text_Base* widget = static_cast<ZR_Wid_Text_Base*>(object);
  int32_t given = 0;
  // Any non-zero number means bold; comparing truth values keeps 1 followed by 2 from remaking the
  // font.
  if (ZR_number_truncated(value, &given) && (given != 0) != widget->bold) {
    widget->bold = given != 0;
    widget->makeFont();
    widget->stale_ = true;
  }
  return ZR_value::integer(widget->bold ? 1 : 0);
}
