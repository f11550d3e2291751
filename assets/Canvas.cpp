/*
 * Owns a cairo ARGB32 image surface and a context on it, sized in pixels by ZR_Scale::scaled and
 * scaled so that cairo drawing on cr() uses logical units. fill and show write pixels straight
 * into the surface memory, and pixels reads them back. Each of these flushes cairo first so
 * pending drawing reaches memory before it is read or overwritten. fill and show also mark the
 * surface dirty afterwards so cairo sees the new bytes. cairo holds colour premultiplied by alpha,
 * so show premultiplies on the way in and pixels divides it out again; writePng saves whatever the
 * surface holds.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The scale is actual pixels over logical units, not percent / 100: a logical width of 41 scaled
// to 62 pixels gives scaleX_ = 62/41, about 1.512. These initializers read width_ and height_, so
// they rely on the members' declaration order in Canvas.h.
Canvas::Canvas(int logicalWidth, int logicalHeight, int percent)
    : width_(ZR_Scale::scaled(logicalWidth, percent)),
      height_(ZR_Scale::scaled(logicalHeight, percent)),
      scaleX_(static_cast<double>(width_) / logicalWidth),
      scaleY_(static_cast<double>(height_) / logicalHeight),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)),
      cr_(cairo_create(surface_)) {
  // Only drawing through cr_ uses this transform; fill, show and pixels address the pixel memory
  // directly.
  cairo_scale(cr_, scaleX_, scaleY_);
}

Canvas::~Canvas() {
  // The context refers to the surface, so it is destroyed first.
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

namespace {
// Clamps to 0..1, then rounds to the nearest byte: 0.5 gives 127.5, which rounds to 128.
uint8_t toByte(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }
}  // namespace

void Canvas::fill(int n, const std::function<Shade(double x, double y)>& shade) {
  // Any earlier cairo drawing is flushed and then overwritten, because the loop below writes every
  // pixel.
  cairo_surface_flush(surface_);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // Averaged premultiplied, so a half-covered pixel keeps its colour and halves its alpha.
      double r = 0, g = 0, b = 0, a = 0;
      for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
          // Each sample is the centre of one of n x n sub-cells, converted to logical units: with
          // n = 4 and scale 2, pixel x = 3 and i = 0 sample at (3 + 0.125) / 2 = 1.5625.
          const Shade s = shade((x + (i + 0.5) / n) / scaleX_, (y + (j + 0.5) / n) / scaleY_);
          const double alpha = std::clamp(s.a, 0.0, 1.0);
          r += s.r * alpha, g += s.g * alpha, b += s.b * alpha, a += alpha;
        }
      }
      const double samples = n * n;
      // ARGB32 stores one native-endian 32-bit word per pixel, so building the word and copying it
      // gives the right byte order on any host.
      uint32_t argb = static_cast<uint32_t>(toByte(a / samples)) << 24 | toByte(r / samples) << 16 |
                      toByte(g / samples) << 8 | toByte(b / samples);
      // Rows start at multiples of stride, which can exceed width_ * 4.
      std::memcpy(data + y * stride + x * 4, &argb, 4);
    }
  }
  cairo_surface_mark_dirty(surface_);
}

ZR_Pixels Canvas::pixels() const {
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  ZR_Pixels out(static_cast<size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      uint32_t argb;
      std::memcpy(&argb, data + y * stride + x * 4, 4);
      const uint32_t a = argb >> 24;
      // cairo keeps colour multiplied by alpha; the formats keep it straight.
      const auto straight = [a](uint32_t c) -> uint8_t {
        // Undoes premultiplication with rounding: a = 128, c = 64 gives (16320 + 64) / 128 = 128.
        // Zero alpha yields colour 0, and min caps the result at 255.
        return a ? std::min(255u, (c * 255 + a / 2) / a) : 0;
      };
      // The fields are filled from the word's low byte upwards, with alpha last.
      out[y * width_ + x] = {straight(argb & 0xFF), straight(argb >> 8 & 0xFF), straight(argb >> 16 & 0xFF),
                             static_cast<uint8_t>(a)};
    }
  }
  return out;
}

// pixels must hold at least width_ * height_ entries, row-major, at the canvas's own pixel size.
void Canvas::show(const ZR_Pixels& pixels) {
  cairo_surface_flush(surface_);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const ZR_Pix_A32 p = pixels[y * width_ + x];
      // Rounds to nearest: c = 255 and a = 128 give (32640 + 127) / 255 = 128.
      const auto premultiplied = [&p](uint8_t c) { return static_cast<uint32_t>((c * p.a + 127) / 255); };
      const uint32_t argb = static_cast<uint32_t>(p.a) << 24 | premultiplied(p.r) << 16 |
                            premultiplied(p.g) << 8 | premultiplied(p.b);
      std::memcpy(data + y * stride + x * 4, &argb, 4);
    }
  }
  cairo_surface_mark_dirty(surface_);
}

bool Canvas::writePng(const std::string& path) const {
  // Any cairo status other than success reports false.
  return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}
