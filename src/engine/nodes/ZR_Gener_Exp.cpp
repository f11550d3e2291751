#include "engine/nodes/ZR_Gener_Exp.h"

#include <cmath>

#include "engine/ZR_Buffer.h"
#include "engine/ZR_node_options.h"

void ZR_Gener_Exp::process() {
  if (!output) return;
  const int32_t n = output->blockLength();
  const int32_t fs = clock.load(std::memory_order_relaxed);
  // Without a rate there is no time axis: the block is left as it is.
  if (n <= 0 || fs <= 0) return;
  int32_t* out = samples(output);
  if (restartPending.exchange(false, std::memory_order_relaxed)) counter = 0;
  const double start = beg.load(std::memory_order_relaxed);
  const double constant = time.load(std::memory_order_relaxed);
  int32_t count = counter;
  for (int32_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(count) / fs;
    const double e = t > start ? std::exp(-(t - start) / constant) : 1.0;
    out[i] = ZR_word_truncated(e * 33554432.0);
    if (count < INT32_MAX) ++count;
  }
  counter = count;
}

const ZR_Option ZR_Gener_Exp::table[] = {
    ZR_OPTION_CONSTRUCTOR(ZR_construct<ZR_Gener_Exp>),
    ZR_OPTION("beg", ZR_number_option<&ZR_Gener_Exp::beg>),
    ZR_OPTION("time", ZR_number_option<&ZR_Gener_Exp::time, ZR_finite_non_negative>),
    ZR_OPTION("o", ZR_buffer_option<&ZR_Gener_Exp::output>),
    ZR_OPTION_NEXT(ZR_Gener::table),
};
