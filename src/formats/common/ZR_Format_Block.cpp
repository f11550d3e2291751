#include "formats/common/ZR_Format_Block.h"

#include <algorithm>

#include "app/ZR_Application.h"

ZR_Format_Block::ZR_Format_Block(ZR_Application& app, const float* input, float* left, float* right,
                                 uint32_t frames)
    : app_(app), input_(input), left_(left), right_(right), frames_(frames) {}

void ZR_Format_Block::runTo(uint32_t offset) {
  const uint32_t end = std::min(offset, frames_);
  if (end <= done_) return;
  // The application reads its input through a writable pointer array, never writing it.
  float* in[] = {const_cast<float*>(input_) + done_};
  float* out[] = {left_ + done_, right_ + done_};
  app_.processBlock(in, out, static_cast<int32_t>(end - done_));
  done_ = end;
}
