/*
 * Runs nodes with one input and one output buffer: each block is clipped to the shorter buffer,
 * both arrays come from samples() so switching fades apply, and processBlock does the work.
 */
#include "engine/ZR_Effect_Unary.h"

#include "engine/ZR_Buffer.h"
#include "engine/ZR_node_options.h"

void ZR_Effect_Unary::process() {
  if (!input || !output) return;
  const int32_t inputLength = input->blockLength();
  const int32_t outputLength = output->blockLength();
  // An input of 64 samples and an output of 48 give n = 48.
  const int32_t n = inputLength < outputLength ? inputLength : outputLength;
  if (n <= 0) return;
  const int32_t* in = samples(input);
  processBlock(in, samples(output), n);
}

const ZR_Option ZR_Effect_Unary::table[] = {
    ZR_OPTION_CONSTRUCTOR(nullptr),
    ZR_OPTION("i", ZR_buffer_option<&ZR_Effect_Unary::input>),
    ZR_OPTION("o", ZR_buffer_option<&ZR_Effect_Unary::output>),
    ZR_OPTION_NEXT(ZR_Effect::table),
};
