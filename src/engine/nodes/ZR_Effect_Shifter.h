#pragma once
#include <atomic>
#include <cstdint>

#include "engine/ZR_Coefficient_Set.h"
#include "engine/ZR_Effect_Unary.h"

/// What the two pitch shifters share: the input ring, the phase phi that moves by the speed sigma
/// per sample through a window of P sub-sample units (16384 = one sample), and the options. Not a
/// class of its own in the command language; the tables of ZR_Effect_Shift and ZR_Effect_Nshift
/// chain to its table.
class ZR_Effect_Shifter : public ZR_Effect_Unary {
 public:
  static constexpr int32_t kRing = 8192;
  static constexpr int32_t kOne = 16384;  // one sample in phase units

  /// Recomputes P from the clock and publishes it; a clock of 0 or below keeps P. [command thread]
  void recompute() override;
  void stageCoefficients() override { set_.stage(*this); }
  void commitCoefficients() override { set_.commit(); }

  /// P = fs 2^23 / 48000 truncated (1/48000 in extended precision), saturated: a window of 512/48000 s
  /// at every rate. For fs > 0.
  static int32_t windowFor(int32_t fs);
  /// phi + sigma brought back into [0, P): one wrap as the shifters have always done, and for a
  /// speed or a phase beyond the window the remainder, so the taps never leave it.
  static int32_t advance(int32_t from, int32_t sigma, int32_t window);

  std::atomic<int32_t> speed{0};         // sigma, "s": any number; the pitch ratio is 1 - sigma / 16384
  std::atomic<int32_t> window{1 << 23};  // P, pending: blocks take it at their start
  std::atomic<int32_t> phase{0};         // what "p" answers: phi after the last block, or as "p" set it
  std::atomic<int32_t> requestedPhase{0};
  std::atomic<bool> phaseSet{false};  // "p" was given: the next block starts from requestedPhase

  static const ZR_Option table[];

 protected:
  /// One block at the speed sigma, read once by the caller: phi starts from a phase that "p" gave,
  /// each input sample goes into X and moves phi through the window P of the block, and out[i] =
  /// tap(w, phi, g1, g2) with w the newest sample's index in X and g1, g2 the taps' weights.
  /// [audio] No allocation, no locks.
  template <typename Tap>
  void shift(const int32_t* in, int32_t* out, int32_t n, int32_t sigma, Tap tap);
  /// P of the block being run. [audio]
  int32_t windowInForce() const { return set_.inForce(); }
  /// The sin^2 weights of the taps at phase at and at + P; g1 + g2 = 1.
  static void weights(int32_t at, int32_t window, double* g1, double* g2);

  int32_t x[kRing] = {};  // X, the input ring

 private:
  /// "p": an integer, or a real truncated; the next block starts from this phase.
  ZR_value phaseOption(ZR_value value);

  uint32_t writeIndex = 0;  // w, the newest sample of the ring; moves down
  int32_t phi = 0;          // the phase, owned by the thread that runs blocks
  ZR_Coefficient_Set<int32_t, &ZR_Effect_Shifter::window> set_{*this};
};

template <typename Tap>
void ZR_Effect_Shifter::shift(const int32_t* in, int32_t* out, int32_t n, int32_t sigma, Tap tap) {
  if (phaseSet.exchange(false, std::memory_order_acquire))
    phi = requestedPhase.load(std::memory_order_relaxed);
  const int32_t p = windowInForce();
  uint32_t w = writeIndex;
  int32_t at = phi;
  for (int32_t i = 0; i < n; ++i) {
    w = (w - 1) & (kRing - 1);
    x[w] = in[i];
    at = advance(at, sigma, p);
    double g1, g2;
    weights(at, p, &g1, &g2);
    out[i] = tap(w, at, g1, g2);
  }
  writeIndex = w;
  phi = at;
  phase.store(phi, std::memory_order_relaxed);
}
