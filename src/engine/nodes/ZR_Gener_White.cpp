#include "engine/nodes/ZR_Gener_White.h"

#include "engine/ZR_Buffer.h"
#include "engine/ZR_node_options.h"

namespace {
// One stream per thread, as the runtime that defined the sequence kept it.
thread_local uint32_t randomState = 1;
}  // namespace

int32_t ZR_Gener_White::nextRandom() {
  randomState = randomState * 214013u + 2531011u;
  return static_cast<int32_t>((randomState >> 16) & 0x7FFF);
}

void ZR_Gener_White::process() {
  if (!output) return;
  const int32_t n = output->blockLength();
  if (n <= 0) return;
  int32_t* out = samples(output);
  for (int32_t i = n - 1; i >= 0; --i) out[i] = (nextRandom() - 16384) * 65536;
}

const ZR_Option ZR_Gener_White::table[] = {
    ZR_OPTION_CONSTRUCTOR(ZR_construct<ZR_Gener_White>),
    ZR_OPTION("o", ZR_buffer_option<&ZR_Gener_White::output>),
    ZR_OPTION_NEXT(ZR_Gener::table),
};
