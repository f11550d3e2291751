#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

/// How sharp a picture's edges are: the step in brightness between neighbouring pixels that only the
/// strongest 0.5 % of neighbours exceed, 0.5 % / factor for a picture drawn at factor times the size
/// (its edges are factor times as long, its neighbours factor squared times as many). A resampled
/// picture spreads each edge's step over more pixels, so its figure drops. brightnessAt(x, y) gives
/// a pixel's brightness.
template <class BrightnessAt>
double edgeStep(int32_t width, int32_t height, int factor, BrightnessAt brightnessAt) {
  std::vector<double> steps;
  for (int32_t y = 0; y + 1 < height; ++y) {
    for (int32_t x = 0; x + 1 < width; ++x) {
      const double here = brightnessAt(x, y);
      steps.push_back(std::abs(brightnessAt(x + 1, y) - here));
      steps.push_back(std::abs(brightnessAt(x, y + 1) - here));
    }
  }
  if (steps.empty()) return 0.0;
  const size_t rank = steps.size() - 1 - steps.size() * 5 / (1000 * static_cast<size_t>(factor));
  std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(rank), steps.end());
  return steps[rank];
}
