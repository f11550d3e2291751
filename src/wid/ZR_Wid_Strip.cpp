/*
 * Holds a strip's resource name and scale factor, remapping its frames when either changes; opaque
 * answers hit tests by alpha.
 */
#include "wid/ZR_Wid_Strip.h"

#include "gfx/ZR_Scale.h"

void ZR_Wid_Strip::setResource(const char* name) {
  name_ = name;
  named_ = true;
  map();
}

void ZR_Wid_Strip::scaleTo(int percent) {
  if (percent == percent_) return;
  percent_ = percent;
  // Before any name is given, only the factor is kept, for the first map.
  if (named_) map();
}

void ZR_Wid_Strip::map() { vid.mapResource(ZR_Scale::pictureAt(name_, percent_).c_str()); }

bool ZR_Wid_Strip::opaque(int32_t f, int32_t x, int32_t y) const {
  const bool inside = f >= 0 && f < vid.frameCount && x >= 0 && x < vid.width && y >= 0 && y < vid.height;
  return inside && vid.pixel(f, x, y).a >= 128;
}
