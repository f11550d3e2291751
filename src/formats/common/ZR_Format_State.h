#pragma once
#include <cstddef>
#include <cstdint>

class ZR_Application;

/// The product's state as the newer formats' hosts keep it: the preset file's bytes, moved through
/// the host's stream, whose reads and writes may move fewer bytes than asked. [the host's main
/// thread] Loading issues commands.
class ZR_Format_State {
 public:
  /// The function that moves bytes: read or write at most size bytes at data; the bytes moved, 0
  /// at the stream's end, fewer than 0 when the stream failed.
  using Move = int64_t (*)(void* stream, uint8_t* data, size_t size);

  /// Writes the state until all of it is written; false when the stream fails or takes nothing.
  static bool save(const ZR_Application& app, Move write, void* stream);
  /// Reads a state until the stream ends, and applies it. A state of another size or header, a
  /// stream longer than a state, or one that fails are refused and change nothing.
  static bool load(ZR_Application& app, Move read, void* stream);
};
