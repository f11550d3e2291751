#pragma once
#include <atomic>
#include <cstdint>

#include "engine/ZR_Coefficient_Set.h"
#include "engine/ZR_Effect_Unary.h"

/// Soft-knee clipper with an offset that follows what is cut off (the kernel ZR_kern_dist). The drive
/// d and softness s set the clip level b = d (1 - s) and the knee half-width h = (d - b) / 2; k sets
/// how fast the offset moves, scaled so that it means the same at every sample rate. Written as mode
/// "set" whatever the mode.
class ZR_Effect_Dist : public ZR_Effect_Unary {
 public:
  /// Computes b and h from the defaults and puts them in force. [building thread]
  ZR_Effect_Dist();

  /// Recomputes b and h from d and s, and the rate from k and the clock, and publishes the three as
  /// one set. [command thread]
  void recompute() override;
  /// [the thread that runs blocks] No allocation, no locks.
  void reset() override { offset = 0; }
  void stageCoefficients() override { set_.stage(*this); }
  void commitCoefficients() override { set_.commit(); }

  /// What a block runs with.
  struct Coefficients {
    int32_t clipLevel, halfWidth, rate;
  };

  /// rate = k 48000 / fs (2^31 - 1), truncated and saturated to 32 bits. For fs > 0.
  static int32_t rateFor(float k, int32_t fs);
  /// b = d (1 - s) truncated, saturated; h = (d - b) / 2 taken in 64 bits.
  static void levelsFor(int32_t d, double s, int32_t* b, int32_t* h);

  int32_t offset = 0;                   // S
  std::atomic<int32_t> rate{1 << 26};   // pending, as b and h: blocks take the three at their start
  std::atomic<float> k{0};              // "k": a number from 0 (not a number refused); then recompute
  std::atomic<int32_t> drive{1 << 24};  // d
  std::atomic<int32_t> halfWidth{0};    // h
  std::atomic<int32_t> clipLevel{0};    // b
  static constexpr int32_t kKneeShift = 1;
  std::atomic<int32_t> flags{0};      // "l": any number; only bit 0 counts
  std::atomic<double> softness{0.5};  // "s": any number (the levels saturate); then recompute

  static const ZR_Option table[];

 protected:
  /// [audio] No allocation, no locks.
  void processBlock(const int32_t* in, int32_t* out, int32_t n) override;

 private:
  ZR_Coefficient_Set<Coefficients, &ZR_Effect_Dist::clipLevel, &ZR_Effect_Dist::halfWidth,
                     &ZR_Effect_Dist::rate>
      set_{*this};

  /// "d": an integer or a real v; d = v 2^29 truncated and saturated. Answers d / 2^30.
  ZR_value driveOption(ZR_value value);
};
