#pragma once
#include <cairo.h>

#include <functional>
#include <string>

#include "ZR_encode.h"
#include "gfx/ZR_Scale.h"

/// A transparent cairo image to draw one picture or frame into, read back with straight alpha.
/// Drawings use the picture's logical units: a canvas made at a scale factor has as many pixels as
/// the logical size covers at that factor, and maps the logical size onto them exactly.
class Canvas {
 public:
  Canvas(int width, int height) : Canvas(width, height, 100) {}
  /// A canvas for a logical width x height picture drawn at percent (see ZR_Scale).
  Canvas(int logicalWidth, int logicalHeight, int percent);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }
  /// Pixels per logical unit across and down: the factor itself, or within half a pixel of it
  /// where the scaled size was rounded.
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }

  /// Colour (straight, 0..1) of a point, for pictures computed pixel by pixel.
  struct Shade {
    double r, g, b, a;
  };
  /// Sets every pixel to the average of n x n samples of shade(x, y) inside it, x and y in logical
  /// units: our own supersampling for shapes given as functions (bevels, textures).
  void fill(int n, const std::function<Shade(double x, double y)>& shade);

  /// The pixels with straight alpha, as the resource formats store them.
  ZR_Pixels pixels() const;
  /// Replaces the image by these pixels (straight alpha), to preview pictures made pixel by pixel.
  void show(const ZR_Pixels& pixels);
  /// Writes the image as a PNG; false when it cannot be written.
  bool writePng(const std::string& path) const;

 private:
  int width_;
  int height_;
  double scaleX_;
  double scaleY_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};
