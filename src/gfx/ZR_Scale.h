#pragma once
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

/// The editor's scale factors, in percent, and how a picture's size and resource name follow from
/// them. Shared by the art generator, which draws every picture at each factor, and the editor,
/// which picks one set.
namespace ZR_Scale {

/// Every factor the pictures are drawn at, smallest first; 100 is the unscaled editor.
inline constexpr int kPercents[] = {100, 125, 150, 175, 200};

/// A logical length or coordinate at percent, in pixels: rounded half up (10 at 125 is 13, -3 at
/// 150 is -4), saturated to the 32-bit range. A rectangle's edges scale one by one, so rectangles
/// that meet still meet. At 100 every value is itself.
constexpr int32_t scaled(int32_t logical, int percent) {
  const int64_t hundredths = int64_t{logical} * percent + 50;
  const int64_t pixels = hundredths / 100 - (hundredths % 100 < 0);  // floor, below zero too
  return static_cast<int32_t>(std::clamp<int64_t>(pixels, INT32_MIN, INT32_MAX));
}

/// The logical coordinate a pixel at percent lies in (floor, below zero too). At 100 every value is
/// itself.
constexpr int32_t unscaled(int32_t pixel, int percent) {
  const int64_t hundredths = int64_t{pixel} * 100;
  return static_cast<int32_t>(hundredths / percent - (hundredths % percent < 0));
}

/// A factor kept to the pictures' range: beyond it, the nearest end.
constexpr int inRange(int percent) {
  return std::clamp(percent, kPercents[0], kPercents[std::size(kPercents) - 1]);
}

/// The factor to draw at for a scale a host or the system asks for (1.0: as designed): the
/// smallest of kPercents at or above it (asked to the nearest percent, so 1.2500001 is 125), 200
/// above that; 100 for a scale below 1, zero, negative or not a number.
inline int pick(double scale) {
  if (!(scale > 1.0)) return 100;
  const double asked = scale * 100.0 + 0.5;
  for (const int percent : kPercents) {
    if (asked < percent + 1.0) return percent;
  }
  return inRange(INT32_MAX);
}

/// The resource name of a picture at percent: its own name at 100, else "<name>_<percent>".
inline std::string resourceName(const std::string& name, int percent) {
  return percent == 100 ? name : name + "_" + std::to_string(percent);
}

/// The resource to map for picture name at percent: its version at that factor where one exists,
/// else the picture itself (a layout's own art, drawn at 1 only, shows unscaled). Defined with the
/// resources' lookup (ZR_Scale.cpp, in the editor's library).
std::string pictureAt(const std::string& name, int percent);

}  // namespace ZR_Scale
