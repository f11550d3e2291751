#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "app/ZR_Product.h"
#include "formats/common/ZR_Format_Params.h"

/// The plug-in as LV2 knows it: its URIs and its ports, as the description declares them, the DSP
/// connects them and the UI writes them. Indices, symbols and URIs never change: hosts keep them in
/// their sessions.
struct ZR_Lv2 {
  static constexpr char kPluginUri[] = "https://qorm.example.org/lowpass";
  static constexpr char kUiUri[] = "https://qorm.example.org/lowpass#ui";
  static constexpr char kDefaultPresetUri[] = "https://qorm.example.org/lowpass#default";
  static constexpr char kInputGroupUri[] = "https://qorm.example.org/lowpass#input";
  static constexpr char kOutputGroupUri[] = "https://qorm.example.org/lowpass#output";

  enum Index : uint32_t { kInput = 0, kLeft = 1, kRight = 2, kEnabled = 3, kCutoff = 4, kCount = 5 };
  enum class Kind : uint8_t { kAudioInput, kAudioOutput, kControl };
  struct Port {
    Index index;
    Kind kind;
    const char* symbol;
    const char* name;
  };
  static constexpr Port kAll[kCount] = {
      {kInput, Kind::kAudioInput, "in", "Input"},
      {kLeft, Kind::kAudioOutput, "out_left", "Left output"},
      {kRight, Kind::kAudioOutput, "out_right", "Right output"},
      {kEnabled, Kind::kControl, "enabled", "Enabled"},
      {kCutoff, Kind::kControl, "cutoff", "Cutoff"},
  };
  /// The control ports are the last ones, one for each parameter.
  static constexpr uint32_t kFirstControl = kEnabled;
  static constexpr uint32_t kControls = kCount - kFirstControl;

  /// The parameter control port port carries: "enabled" is the on/off button, which the neutral
  /// parameters show as the bypass; "cutoff" the cutoff in hertz.
  static ZR_Format_Params::Id param(uint32_t port) {
    return port == kEnabled ? ZR_Format_Params::kBypass : ZR_Format_Params::kCutoff;
  }
  /// The control port that carries parameter id.
  static uint32_t portOf(ZR_Format_Params::Id id) {
    return id == ZR_Format_Params::kBypass ? kEnabled : kCutoff;
  }
  /// A control port's value as the parameter's plain value. A toggle is on above zero; a value
  /// that is no number stays one, which the parameters ignore.
  static double plain(uint32_t port, float value) {
    if (port != kEnabled || std::isnan(value)) return value;
    return value > 0.0f ? 0.0 : 1.0;
  }
  /// The parameter's plain value as the control port's.
  static float value(uint32_t port, double plain) {
    return static_cast<float>(port == kEnabled ? 1.0 - plain : plain);
  }
  /// Whether two port values are the same word: a value that is no number equals itself, so it is
  /// taken once, not at every block.
  static bool same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};

static_assert(std::string_view(ZR_Lv2::kPluginUri).starts_with(ZR_Product::vendor),
              "the plug-in's URI lies under the maker's address");
