#pragma once
#include <cstdint>

class ZR_Application;

/// A host's block cut where parameter changes fall inside it, so that each change applies at its
/// own sample: the audio before it runs with the values before it, exactly as if the host had ended
/// a block there. An adapter runs the block to each change's offset, applies the change, and runs
/// it to its end. [audio] No allocation, no locks.
class ZR_Format_Block {
 public:
  /// One mono input, two outputs, frames samples each; the application's block runs untouched.
  ZR_Format_Block(ZR_Application& app, const float* input, float* left, float* right, uint32_t frames);

  /// Runs the samples up to offset (the block's end at most); an offset behind what has run runs
  /// nothing, so changes out of order apply where the block stands.
  void runTo(uint32_t offset);
  void runToEnd() { runTo(frames_); }

 private:
  ZR_Application& app_;
  const float* input_;
  float* left_;
  float* right_;
  uint32_t frames_;
  uint32_t done_ = 0;
};
