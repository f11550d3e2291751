#include "engine/nodes/ZR_Effect_Zero.h"

#include <cstring>

#include "engine/ZR_Buffer.h"
#include "engine/ZR_node_options.h"

void ZR_Effect_Zero::process() {
  if (!output) return;
  int32_t* out = samples(output);
  const int32_t n = output->blockLength();
  if (n > 0) std::memset(out, 0, static_cast<size_t>(n) * sizeof(int32_t));
}

const ZR_Option ZR_Effect_Zero::table[] = {
    ZR_OPTION_CONSTRUCTOR(ZR_construct<ZR_Effect_Zero>),
    ZR_OPTION("o", ZR_buffer_option<&ZR_Effect_Zero::output>),
    ZR_OPTION_NEXT(ZR_Effect::table),
};
