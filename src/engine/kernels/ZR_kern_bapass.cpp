#include "engine/kernels/ZR_kern_bapass.h"

#include "engine/kernels/ZR_kern_step.h"

namespace {

template <int32_t M>
int32_t bapass(const int32_t* in, int32_t* out, int32_t count, int32_t c1, int32_t c2, int32_t c3,
               int32_t* x1, int32_t* x2, int32_t* y1, int32_t* y2) {
  ZR_kern_bapass_step step{c1, c2, c3, *x1, *x2, *y1, *y2};
  ZR_kern_block<M>(step, in, out, count);
  *x1 = step.x1;
  *x2 = step.x2;
  *y1 = step.y1;
  *y2 = step.y2;
  return 0;
}

}  // namespace

const ZR_kern_bapass_fn ZR_kern_bapass[6] = {
    bapass<ZR_MODE_SET>, bapass<ZR_MODE_ADD>, bapass<ZR_MODE_SUB>,
    bapass<ZR_MODE_STN>, bapass<ZR_MODE_ADN>, bapass<ZR_MODE_SBN>,
};
