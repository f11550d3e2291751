/*
 * Maps the two neutral parameters onto the bound application. info builds each one's range and
 * default from the application's frequency. value and setValue read and write the application's
 * state and frequency, and the text and normalised conversions turn host forms into plain values.
 * Every value is clamped to the range info reports through clamped. The cutoff is narrowed to
 * float before it is set or returned from text or normalised form, so every path lands on the same
 * float.
 */
#include "formats/common/ZR_Format_Params.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/ZR_Application.h"

namespace {

const char* skipBlanks(const char* text) {
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  return text;
}

// Whether text, blanks aside, is word, in any case.
bool says(const char* text, const char* word) {
  text = skipBlanks(text);
  for (; *word; ++text, ++word)
    if (std::tolower(static_cast<unsigned char>(*text)) != std::tolower(static_cast<unsigned char>(*word)))
      return false;
  // Only blanks may follow the word, so " on " says "On" but "Only" does not; a text shorter than
  // the word fails on its terminator.
  return *skipBlanks(text) == '\0';
}

}  // namespace

bool ZR_Format_Params::info(uint32_t index, Info& out) const {
  const ZR_Application_Frequency& f = app_.frequency;
  switch (index) {
    case kBypass:
      out = {kBypass, "Bypass", "", 0.0, 1.0, 0.0, kStepped | kIsBypass};
      return true;
    case kCutoff:
      out = {kCutoff,
             "Cutoff",
             "Hz",
             static_cast<double>(f.minimum),
             static_cast<double>(f.maximum),
             static_cast<double>(f.cutoff(ZR_Application::kFrequencyDefault)),
             kLogarithmic};
      return true;
    default:
      return false;
  }
}

double ZR_Format_Params::clamped(uint32_t id, double plain) const {
  Info about{};
  // For an unknown id info fails and about stays zeroed, so the value clamps to 0.
  info(id, about);
  return std::clamp(plain, about.minimum, about.maximum);
}

// A knob value from a preset may put the cutoff anywhere; hosts are given the nearest in range.
double ZR_Format_Params::value(uint32_t id) const {
  switch (id) {
    case kBypass:
      // The bypass is the state inverted: a state word of 0 reports 1, bypassed.
      return app_.state.word() != 0 ? 0.0 : 1.0;
    case kCutoff:
      return clamped(id, app_.frequency.hertz());
    default:
      return 0.0;
  }
}

bool ZR_Format_Params::setValue(uint32_t id, double plain, bool wake) {
  // NaN is refused here because std::clamp would pass it through unchanged.
  if (!known(id) || std::isnan(plain)) return false;
  const double kept = clamped(id, plain);
  if (id == kBypass)
    app_.state.set(app_, kept < 0.5, wake);
  else
    app_.frequency.setHertz(app_, static_cast<float>(kept), wake);
  return true;
}

bool ZR_Format_Params::toText(uint32_t id, double plain, char* text, size_t size) {
  if (!known(id) || size == 0 || !std::isfinite(plain)) return false;
  if (id == kBypass) {
    std::snprintf(text, size, "%s", plain >= 0.5 ? "On" : "Off");
    return true;
  }
  // The shortest digits that read back as the float the filters would run at.
  char digits[64];
  // Kept within ±1e30 so the narrowing to float stays finite; one byte of digits is kept back for
  // the terminator.
  const float hz = static_cast<float>(std::clamp(plain, -1e30, 1e30));
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits - 1, hz);
  *written.ptr = '\0';
  std::snprintf(text, size, "%s Hz", digits);
  return true;
}

bool ZR_Format_Params::fromText(uint32_t id, const char* text, double* plain) const {
  if (!known(id) || !text || !plain) return false;
  // The words are tried before from_chars, which would refuse them.
  if (id == kBypass && (says(text, "On") || says(text, "Off"))) {
    *plain = says(text, "On") ? 1.0 : 0.0;
    return true;
  }
  const char* start = skipBlanks(text);
  const char* end = start + std::strlen(start);
  double number = 0.0;
  const std::from_chars_result read = std::from_chars(start, end, number);
  // from_chars also reads "inf", which the clamp below turns into the range's end.
  if (read.ec != std::errc() || std::isnan(number)) return false;
  const char* unit = read.ptr;
  if (id == kCutoff) {
    // "2.5k" or "2.5 kHz" gives 2500 Hz; a bare number is hertz, and any other unit is refused.
    if (says(unit, "kHz") || says(unit, "k"))
      number *= 1000.0;
    else if (!says(unit, "Hz") && *skipBlanks(unit) != '\0')
      return false;
  } else if (*skipBlanks(unit) != '\0') {
    return false;
  }
  const double kept = clamped(id, number);
  *plain = id == kBypass ? (kept < 0.5 ? 0.0 : 1.0) : static_cast<float>(kept);
  return true;
}

double ZR_Format_Params::toNormalised(uint32_t id, double plain) const {
  Info about{};
  if (!info(id, about)) return 0.0;
  const double kept = std::clamp(plain, about.minimum, about.maximum);
  const double travel = (kept - about.minimum) / (about.maximum - about.minimum);
  // Square root of the linear travel: a cutoff a quarter of the way along the range gives 0.5.
  return id == kCutoff ? std::sqrt(travel) : travel;
}

// As a value set would be kept: the bypass 0 or 1, the cutoff the float the filters run at.
double ZR_Format_Params::fromNormalised(uint32_t id, double normalised) const {
  Info about{};
  if (!info(id, about)) return 0.0;
  const double travel = std::isnan(normalised) ? 0.0 : std::clamp(normalised, 0.0, 1.0);
  if (id == kBypass) return travel < 0.5 ? 0.0 : 1.0;
  // Squaring undoes toNormalised: 0.5 gives a quarter of the range, and NaN gives the minimum.
  return static_cast<float>(about.minimum + (about.maximum - about.minimum) * travel * travel);
}
