#pragma once
#include <cstddef>
#include <cstdint>

#include "app/ZR_Application.h"

/// The product's parameters as the hosts of the newer plug-in formats see them (CLAP, LV2, VST 3),
/// the same for each: stable ids, plain values in the units a user knows (the cutoff in hertz, the
/// on/off button as a bypass with 1 = bypassed), a range and a default, text both ways and a
/// normalised 0..1 form that follows the knob's travel. Values go through the application bound.
///
/// The cutoff is the one the filters run at (ZR_Application_Frequency::hertz), kept as a float,
/// their precision: a host's value reads back as set whenever it is a float (every value the
/// plug-in reports, every LV2 value, every text the plug-in made), and as the nearest float
/// otherwise. Text and normalised forms round-trip to the same float. A host that sets the default
/// gets exactly the cutoff of the knob's default, as the VST 2.4 plug-in starts with.
class ZR_Format_Params {
 public:
  /// The ids, chosen once: hosts store them in their projects.
  enum Id : uint32_t { kBypass = 0, kCutoff = 1 };
  enum Flags : uint32_t {
    kStepped = 1 << 0,      // whole values only (the bypass: 0 or 1)
    kIsBypass = 1 << 1,     // the host's bypass switch: 1 = bypassed, the filter off
    kLogarithmic = 1 << 2,  // best shown on a logarithmic scale
  };
  struct Info {
    Id id;
    const char* name;
    const char* unit;  // "" for none
    double minimum;
    double maximum;
    double defaultValue;
    uint32_t flags;
  };
  static constexpr uint32_t kCount = 2;

  explicit ZR_Format_Params(ZR_Application& app) : app_(app) {}

  /// The parameter at index (0 .. kCount - 1) into info; false beyond. The range and the default
  /// come from the application built. [any thread]
  bool info(uint32_t index, Info& info) const;
  /// Whether id names a parameter.
  static bool known(uint32_t id) { return id < kCount; }
  /// The parameter that shows the application's State or Frequency (what its listener names).
  static Id idOf(ZR_Application::ParamIndex index) {
    return index == ZR_Application::kState ? kBypass : kCutoff;
  }

  /// The plain value, within the range. [any thread, the audio thread too] No allocation, no locks.
  double value(uint32_t id) const;
  /// Sets the plain value, kept to the range (a bypass rounds to 0 or 1) and applied at once: the
  /// filters retune, or cross-fade on or off over one block. wake as ZR_Application::markDirty: false
  /// on a host's audio thread. False for an unknown id or a value that is no number.
  /// [any thread, the audio thread too] No allocation, no locks.
  bool setValue(uint32_t id, double plain, bool wake);

  /// The value as hosts show it: the bypass "On" (bypassed) or "Off", the cutoff in the fewest
  /// digits that read back as the same float, then " Hz". False for an unknown id or a size of 0.
  static bool toText(uint32_t id, double plain, char* text, size_t size);
  /// The plain value of a text a user typed: for the bypass "On", "Off" or a number; for the cutoff
  /// a number, with "Hz" or "kHz" ("k") after it or not, blanks around. Kept to the range, the
  /// cutoff as a float. False for an unknown id or a text that says no value.
  bool fromText(uint32_t id, const char* text, double* plain) const;
  /// The normalised form of a plain value: the bypass as it is, the cutoff as the knob's travel
  /// (the cutoff grows with its square); back, the plain value as setValue keeps it (the bypass
  /// 0 or 1, the cutoff a float). [any thread] No allocation.
  double toNormalised(uint32_t id, double plain) const;
  double fromNormalised(uint32_t id, double normalised) const;

 private:
  double clamped(uint32_t id, double plain) const;

  ZR_Application& app_;
};
