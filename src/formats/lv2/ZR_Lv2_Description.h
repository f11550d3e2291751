#pragma once
#include <string>

#include "formats/common/ZR_Format_Params.h"

/// The bundle's Turtle files, written from what the product is: the ports of ZR_Lv2, the ranges,
/// defaults and units of the neutral parameters, the maker, the effect's name and the version. Hosts
/// read these before they load a binary, so the numbers are the ones the DSP and the UI work with.
class ZR_Lv2_Description {
 public:
  /// The files of a bundle whose DSP and UI binaries have the given file names.
  ZR_Lv2_Description(const ZR_Format_Params& params, std::string dspBinary, std::string uiBinary);

  /// manifest.ttl: the plug-in, its UI and its preset, each with its binary or the file describing it.
  std::string manifest() const;
  /// The plug-in's description (kPluginFile): its ports and its UI.
  std::string plugin() const;
  /// presets.ttl: the default, the values a new instance starts with.
  std::string presets() const;

  static constexpr char kPluginFile[] = "qorm.ttl";
  static constexpr char kPresetsFile[] = "presets.ttl";

 private:
  /// A control port's number as Turtle reads it back: the shortest digits of the double, which is
  /// the float the plug-in works with.
  static std::string number(double value);
  std::string controlPort(uint32_t port) const;
  double defaultValue(uint32_t port) const;

  const ZR_Format_Params& params_;
  std::string dspBinary_;
  std::string uiBinary_;
};
