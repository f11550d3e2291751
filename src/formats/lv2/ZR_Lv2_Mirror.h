#pragma once
#include <lv2/ui/ui.h>

#include <cstdint>

#include "formats/common/ZR_Format_Params.h"
#include "formats/lv2/ZR_Lv2.h"

/// The UI's own application kept in step with the host's control ports, the only way the UI
/// speaks to the DSP: the host's values (port events) are applied to it, and whatever else changed
/// it (the user's edits, a preset file loaded from the editor) is written to the ports, each change
/// once. Values the host only repeats are no change, so a drag is never pulled back by its own
/// echo. [the host's UI thread]
class ZR_Lv2_Mirror {
 public:
  /// The application's values are taken as what the host has, until it says otherwise.
  ZR_Lv2_Mirror(ZR_Format_Params& params, LV2UI_Write_Function write, LV2UI_Controller controller);

  /// The host's value of control port port; other ports are not the mirror's.
  void fromHost(uint32_t port, float value);
  /// Writes every control whose value in the application differs from what the host was told last.
  void toHost();

 private:
  float current(uint32_t port) const { return ZR_Lv2::value(port, params_.value(ZR_Lv2::param(port))); }

  ZR_Format_Params& params_;
  LV2UI_Write_Function write_;
  LV2UI_Controller controller_;
  float told_[ZR_Lv2::kControls] = {};  // the value of each control the host has
};
