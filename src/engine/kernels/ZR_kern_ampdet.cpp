#include "engine/kernels/ZR_kern_ampdet.h"

#include "engine/kernels/ZR_kern_step.h"

namespace {

// |x| wraps for -2^31, which stays -2^31; read as unsigned it is 2^31, the largest magnitude.
inline int32_t magnitude(int32_t x) {
  return static_cast<int32_t>(x < 0 ? 0u - static_cast<uint32_t>(x) : static_cast<uint32_t>(x));
}

// The envelope's step: env += floor((|x| - env) c / 2^31), the difference wrapping in 32 bits and
// the product in 64. Attack or release is chosen by comparing magnitudes as unsigned numbers.
struct Envelope {
  uint32_t env;
  int32_t attack, release;
  int32_t operator()(int32_t x) {
    const int32_t v = magnitude(x);
    const int32_t c = static_cast<uint32_t>(v) >= env ? attack : release;
    const int32_t difference = static_cast<int32_t>(static_cast<uint32_t>(v) - env);
    env += static_cast<uint32_t>((int64_t{difference} * c) >> 31);
    return static_cast<int32_t>(env);
  }
};

// With both outputs, |x| is written before the envelope's sample, in one pass: in may be absOut.
template <int32_t M>
void ampdet(const int32_t* in, int32_t* out, int32_t* absOut, int32_t count, int32_t attack, int32_t release,
            int32_t* env) {
  Envelope step{static_cast<uint32_t>(*env), attack, release};
  if (out && absOut) {
    for (int32_t i = 0; i < count; ++i) {
      const int32_t x = in[i];
      absOut[i] = magnitude(x);
      ZR_mode_write<M>(out[i], step(x));
    }
  } else if (out) {
    ZR_kern_block<M>(step, in, out, count);
  } else if (absOut) {
    for (int32_t i = 0; i < count; ++i) absOut[i] = magnitude(in[i]);
  }
  *env = static_cast<int32_t>(step.env);
}

}  // namespace

const ZR_kern_ampdet_fn ZR_kern_ampdet[6] = {
    ampdet<ZR_MODE_SET>, ampdet<ZR_MODE_ADD>, ampdet<ZR_MODE_SUB>,
    ampdet<ZR_MODE_STN>, ampdet<ZR_MODE_ADN>, ampdet<ZR_MODE_SBN>,
};
