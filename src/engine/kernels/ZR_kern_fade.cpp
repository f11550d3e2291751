#include "engine/kernels/ZR_kern_fade.h"

#include "engine/kernels/ZR_kern_step.h"

namespace {

// The crossfade's step: the weighted mean of two samples, which always fits a sample; the 64-bit
// sum keeps it exact, and the quotient truncates toward zero. The weight moves on by one sample per
// step. Only transition blocks pay for the division.
struct Crossfade {
  int64_t k, n;
  int32_t operator()(int32_t a, int32_t b) {
    const int32_t v = static_cast<int32_t>((a * k + b * (n - k)) / n);
    ++k;
    return v;
  }
};

template <bool IntoFirst>
void fade(int32_t* a, int32_t* b, int32_t count) {
  Crossfade step{0, count};
  ZR_kern_block<ZR_MODE_SET>(step, a, b, IntoFirst ? a : b, count);
}

}  // namespace

const ZR_kern_fade_fn ZR_kern_fade_a = fade<true>;
const ZR_kern_fade_fn ZR_kern_fade_b = fade<false>;
