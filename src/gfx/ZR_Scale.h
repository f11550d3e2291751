#pragma once
#include <cstdint>
#include <string>

/// The editor's scale factors, in percent, and how a picture's size and resource name follow from
/// them. Shared by the art generator, which draws every picture at each factor, and the editor,
/// which picks one set.
namespace ZR_Scale {

/// Every factor the pictures are drawn at, smallest first; 100 is the unscaled editor.
inline constexpr int kPercents[] = {100, 125, 150, 175, 200};

/// Pixels a length of logical pixels covers at percent, rounded half up (10 at 125 is 13).
constexpr int32_t scaled(int32_t logical, int percent) { return (logical * percent + 50) / 100; }

/// The resource name of a picture at percent: its own name at 100, else "<name>_<percent>".
inline std::string resourceName(const std::string& name, int percent) {
  return percent == 100 ? name : name + "_" + std::to_string(percent);
}

}  // namespace ZR_Scale
