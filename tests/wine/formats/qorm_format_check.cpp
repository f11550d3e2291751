// Proves that a plug-in file of the product in any format (a CLAP file, an LV2 bundle folder) works
// where it lies (the packages run it on what they installed): loads it as that format's hosts do,
// and passes tones through it at the defaults: 100 Hz passes, an octave above the default cutoff is
// 18 dB down as a third-order Butterworth low-pass puts it, 5 kHz is far down; both outputs alike.
// Prints the levels; exits 0 when all holds.
//
//   qorm_format_check FILE
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "FormatPlugin.h"
#include "Signal.h"

namespace {

constexpr double kRate = 48000.0;

// The gain in decibels of one tone through a fresh instance, with the settling second left out.
double gainOf(FormatFile& file, double frequency, bool& alike) {
  std::unique_ptr<FormatPlugin> plugin = file.create();
  if (!plugin) return NAN;
  plugin->start(kRate);
  const size_t count = static_cast<size_t>(2 * kRate);
  const std::vector<float> input = sine(frequency, 0.5, kRate, count);
  std::vector<float> left, right;
  plugin->process(input, left, right, {});
  alike = alike && left == right;
  const std::vector<float> tail(left.begin() + count / 2, left.end());
  const std::vector<float> source(input.begin() + count / 2, input.end());
  return 20.0 * std::log10(rms(tail) / rms(source));
}

// A third-order Butterworth low-pass: |H| = 1 / sqrt(1 + (f / fc)^6).
double designGain(double frequency, double cutoff) {
  return -10.0 * std::log10(1.0 + std::pow(frequency / cutoff, 6.0));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qorm_format_check FILE\n");
    return 2;
  }
  std::string error;
  std::unique_ptr<FormatFile> file = FormatFile::open(argv[1], "", error);
  if (!file) {
    std::fprintf(stderr, "qorm_format_check: %s\n", error.c_str());
    return 1;
  }
  const double cutoff = cutoffOfTravel((1500.0 - 20.0) / 9980.0);  // the knob's default, 1500
  // Far above the cutoff the engine's one-pole and band-pass, whose difference the filter is, leave
  // a floor near -36 dB where the ideal slope goes on falling: 5 kHz is held to a bound.
  struct Tone {
    double frequency, lowest, highest;  // dB
  };
  const Tone tones[] = {
      {100.0, designGain(100.0, cutoff) - 0.1, designGain(100.0, cutoff) + 0.1},
      {2.0 * cutoff, designGain(2.0 * cutoff, cutoff) - 1.5, designGain(2.0 * cutoff, cutoff) + 1.5},
      {5000.0, -200.0, -30.0}};
  bool alike = true, held = true;
  for (const Tone& tone : tones) {
    const double gain = gainOf(*file, tone.frequency, alike);
    const bool within = gain >= tone.lowest && gain <= tone.highest;
    std::printf("%7.1f Hz: %7.2f dB (from %.2f to %.2f dB)%s\n", tone.frequency, gain, tone.lowest,
                tone.highest, within ? "" : "  WRONG");
    held = held && within;
  }
  if (!alike) std::printf("the outputs differ\n");
  return held && alike ? 0 : 1;
}
