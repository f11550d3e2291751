#pragma once
#include <cstddef>
#include <cstdint>

#include "app/ZR_Product.h"

class ZR_Application;

/// Preset files: the product string with its zero byte, then State as a 32-bit integer and the
/// Frequency knob value as a 32-bit float, little-endian, exactly presetHeaderSize + 8 bytes. The
/// same bytes are the product's state in every plug-in format that saves one.
class ZR_Preset {
 public:
  static constexpr long kFileSize = ZR_Product::presetHeaderSize + 8;
  static constexpr size_t kBytes = kFileSize;

  /// Reads path into State and Frequency and applies them; a file of the wrong size or header
  /// changes nothing. Every failure is shown once in a message box captioned "Error". Returns the
  /// message shown, or null on success. [window thread]
  static const char* load(ZR_Application& app, const char* path);
  /// Writes State and Frequency to path. A failed save leaves at most a file shorter than a preset,
  /// which load refuses. Shows and returns a failure as load does. [window thread]
  static const char* save(ZR_Application& app, const char* path);

  /// The preset's bytes of the values State and Frequency hold. [any thread] No allocation.
  static void write(const ZR_Application& app, uint8_t (&bytes)[kBytes]);
  /// Takes a preset's bytes into State and Frequency and applies them. Bytes of another size or
  /// header, or a knob value that is no number, change nothing: the message a file would give, or
  /// null on success; nothing is shown. [a host's main or window thread] Issues commands.
  static const char* read(ZR_Application& app, const uint8_t* bytes, size_t size);
};
