#pragma once
#include <cstdint>

#include "engine/ZR_Effect.h"

class ZR_Buffer;

/// Base of the nodes that read one buffer and write one: the buffer options "i" and "o" and the
/// length of their block. Not a class of its own in the command language; the nodes' tables chain
/// to its table.
class ZR_Effect_Unary : public ZR_Effect {
 public:
  /// Runs processBlock over the shorter of the two buffers' blocks; nothing runs while a buffer is
  /// missing or that block is empty. A node with a block rule of its own overrides it.
  /// [audio] No allocation, no locks.
  void process() override;

  ZR_Buffer* input = nullptr;   // "i"; set while the graph is built; not owned
  ZR_Buffer* output = nullptr;  // "o"

  static const ZR_Option table[];

 protected:
  /// One block of n > 0 samples, the arrays from samples(). [audio] No allocation, no locks.
  virtual void processBlock(const int32_t*, int32_t*, int32_t) {}
};
