#include "engine/nodes/ZR_Effect_Copy.h"

#include "engine/ZR_Buffer.h"
#include "engine/ZR_node_options.h"
#include "engine/kernels/ZR_kern_copy.h"

void ZR_Effect_Copy::process() {
  if (!input || !output) return;
  const int32_t* in = samples(input);
  int32_t* out = samples(output);
  const int32_t m = modeIndex();
  if (in == out && m == ZR_MODE_SET) return;
  const int32_t is = inStride.load(std::memory_order_relaxed);
  const int32_t os = outStride.load(std::memory_order_relaxed);
  int32_t n = input->blockLength() / is;
  // The last write lands at (n - 1) * os: it stays inside the output's block.
  const int32_t room = output->blockLength();
  if (room <= 0) return;
  const int32_t fits = (room - 1) / os + 1;
  if (n > fits) n = fits;
  if (n <= 0) return;
  ZR_kern_copy[m](in, out, n, is, os);
}

const ZR_Option ZR_Effect_Copy::table[] = {
    ZR_OPTION_CONSTRUCTOR(ZR_construct<ZR_Effect_Copy>),
    ZR_OPTION("is", ZR_number_option<&ZR_Effect_Copy::inStride, ZR_at_least<1>>),
    ZR_OPTION("os", ZR_number_option<&ZR_Effect_Copy::outStride, ZR_at_least<1>>),
    ZR_OPTION_NEXT(ZR_Effect_Unary::table),
};
