// Any pair of sample format words and any samples through copyBuffer, the conversion every device
// block goes through: a word no sample can have is refused, anything else converts without a read
// or write outside the samples' containers, leaves the bytes between them alone, and gives reals
// that lie in [-1, 1].
//
// Input: destination format word, source format word (4 bytes each, little-endian), the sample
// count (2 bytes), then the source's bytes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "rts/ZR_Rts.h"
#include "rts/ZR_Rts_format.h"

namespace {

uint32_t word(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// The bytes count samples of format f span: the last one starts (count - 1) strides in. A block of
// no samples still has a buffer, of one byte.
size_t span(const ZR_Rts_Format& f, int32_t count) {
  return count > 0 ? static_cast<size_t>(count - 1) * f.stride + f.containerBytes : 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 10) return 0;
  ZR_Rts::Chan destination, source;
  destination.format = word(data);
  source.format = word(data + 4);
  const int32_t count = (data[8] | data[9] << 8) % 4097;
  destination.count = source.count = count;
  data += 10;
  size -= 10;

  ZR_Rts_Format d{}, s{};
  const bool usable = ZR_Rts_format_decode(destination.format, &d) && ZR_Rts_format_decode(source.format, &s);
  // Buffers of exactly the bytes the samples span, so that a step outside them is caught.
  std::vector<uint8_t> from(usable ? span(s, count) : 1), to(usable ? span(d, count) : 1, 0xAA);
  for (size_t i = 0; i < from.size(); ++i) from[i] = size ? data[i % size] : 0;
  source.buffer = from.data();
  destination.buffer = to.data();

  const ZR_error result = ZR_Rts::copyBuffer(&destination, &source);
  if (!usable) {
    if (result != nullptr) std::abort();  // a word no sample can have is refused
    return 0;
  }
  if (result != ZR_OK) std::abort();
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t* sample = to.data() + static_cast<size_t>(i) * d.stride;
    // Between one sample's container and the next, nothing is written.
    if (i + 1 < count)
      for (int32_t b = d.containerBytes; b < d.stride; ++b)
        if (sample[b] != 0xAA) std::abort();
    if (!d.floating) continue;
    double x;
    if (d.containerBytes == 4) {
      float f;
      std::memcpy(&f, sample, 4);
      x = f;
    } else {
      std::memcpy(&x, sample, 8);
    }
    if (!(x >= -1.0 && x <= 1.0)) std::abort();
  }
  return 0;
}
