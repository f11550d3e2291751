#pragma once
#include <atomic>
#include <cstdint>

#include "engine/ZR_Coefficient_Set.h"
#include "engine/ZR_Effect_Unary.h"

/// Second-order band-pass between the edges f q and f / q. The integer form runs the fixed-point
/// kernel; the floating form runs the same recursion in double precision in the node.
class ZR_Effect_Bapass : public ZR_Effect_Unary {
 public:
  /// Recomputes the coefficients of both forms from f, q and the clock and publishes them as one
  /// set. [command thread]
  void recompute() override;
  /// Zeroes the states of both forms. [the thread that runs blocks] No allocation, no locks.
  void reset() override;
  void stageCoefficients() override { set_.stage(*this); }
  void commitCoefficients() override { set_.commit(); }

  /// The coefficients of one band, in both forms.
  struct Coefficients {
    double c1f, c2f, c3f;
    int32_t c1, c2, c3;
  };
  /// The band-pass for the edges f q and f / q at the rate fs, discretised with central
  /// differences. For f > 0, q > 0, q != 1 and fs > 0.
  static Coefficients coefficientsFor(float f, float q, int32_t fs);

  int32_t errorCode = 0;            // the first non-zero kernel status
  std::atomic<float> frequency{0};  // "f": a finite number from 0; then recompute
  std::atomic<float> ratio{0};      // "q": likewise
  // Pending: blocks take all six at their start.
  std::atomic<double> c1f{0}, c2f{0}, c3f{0};
  std::atomic<int32_t> c1{0}, c2{0}, c3{0};
  int32_t x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double x1f = 0, x2f = 0, y1f = 0, y2f = 0;
  std::atomic<bool> floating{false};  // "a": "floating", or any other text for the integer form

  static const ZR_Option table[];

 protected:
  /// [audio] No allocation, no locks.
  void processBlock(const int32_t* in, int32_t* out, int32_t n) override;
  /// Keeps and prints the first non-zero status of the integer kernel. [audio] Prints at most once
  /// in the node's life. Kept for compatibility: the band-pass kernels' interface carries a status
  /// and this line reports it, but the kernels here return 0 for every block, so it never prints.
  void reportStatus(int32_t status);

 private:
  template <int32_t M>
  static void floatingBlock(ZR_Effect_Bapass& node, const int32_t* in, int32_t* out, int32_t n);
  static void (*const floatingBlocks[ZR_MODE_COUNT])(ZR_Effect_Bapass&, const int32_t*, int32_t*, int32_t);

  ZR_Coefficient_Set<Coefficients, &ZR_Effect_Bapass::c1f, &ZR_Effect_Bapass::c2f, &ZR_Effect_Bapass::c3f,
                     &ZR_Effect_Bapass::c1, &ZR_Effect_Bapass::c2, &ZR_Effect_Bapass::c3>
      set_{*this};
};
