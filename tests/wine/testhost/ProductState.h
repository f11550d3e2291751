#pragma once
#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

// The product's state as every format's tests hold it: the preset file's bytes and the cutoff of
// the knob's default value.

inline constexpr char kProductString[] = "https://qorm.example.org 3-rd order Butterworth low-pass";

/// The preset file's bytes for these values: the product string, State, the knob value.
inline std::vector<uint8_t> presetBytes(int32_t state, float knob) {
  std::vector<uint8_t> bytes(kProductString, kProductString + sizeof kProductString);
  for (uint32_t word : {static_cast<uint32_t>(state), std::bit_cast<uint32_t>(knob)})
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(word >> (8 * i)));
  return bytes;
}

/// The cutoff of the knob's default value 1500, in the product's float steps.
inline double defaultCutoff() {
  float p = (1500.0f - 20.0f) / 9980.0f;
  p = p * p;
  return 9980.0f * p + 20.0f;
}

/// A state every format must refuse, and what is wrong with it.
struct BadState {
  const char* name;
  std::vector<uint8_t> bytes;
};

/// The states a format's load refuses: truncated, extended, of another product, or with a knob
/// value that is no number.
inline std::vector<BadState> badStates() {
  std::vector<uint8_t> wrongHeader = presetBytes(0, 300.0f);
  wrongHeader[3] ^= 0x20;
  std::vector<uint8_t> longer = presetBytes(0, 300.0f);
  longer.push_back(0);
  std::vector<uint8_t> shorter = presetBytes(0, 300.0f);
  shorter.pop_back();
  return {
      {"empty", {}},
      {"one byte short", shorter},
      {"one byte long", longer},
      {"a wrong header", wrongHeader},
      {"a knob value that is no number", presetBytes(0, std::numeric_limits<float>::quiet_NaN())},
  };
}
