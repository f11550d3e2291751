// copyBuffer in the host's common cases, in ns per sample, each beside a plain scalar loop that
// computes the same values (checked before timing): 16-bit stereo interleaved into float and
// back, and a 32-bit integer ASIO channel into float and back.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "rts/ZR_Rts.h"
#include "rts/ZR_Rts_format.h"

namespace {

// Lets a case describe a buffer in one line: its format word, its sample count and a byte pointer
// to its first sample.
struct Channel : ZR_Rts::Chan {
  Channel(uint32_t word, int32_t n, void* data) {
    format = word;
    count = n;
    buffer = static_cast<uint8_t*>(data);
  }
};

// Deterministic full-range test signal, with a few samples at and beyond the limits.
std::vector<int32_t> words(int32_t n) {
  // Needs n of at least 2, since the first two places are overwritten with the int32 limits so
  // both conversions meet their extremes.
  std::vector<int32_t> w(n);
  uint32_t state = 12345;
  for (int32_t& x : w) x = static_cast<int32_t>(state = state * 1664525u + 1013904223u);
  w[0] = INT32_MIN;
  w[1] = INT32_MAX;
  return w;
}

void scalarInt16ToFloat(float* out, const int16_t* in, int32_t n) {
  // Reads only every second value, the left sample of each interleaved pair; -32768 maps to
  // exactly -1.0 and 32767 to about 0.99997.
  for (int32_t i = 0; i < n; ++i) out[i] = in[2 * i] * (1.0f / 32768.0f);
}

// Into T, left-justified, every kStep-th place.
template <typename T, int kStep>
void scalarFloatToInt(T* out, const float* in, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    double x = in[i];
    // Clamps to [-1, 1]; a NaN fails every comparison and becomes 0.0.
    x = x > 1.0 ? 1.0 : x >= -1.0 ? x : x < -1.0 ? -1.0 : 0.0;
    // Scaling by INT32_MAX then shifting by 16 for int16_t or 0 for int32_t keeps the top bits,
    // e.g. 1.0 becomes 2147483647 and then 32767. With kStep 2 only the left slot of each pair is
    // written.
    out[kStep * i] = static_cast<T>(static_cast<int32_t>(x * 2147483647.0) >> (32 - 8 * sizeof(T)));
  }
}

void scalarInt32ToFloat(float* out, const int32_t* in, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    // Dividing by INT32_MAX puts INT32_MIN just below -1.0, so only the lower side needs the
    // clamp.
    const double x = in[i] * (1.0 / 2147483647.0);
    out[i] = static_cast<float>(x < -1.0 ? -1.0 : x);
  }
}

// The case's buffers; its constructor checks that both ways agree bit for bit.
struct Case {
  enum Kind { kInt16ToFloat, kFloatToInt16, kInt32ToFloat, kFloatToInt32 };

  Case(Kind kind, int32_t n)
      : kind(kind), n(n), stereo(2 * n), mono32(words(n)), mono32Out(n), floats(n), floatsOut(n) {
    // Stereo gets the top 16 bits of 2n words. The floats are scaled by 1.2/2^31, so values beyond
    // ±1 (INT32_MIN gives -1.2) exercise clipping.
    const std::vector<int32_t> w = words(2 * n);
    for (int32_t i = 0; i < 2 * n; ++i) stereo[i] = static_cast<int16_t>(w[i] >> 16);
    for (int32_t i = 0; i < n; ++i) floats[i] = static_cast<float>(w[i] * (1.2 / 2147483648.0));
    // copyBuffer runs first and its outputs are saved, then the scalar loop overwrites the same
    // buffers. Stereo serves as both source and destination, so a case that only reads it compares
    // equal trivially.
    run(false);
    const std::vector<int16_t> stereoCopy = stereo;
    const std::vector<float> floatsCopy = floatsOut;
    const std::vector<int32_t> mono32Copy = mono32Out;
    run(true);
    // The floats are compared with memcmp, so -0.0 against 0.0 counts as a mismatch, while vector
    // == would accept it.
    if (stereo != stereoCopy || mono32Out != mono32Copy ||
        std::memcmp(floatsCopy.data(), floatsOut.data(), n * sizeof(float)) != 0) {
      std::fprintf(stderr, "copyBuffer and the scalar loop disagree\n");
      std::abort();
    }
  }

  void run(bool scalar) {
    switch (kind) {
      case kInt16ToFloat: {
        if (scalar) return scalarInt16ToFloat(floatsOut.data(), stereo.data(), n);
        Channel from(ZR_Rts_format_interleaved(16, 2), n, stereo.data()),
            to(ZR_RTS_FORMAT_FLOAT32, n, floatsOut.data());
        ZR_Rts::copyBuffer(&to, &from);
        return;
      }
      case kFloatToInt16: {
        if (scalar) return scalarFloatToInt<int16_t, 2>(stereo.data(), floats.data(), n);
        Channel from(ZR_RTS_FORMAT_FLOAT32, n, floats.data()),
            to(ZR_Rts_format_interleaved(16, 2), n, stereo.data());
        ZR_Rts::copyBuffer(&to, &from);
        return;
      }
      case kInt32ToFloat: {
        if (scalar) return scalarInt32ToFloat(floatsOut.data(), mono32.data(), n);
        Channel from(ZR_Rts_format_asio(18), n, mono32.data()),
            to(ZR_RTS_FORMAT_FLOAT32, n, floatsOut.data());
        ZR_Rts::copyBuffer(&to, &from);
        return;
      }
      case kFloatToInt32: {
        if (scalar) return scalarFloatToInt<int32_t, 1>(mono32Out.data(), floats.data(), n);
        Channel from(ZR_RTS_FORMAT_FLOAT32, n, floats.data()),
            to(ZR_Rts_format_asio(18), n, mono32Out.data());
        ZR_Rts::copyBuffer(&to, &from);
        return;
      }
    }
  }

  Kind kind;
  int32_t n;
  std::vector<int16_t> stereo;
  std::vector<int32_t> mono32, mono32Out;
  std::vector<float> floats, floatsOut;
};

template <Case::Kind K, bool kScalar>
void BM_copy(benchmark::State& state) {
  // Building the case outside the timed loop keeps allocation and the agreement check out of the
  // measurement.
  Case c(K, static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    c.run(kScalar);
    benchmark::ClobberMemory();
  }
  // Counts n samples per iteration, so a stereo pair counts as one sample. The inverted rate is
  // time per sample.
  state.counters["ns_per_sample"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * c.n,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

// 441 frames is one hundredth of a second at 44.1 kHz, while 512 is a power-of-two block.
BENCHMARK(BM_copy<Case::kInt16ToFloat, false>)->Name("int16_stereo_to_float/copyBuffer")->Arg(441)->Arg(512);
BENCHMARK(BM_copy<Case::kInt16ToFloat, true>)->Name("int16_stereo_to_float/scalar")->Arg(441)->Arg(512);
BENCHMARK(BM_copy<Case::kFloatToInt16, false>)->Name("float_to_int16_stereo/copyBuffer")->Arg(441)->Arg(512);
BENCHMARK(BM_copy<Case::kFloatToInt16, true>)->Name("float_to_int16_stereo/scalar")->Arg(441)->Arg(512);
BENCHMARK(BM_copy<Case::kInt32ToFloat, false>)->Name("asio_int32_to_float/copyBuffer")->Arg(441)->Arg(512);
BENCHMARK(BM_copy<Case::kInt32ToFloat, true>)->Name("asio_int32_to_float/scalar")->Arg(441)->Arg(512);

BENCHMARK(BM_copy<Case::kFloatToInt32, false>)->Name("float_to_asio_int32/copyBuffer")->Arg(441)->Arg(512);
BENCHMARK(BM_copy<Case::kFloatToInt32, true>)->Name("float_to_asio_int32/scalar")->Arg(441)->Arg(512);

BENCHMARK_MAIN();
