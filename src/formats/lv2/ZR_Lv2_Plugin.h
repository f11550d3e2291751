#pragma once
#include <cstdint>

#include "app/ZR_Application.h"
#include "formats/common/ZR_Format_Params.h"
#include "formats/lv2/ZR_Lv2.h"

/// The product's DSP as an LV2 plug-in instance: the application at the host's rate, its ports
/// connected by the host, and its blocks. The control ports act at the start of each run, as LV2
/// hands them over per run call; the host's bypass (lv2:enabled) is the on/off button, with its
/// cross-fade. Each call runs in the threading class LV2 gives it.
class ZR_Lv2_Plugin {
 public:
  /// Builds the application at rate. [instantiation] Allocates.
  explicit ZR_Lv2_Plugin(double rate);
  /// [instantiation]
  ~ZR_Lv2_Plugin();
  ZR_Lv2_Plugin(const ZR_Lv2_Plugin&) = delete;
  ZR_Lv2_Plugin& operator=(const ZR_Lv2_Plugin&) = delete;

  /// Whether the application was built: an instance that was not is refused.
  bool built() const { return built_; }

  /// The host's buffer for port, or null to disconnect it. [audio] No allocation, no locks.
  void connect(uint32_t port, void* data);
  /// A new start of the audio: silence and reset. [instantiation, while no block runs]
  void activate() { app_.clear(); }
  /// One block: the controls that changed, then the audio. Outputs without an input to filter are
  /// silent, as a block nobody processed is. [audio] No allocation, no locks.
  void run(uint32_t frames);

  ZR_Application& application() { return app_; }

 private:
  ZR_Application app_;
  ZR_Format_Params params_{app_};
  bool built_ = false;
  float* audio_[ZR_Lv2::kFirstControl] = {};
  const float* control_[ZR_Lv2::kControls] = {};
  float applied_[ZR_Lv2::kControls] = {};  // the control values the application runs with
};
