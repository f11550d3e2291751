/*
 * Holds one parameter's value as a 32-bit word plus a kind, both read and written through relaxed
 * atomic_ref accesses; a real is stored as the float's bit pattern in that same word.
 * setNormalised and normalised map between a host's 0..1 and the minimum..maximum range, with each
 * kind mapped its own way. The text methods format the word, the label or both, according to the
 * current kind. receive copies a proposal's kind and word into the parameter.
 */
#include "app/ZR_Application_Param.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>

namespace {

bool hasText(const char* text) { return text && *text; }

// A host's x, kept to 0..1: hosts send values slightly outside, and not-a-number reads as 0.
float clampedUnit(float x) {
  if (!(x >= 0.0f)) return 0.0f;
  return x > 1.0f ? 1.0f : x;
}

}  // namespace

ZR_Application_Param::ZR_Application_Param() = default;

int32_t ZR_Application_Param::word() const {
  // atomic_ref needs a non-const reference, hence the cast in a const reader; the load itself
  // writes nothing.
  return std::atomic_ref<int32_t>(const_cast<int32_t&>(value.i)).load(std::memory_order_relaxed);
}

void ZR_Application_Param::setWord(int32_t newWord) {
  std::atomic_ref<int32_t>(value.i).store(newWord, std::memory_order_relaxed);
}

void ZR_Application_Param::receive(const ZR_value& proposal) {
  // Kind and word are two separate relaxed stores, not one atomic pair.
  setKind(proposal.kind);
  setWord(proposal.value.i);
}

int32_t ZR_Application_Param::currentKind() const {
  return std::atomic_ref<int32_t>(const_cast<int32_t&>(kind)).load(std::memory_order_relaxed);
}

void ZR_Application_Param::setKind(int32_t newKind) {
  std::atomic_ref<int32_t>(kind).store(newKind, std::memory_order_relaxed);
}

// Reinterprets the word's bits and converts nothing: setReal(1.5f) then real() gives 1.5f back
// exactly.
float ZR_Application_Param::real() const { return std::bit_cast<float>(word()); }

void ZR_Application_Param::setReal(float newReal) { setWord(std::bit_cast<int32_t>(newReal)); }

void ZR_Application_Param::nameText(char* text, size_t size) const { std::snprintf(text, size, "%s", name); }

void ZR_Application_Param::valueText(char* text, size_t size) const {
  switch (currentKind()) {
    case ZR_KIND_INTEGER:
      std::snprintf(text, size, "%i", word());
      break;
    case ZR_KIND_REAL:
      // %f always prints six decimals, so 2.5 reads "2.500000".
      std::snprintf(text, size, "%f", static_cast<double>(real()));
      break;
    case ZR_KIND_ONOFF:
      std::snprintf(text, size, "%s", word() ? "On" : "Off");
      break;
    default:
      break;
  }
}

void ZR_Application_Param::labelText(char* text, size_t size) const {
  std::snprintf(text, size, "%s", label);
}

void ZR_Application_Param::setNormalised(float x) {
  x = clampedUnit(x);
  switch (currentKind()) {
    case ZR_KIND_INTEGER: {
      // Over a range as wide as the word, the last fraction rounds away: 1 would land past maximum.
      const double v = x * (static_cast<double>(maximum) - minimum + 0.999999999) + minimum;
      setWord(static_cast<int32_t>(std::min(v, static_cast<double>(maximum))));
      break;
    }
    case ZR_KIND_REAL:
      setReal(static_cast<float>(minimum) + x * (static_cast<float>(maximum) - static_cast<float>(minimum)));
      break;
    case ZR_KIND_ONOFF:
      // Exactly 0.5 counts as off.
      setWord(x > 0.5f ? 1 : 0);
      break;
    default:
      break;
  }
}

// A value beyond the range (a preset may hold any knob value) reads as the nearer end: a host takes
// nothing outside 0..1.
float ZR_Application_Param::normalised() const {
  switch (currentKind()) {
    case ZR_KIND_INTEGER:
      // Answers the middle of the value's share, so it survives a round trip: with range 0..9,
      // word 4 gives 4.5 / 10 = 0.45, and setNormalised(0.45) truncates 4.4999… back to 4.
      return clampedUnit(static_cast<float>((static_cast<double>(word()) - minimum + 0.5) /
                                            (static_cast<double>(maximum) - minimum + 1.0)));
    case ZR_KIND_REAL:
      return clampedUnit((real() - static_cast<float>(minimum)) /
                         (static_cast<float>(maximum) - static_cast<float>(minimum)));
    case ZR_KIND_ONOFF:
      return word() ? 1.0f : 0.0f;
    default:
      return 0.0f;
  }
}

void ZR_Application_Param::displayText(char* text, size_t size) const {
  const char* space = hasText(label) ? " " : "";
  const char* unit = hasText(label) ? label : "";
  switch (currentKind()) {
    case ZR_KIND_INTEGER:
      std::snprintf(text, size, "%d%s%s", word(), space, unit);
      break;
    case ZR_KIND_REAL:
      std::snprintf(text, size, "%f%s%s", static_cast<double>(real()), space, unit);
      break;
    case ZR_KIND_ONOFF:
      // On shows the label alone and off shows offLabel(); no unit is appended for this kind.
      std::snprintf(text, size, "%s", word() ? label : offLabel());
      break;
    default:
      std::snprintf(text, size, "%s", "");
      break;
  }
}

void ZR_Application_Param::unitText(char* text, size_t size) const {
  switch (currentKind()) {
    case ZR_KIND_INTEGER:
    case ZR_KIND_REAL:
      std::snprintf(text, size, "%s", label);
      break;
    case ZR_KIND_ONOFF:
      // Shows both words separated by a slash.
      std::snprintf(text, size, "%s/%s", label, offLabel());
      break;
    default:
      std::snprintf(text, size, "%s", "");
      break;
  }
}
