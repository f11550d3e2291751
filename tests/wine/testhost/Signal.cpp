/*
 * Measures a test signal's RMS over an index range and makes sine signals whose phase continues
 * from a given sample index, so consecutive blocks join without a jump.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>

double rms(const std::vector<float>& samples, size_t from, size_t to) {
  to = std::min(to, samples.size());
  // After the end is clamped to the vector's size, an empty or inverted range gives 0 instead of
  // dividing by zero.
  if (from >= to) return 0.0;
  double sum = 0.0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

std::vector<float> sine(double frequency, double amplitude, double rate, size_t count, size_t start) {
  const double step = 2.0 * 3.14159265358979323846 * frequency / rate;
  std::vector<float> out(count);
  for (size_t i = 0; i < count; ++i)
    out[i] = static_cast<float>(amplitude * std::sin(step * static_cast<double>(start + i)));
  return out;
}
