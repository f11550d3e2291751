#include "formats/lv2/ZR_Lv2_Mirror.h"

ZR_Lv2_Mirror::ZR_Lv2_Mirror(ZR_Format_Params& params, LV2UI_Write_Function write,
                             LV2UI_Controller controller)
    : params_(params), write_(write), controller_(controller) {
  for (uint32_t c = 0; c < ZR_Lv2::kControls; ++c) told_[c] = current(ZR_Lv2::kFirstControl + c);
}

// The application keeps a value to its range; the host keeps what it set, and the DSP keeps that
// value to the same range, so what the application made of it is what the host has.
void ZR_Lv2_Mirror::fromHost(uint32_t port, float value) {
  if (port < ZR_Lv2::kFirstControl || port >= ZR_Lv2::kCount) return;
  float& told = told_[port - ZR_Lv2::kFirstControl];
  if (ZR_Lv2::same(value, told)) return;
  params_.setValue(ZR_Lv2::param(port), ZR_Lv2::plain(port, value), true);
  told = current(port);
}

void ZR_Lv2_Mirror::toHost() {
  for (uint32_t c = 0; c < ZR_Lv2::kControls; ++c) {
    const uint32_t port = ZR_Lv2::kFirstControl + c;
    const float now = current(port);
    if (ZR_Lv2::same(now, told_[c])) continue;
    told_[c] = now;
    write_(controller_, port, sizeof now, 0, &now);
  }
}
