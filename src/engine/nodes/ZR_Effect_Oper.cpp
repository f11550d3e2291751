#include "engine/nodes/ZR_Effect_Oper.h"

#include "engine/ZR_Buffer.h"
#include "engine/ZR_node_options.h"

void ZR_Effect_Oper::process() {
  if (!input1 || !input2 || !output) return;
  // The second input and the output must cover the first input's block.
  int32_t n = input1->blockLength();
  if (input2->blockLength() < n) n = input2->blockLength();
  if (output->blockLength() < n) n = output->blockLength();
  if (n <= 0) return;
  int32_t* out = samples(output);
  const int32_t* in2 = samples(input2);
  const int32_t* in1 = samples(input1);
  ZR_kern_oper[oper.load(std::memory_order_relaxed) * ZR_MODE_COUNT + modeIndex()](in1, in2, out, n);
}

const ZR_Option ZR_Effect_Oper::table[] = {
    ZR_OPTION_CONSTRUCTOR(ZR_construct<ZR_Effect_Oper>),
    ZR_OPTION("i1", ZR_buffer_option<&ZR_Effect_Oper::input1>),
    ZR_OPTION("i2", ZR_buffer_option<&ZR_Effect_Oper::input2>),
    ZR_OPTION("o", ZR_buffer_option<&ZR_Effect_Oper::output>),
    ZR_OPTION("oper", ZR_choice_option<&ZR_Effect_Oper::oper, ZR_oper_names>),
    ZR_OPTION_NEXT(ZR_Effect::table),
};
