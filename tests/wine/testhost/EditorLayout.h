#pragma once
#include <cstdint>

#include "Capture.h"

// The product editor's layout, in its own pixels, as the editor tests look at it.
constexpr int32_t kEditorWidth = 200;
constexpr int32_t kEditorHeight = 236;
constexpr Area kButton = {21, 67, 40, 24};
constexpr Area kCaption = {50, 104, 96, 18};
constexpr Area kKnob = {66, 126, 64, 64};
constexpr Area kReadout = {66, 194, 64, 18};
constexpr Area kLogo = {20, 8, 160, 30};
constexpr Area kTitle = {10, 35, 180, 20};
constexpr int32_t kKnobFrames = 264;  // frames of travel, one per pixel

// The scale factors the editor tests show the editor at, in percent, each kept as a capture.
constexpr int32_t kCapturePercents[] = {100, 150, 200};
// The DPI that asks for a factor, on Windows as in Xft.dpi: 96 is 100.
constexpr int32_t dpiOf(int32_t percent) { return 96 * percent / 100; }
// A length of the layout at a factor, as the editor scales it (half up).
constexpr int32_t scaled(int32_t length, int32_t percent) { return (length * percent + 50) / 100; }
// An area of the layout at a factor: each edge scaled, as the editor places its widgets.
constexpr Area scaled(const Area& a, int32_t percent) {
  return {scaled(a.left, percent), scaled(a.top, percent),
          scaled(a.left + a.width, percent) - scaled(a.left, percent),
          scaled(a.top + a.height, percent) - scaled(a.top, percent)};
}
