#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Test signals and their measure.

/// Root mean square of samples from index from up to (not including) to.
double rms(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX);
/// count samples of a sine of the given frequency and amplitude at rate, from phase sample start.
std::vector<float> sine(double frequency, double amplitude, double rate, size_t count, size_t start = 0);
