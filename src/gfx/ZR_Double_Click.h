#pragma once
#include <cstdint>
#include <cstdlib>

/// Tells a double-click from two presses where the window system reports presses only (X11): a
/// press within kIntervalMs of the one before and within kDistance pixels of it completes one. The
/// press after a double-click starts over, so a triple click is a double-click and a press.
class ZR_Double_Click {
 public:
  static constexpr uint32_t kIntervalMs = 400;
  static constexpr int32_t kDistance = 4;

  /// The left button went down at (x, y) at ms (the window system's clock, which may wrap); whether
  /// that completes a double-click.
  bool press(int32_t x, int32_t y, uint32_t ms) {
    const bool completes = pending_ && ms - time_ <= kIntervalMs && std::abs(x - x_) <= kDistance &&
                           std::abs(y - y_) <= kDistance;
    pending_ = !completes;
    x_ = x;
    y_ = y;
    time_ = ms;
    return completes;
  }

 private:
  bool pending_ = false;  // a press a second one may complete
  int32_t x_ = 0;
  int32_t y_ = 0;
  uint32_t time_ = 0;
};
