/*
 * Adapts the application to an LV2 instance. The constructor builds it, sets the host's rate and
 * records in applied_ each control value the application starts with. connect() stores the host's
 * buffers. run() first passes each control whose value differs from applied_ to the parameters,
 * then processes the block. Only a built application is destroyed.
 */
#include "formats/lv2/ZR_Lv2_Plugin.h"

#include <algorithm>

// What the application starts with is what it runs with until a control port says otherwise.
ZR_Lv2_Plugin::ZR_Lv2_Plugin(double rate) {
  built_ = app_.build() == ZR_OK;
  // A failed build leaves the rest unset; the entry point deletes such an instance.
  if (!built_) return;
  app_.setSampleRate(rate);
  for (uint32_t c = 0; c < ZR_Lv2::kControls; ++c) {
    const uint32_t port = ZR_Lv2::kFirstControl + c;
    // Seeded from the application, so a host that first sends these same values causes no
    // parameter change.
    applied_[c] = ZR_Lv2::value(port, params_.value(ZR_Lv2::param(port)));
  }
}

ZR_Lv2_Plugin::~ZR_Lv2_Plugin() {
  if (built_) app_.destroy();
}

void ZR_Lv2_Plugin::connect(uint32_t port, void* data) {
  // Ports below kFirstControl are audio; ports at or past kCount are ignored.
  if (port < ZR_Lv2::kFirstControl)
    audio_[port] = static_cast<float*>(data);
  else if (port < ZR_Lv2::kCount)
    control_[port - ZR_Lv2::kFirstControl] = static_cast<const float*>(data);
}

void ZR_Lv2_Plugin::run(uint32_t frames) {
  for (uint32_t c = 0; c < ZR_Lv2::kControls; ++c) {
    // Unconnected controls and unchanged values are skipped.
    if (!control_[c] || ZR_Lv2::same(*control_[c], applied_[c])) continue;
    applied_[c] = *control_[c];
    const uint32_t port = ZR_Lv2::kFirstControl + c;
    params_.setValue(ZR_Lv2::param(port), ZR_Lv2::plain(port, applied_[c]), false);
  }
  float* left = audio_[ZR_Lv2::kLeft];
  float* right = audio_[ZR_Lv2::kRight];
  // With any audio buffer missing, the connected outputs are filled with silence.
  if (!audio_[ZR_Lv2::kInput] || !left || !right) {
    if (left) std::fill_n(left, frames, 0.0f);
    if (right) std::fill_n(right, frames, 0.0f);
    return;
  }
  float* in[] = {audio_[ZR_Lv2::kInput]};
  float* out[] = {left, right};
  // Clamped because processBlock takes an int32_t count.
  app_.processBlock(in, out, static_cast<int32_t>(std::min<uint32_t>(frames, INT32_MAX)));
}
