#include "engine/nodes/ZR_Effect_Bapass.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/ZR_node_options.h"
#include "engine/kernels/ZR_kern_bapass.h"

namespace {
const char* const kForms[] = {"integer", "floating"};
}  // namespace

// The band is the analogue band-pass with the edges wA = 2 pi A and wB = 2 pi B,
//   H(s) = D s / (E s^2 + D s + 1),  D = (wB - wA) / (wA wB),  E = 1 / (wA wB),
// that is (wB - wA) s / (s^2 + (wB - wA) s + wA wB): centre sqrt(wA wB), width wB - wA. Central
// differences make it discrete, s -> fs (z - 1/z) / 2 and s^2 -> fs^2 (z - 2 + 1/z); with
// G = fs D / 2 and H = fs^2 E, one step back in time,
//   (G + H) y[n] = G (x[n] - x[n-2]) + (2H - 1) y[n-1] - (H - G) y[n-2].
// Divided by G + H and written as the kernel computes it (2 y1 and -y2 exactly, the rest as
// fractions of them),
//   y[n] = c3 (x[n] - x[n-2]) + (2 - c1) y[n-1] - (1 - c2) y[n-2],
// with c1 = (2G + 1) / (G + H), c2 = 2G / (G + H), c3 = G / (G + H). The kernel takes c2 and c3
// as fractions of 2^31 and c1, which approaches 2, as a fraction of 2^30 (it multiplies by c1 / 2
// and doubles the product).
ZR_Effect_Bapass::Coefficients ZR_Effect_Bapass::coefficientsFor(float f, float q, int32_t fs) {
  const double pi = 3.141592653589793;
  double a = double{f} * q;
  double b = double{f} / q;
  if (a > b) std::swap(a, b);  // q > 1 names the same band with its edges the other way round
  const double wA = a * 2 * pi;
  const double wB = b * 2 * pi;
  const double d = (wB - wA) / (wB * wA);
  const double e = 1 / (wB * wA);
  const double g = fs * d * 0.5;
  const double h = fs * e * fs;
  Coefficients c;
  c.c1f = (2 * g + 1) / (g + h);
  c.c2f = 2 * g / (g + h);
  c.c3f = g / (g + h);
  // Near Nyquist c1 grows past 2^31 (at 44.1 kHz from about 9926 Hz on). A wrapped coefficient
  // would flip sign and make the recursion blow up into full-scale noise; the nearest value that
  // fits keeps it bounded.
  c.c1 = ZR_word_truncated(c.c1f * 32768 * 65536 * 0.5);
  c.c2 = ZR_word_truncated(c.c2f * 32768 * 65536);
  c.c3 = ZR_word_truncated(c.c3f * 32768 * 65536);
  return c;
}

void ZR_Effect_Bapass::recompute() {
  const float f = frequency.load(std::memory_order_relaxed);
  const float q = ratio.load(std::memory_order_relaxed);
  const int32_t fs = clock.load(std::memory_order_relaxed);
  if (!(f > 0) || !(q > 0) || q == 1 || fs <= 0) return;
  const Coefficients c = coefficientsFor(f, q, fs);
  // A band too narrow for double precision (f or q near zero) has no coefficients at all.
  if (!std::isfinite(c.c1f) || !std::isfinite(c.c2f) || !std::isfinite(c.c3f)) return;
  set_.publish(*this, c.c1f, c.c2f, c.c3f, c.c1, c.c2, c.c3);
}

void ZR_Effect_Bapass::reset() {
  x1 = x2 = y1 = y2 = 0;
  x1f = x2f = y1f = y2f = 0;
}

void ZR_Effect_Bapass::reportStatus(int32_t status) {
  if (status == 0 || errorCode != 0) return;
  std::printf("ZR_Effect_Bapass error %d\n", status);
  errorCode = status;
}

// The recursion of the integer kernel in double precision, evaluated left to right as written;
// the mode merge is done in double and only its result is truncated.
template <int32_t M>
void ZR_Effect_Bapass::floatingBlock(ZR_Effect_Bapass& node, const int32_t* in, int32_t* out, int32_t n) {
  const double k1 = node.set_.inForce().c1f;
  const double k2 = node.set_.inForce().c2f;
  const double k3 = node.set_.inForce().c3f;
  double x1 = node.x1f, x2 = node.x2f, y1 = node.y1f, y2 = node.y2f;
  for (int32_t i = 0; i < n; ++i) {
    const double x = in[i];
    const double y = (x - x2) * k3 - y2 + y2 * k2 + y1 + y1 - y1 * k1;
    out[i] = ZR_word_low_bits(ZR_mode_combine<M>(out[i], y));
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
  }
  node.x1f = x1;
  node.x2f = x2;
  node.y1f = y1;
  node.y2f = y2;
}

void (*const ZR_Effect_Bapass::floatingBlocks[ZR_MODE_COUNT])(ZR_Effect_Bapass&, const int32_t*, int32_t*,
                                                              int32_t) = {
    floatingBlock<ZR_MODE_SET>, floatingBlock<ZR_MODE_ADD>, floatingBlock<ZR_MODE_SUB>,
    floatingBlock<ZR_MODE_STN>, floatingBlock<ZR_MODE_ADN>, floatingBlock<ZR_MODE_SBN>,
};

void ZR_Effect_Bapass::processBlock(const int32_t* in, int32_t* out, int32_t n) {
  const int32_t m = modeIndex();
  if (floating.load(std::memory_order_relaxed)) {
    floatingBlocks[m](*this, in, out, n);
    return;
  }
  const Coefficients& c = set_.inForce();
  reportStatus(ZR_kern_bapass[m](in, out, n, c.c1, c.c2, c.c3, &x1, &x2, &y1, &y2));
}

const ZR_Option ZR_Effect_Bapass::table[] = {
    ZR_OPTION_CONSTRUCTOR(ZR_construct<ZR_Effect_Bapass>),
    ZR_OPTION("f",
              ZR_number_option<&ZR_Effect_Bapass::frequency, ZR_finite_non_negative, ZR_then::recompute>),
    ZR_OPTION("q", ZR_number_option<&ZR_Effect_Bapass::ratio, ZR_finite_non_negative, ZR_then::recompute>),
    ZR_OPTION("a", ZR_choice_option<&ZR_Effect_Bapass::floating, kForms, 0>),
    ZR_OPTION_NEXT(ZR_Effect_Unary::table),
};
