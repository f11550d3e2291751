#pragma once
#include <atomic>
#include <cstdint>

#include "engine/ZR_Coefficient_Set.h"
#include "engine/ZR_Effect_Unary.h"

class ZR_Buffer;

/// Envelope follower (the kernel ZR_kern_ampdet): the envelope goes to "o" in the node's output
/// mode, the magnitude of each sample to "a"; either may be left unset. The envelope rises with the
/// attack corner f1 and falls with the release corner f2.
class ZR_Effect_Ampdet : public ZR_Effect_Unary {
 public:
  /// Runs over the shortest block of the buffers that are set. [audio] No allocation, no locks.
  void process() override;
  /// Recomputes both coefficients from f1, f2 and the clock and publishes them as one set; without
  /// a clock they stay. [command thread]
  void recompute() override;
  /// [the thread that runs blocks] No allocation, no locks.
  void reset() override { envelope = 0; }
  void stageCoefficients() override { set_.stage(*this); }
  void commitCoefficients() override { set_.commit(); }

  /// c = f pi 2^31 / (f pi + fs / 2) truncated and saturated, as a fraction of 2^31; f = 0 gives
  /// 2^31 - 1, an envelope that follows at once. For f >= 0 and fs > 0.
  static int32_t coefficientFor(float f, int32_t fs);

  ZR_Buffer* magnitude = nullptr;  // "a"; set while the graph is built; not owned
  // "f1", "f2", in Hz: a finite number from 0; then recompute.
  std::atomic<float> attackFrequency{0};
  std::atomic<float> releaseFrequency{0};
  // Pending: blocks take both at their start.
  std::atomic<int32_t> attack{0};
  std::atomic<int32_t> release{0};
  int32_t envelope = 0;

  static const ZR_Option table[];

 private:
  struct Coefficients {
    int32_t attack, release;
  };
  ZR_Coefficient_Set<Coefficients, &ZR_Effect_Ampdet::attack, &ZR_Effect_Ampdet::release> set_{*this};
};
