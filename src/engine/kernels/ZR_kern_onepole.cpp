#include "engine/kernels/ZR_kern_onepole.h"

#include "engine/kernels/ZR_kern_step.h"

namespace {

template <int32_t M>
void lopass(const int32_t* in, int32_t* out, int32_t count, const uint32_t* a, int32_t* b) {
  ZR_kern_lopass_step step{*a, static_cast<uint32_t>(*b)};
  ZR_kern_block<M>(step, in, out, count);
  *b = static_cast<int32_t>(step.b);
}

void hipass(const int32_t* in, int32_t* out, int32_t count, uint32_t a, int32_t* b) {
  ZR_kern_hipass_step step{{a, static_cast<uint32_t>(*b)}};
  ZR_kern_block<ZR_MODE_SET>(step, in, out, count);
  *b = static_cast<int32_t>(step.lowpass.b);
}

}  // namespace

const ZR_kern_lopass_fn ZR_kern_lopass[6] = {
    lopass<ZR_MODE_SET>, lopass<ZR_MODE_ADD>, lopass<ZR_MODE_SUB>,
    lopass<ZR_MODE_STN>, lopass<ZR_MODE_ADN>, lopass<ZR_MODE_SBN>,
};

const ZR_kern_hipass_fn ZR_kern_hipass = hipass;
